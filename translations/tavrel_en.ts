<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>ChaosWorker</name>
    <message>
        <source>Memoria insufficiente per disegnare la figura</source>
        <translation>Not enough memory to draw the figure</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Tavrel - generatore di frattali</source>
        <translation>Tavrel - fractal generator</translation>
    </message>
    <message>
        <source>Errore sconosciuto</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>Esempi</name>
    <message>
        <source>Triangolo di Sierpinski</source>
        <translation>Sierpinski triangle</translation>
    </message>
    <message>
        <source>Terdrago</source>
        <translation>Terdragon</translation>
    </message>
    <message>
        <source>Sierpinski con copie ruotate</source>
        <translation>Sierpinski with turned copies</translation>
    </message>
    <message>
        <source>Triangolo di Pascal</source>
        <translation>Pascal&apos;s triangle</translation>
    </message>
    <message>
        <source>Albero</source>
        <translation>Tree</translation>
    </message>
    <message>
        <source>Cristallo</source>
        <translation>Crystal</translation>
    </message>
    <message>
        <source>Felce</source>
        <translation>Fern</translation>
    </message>
    <message>
        <source>Spirale</source>
        <translation>Spiral</translation>
    </message>
    <message>
        <source>Felce di Barnsley</source>
        <translation>Barnsley fern</translation>
    </message>
    <message>
        <source>Albero a quattro rami</source>
        <translation>Four-branched tree</translation>
    </message>
    <message>
        <source>Curva di Koch quadrata</source>
        <translation>Square Koch curve</translation>
    </message>
    <message>
        <source>Drago di Heighway</source>
        <translation>Heighway dragon</translation>
    </message>
    <message>
        <source>Spirale doppia</source>
        <translation>Twin spiral</translation>
    </message>
</context>
<context>
    <name>FigureSession</name>
    <message>
        <source>A&amp;nnulla</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Ripeti</source>
        <translation>&amp;Redo</translation>
    </message>
</context>
<context>
    <name>FigureTools</name>
    <message>
        <source>Parametri IFS (*.ifs)</source>
        <translation>IFS parameters (*.ifs)</translation>
    </message>
    <message>
        <source>Scegli la voce</source>
        <translation>Choose the entry</translation>
    </message>
    <message>
        <source>Voci di %1:</source>
        <translation>Entries in %1:</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Apri trasformazioni</source>
        <translation>Open maps</translation>
    </message>
    <message>
        <source>Immagini PNG con le trasformazioni (*.png)</source>
        <translation>PNG pictures holding the maps (*.png)</translation>
    </message>
    <message>
        <source>Salva trasformazioni</source>
        <translation>Save maps</translation>
    </message>
    <message>
        <source>trasformazioni.ifs</source>
        <translation>maps.ifs</translation>
    </message>
    <message>
        <source>adatta la vista</source>
        <translation>fit the view</translation>
    </message>
    <message>
        <source>esempio «%1»</source>
        <translation>example “%1”</translation>
    </message>
    <message>
        <source>apri «%1»</source>
        <translation>open “%1”</translation>
    </message>
    <message>
        <source>Nome della voce:</source>
        <translation>Entry name:</translation>
    </message>
    <message>
        <source>La voce «%1» esiste già in %2. Sostituirla?</source>
        <translation>The entry “%1” already exists in %2. Replace it?</translation>
    </message>
</context>
<context>
    <name>MapTable</name>
    <message>
        <source>Il peso p deve essere un numero non negativo</source>
        <translation>The weight p must be a number no less than 0</translation>
    </message>
</context>
<context>
    <name>Messaggi</name>
    <message>
        <source>il file non esiste</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>una parte del percorso non è una cartella</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>il nome è troppo lungo</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>troppi collegamenti simbolici</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>il disco è pieno</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>la quota del disco è esaurita</source>
        <translation>the disk quota is used up</translation>
    </message>
    <message>
        <source>il disco è in sola lettura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>troppi file aperti</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura sul dispositivo</source>
        <translation>read or write error on the device</translation>
    </message>
    <message>
        <source>il lettore ha chiuso la pipe</source>
        <translation>the reader closed the pipe</translation>
    </message>
    <message>
        <source>non è aperta</source>
        <translation>it is not open</translation>
    </message>
    <message>
        <source>trovato %1</source>
        <translation>found %1</translation>
    </message>
    <message>
        <source>trovati %1</source>
        <translation>found %1</translation>
    </message>
    <message>
        <source>trovata %1</source>
        <translation>found %1</translation>
    </message>
    <message>
        <source>trovate %1</source>
        <translation>found %1</translation>
    </message>
    <message>
        <source>Nome della voce non valido: non può contenere { } ; né caratteri di controllo</source>
        <translation>Invalid entry name: it cannot hold { } ; or control characters</translation>
    </message>
    <message>
        <source>Nome della voce non valido: il nome è vuoto</source>
        <translation>Invalid entry name: the name is empty</translation>
    </message>
    <message>
        <source>%1: un altro salvataggio lo tiene occupato da oltre 10 secondi</source>
        <translation>%1: another save has kept it busy for over 10 seconds</translation>
    </message>
    <message>
        <source>%1: non è un file ordinario; le trasformazioni si salvano solo in un file ordinario</source>
        <translation>%1: not a regular file; maps are saved only into a regular file</translation>
    </message>
    <message>
        <source>%1: non è un file ordinario; le immagini si salvano solo in un file ordinario</source>
        <translation>%1: not a regular file; pictures are saved only into a regular file</translation>
    </message>
    <message>
        <source>%1: dopo il salvataggio il file non contiene la voce «%2»</source>
        <translation>%1: after saving, the file does not hold the entry “%2”</translation>
    </message>
    <message>
        <source>%1: nessuna voce %2 (voci: %3)</source>
        <translation>%1: no entry %2 (entries: %3)</translation>
    </message>
    <message>
        <source>%1 … e altre %2</source>
        <translation>%1 … and %2 more</translation>
    </message>
    <message>
        <source>%1: nessuna voce</source>
        <translation>%1: no entries</translation>
    </message>
    <message>
        <source>%1: lettura impossibile: %2</source>
        <translation>%1: cannot be read: %2</translation>
    </message>
    <message>
        <source>%1: non è un file normale né una pipe</source>
        <translation>%1: neither a regular file nor a pipe</translation>
    </message>
    <message>
        <source>%1: troppo grande per un file di parametri IFS</source>
        <translation>%1: too large for a file of IFS parameters</translation>
    </message>
    <message>
        <source>%1, riga %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>voce %1: %2</source>
        <translation>entry %1: %2</translation>
    </message>
    <message>
        <source>ha %1 trasformazioni: al massimo %2</source>
        <translation>has %1 maps: %2 at most</translation>
    </message>
    <message>
        <source>nessuna trasformazione: ne serve almeno una</source>
        <translation>no maps: at least one is needed</translation>
    </message>
    <message>
        <source>«}» senza una voce</source>
        <translation>“}” without an entry</translation>
    </message>
    <message>
        <source>atteso «{» dopo %1</source>
        <translation>“{” expected after %1</translation>
    </message>
    <message>
        <source>«{» senza il nome della voce</source>
        <translation>“{” without the entry’s name</translation>
    </message>
    <message>
        <source>«{» prima della «}» che la chiude</source>
        <translation>“{” before the “}” that closes it</translation>
    </message>
    <message>
        <source>manca la «}» che la chiude</source>
        <translation>the “}” that closes it is missing</translation>
    </message>
    <message>
        <source>è tridimensionale (13 numeri per riga): si aprono solo figure piane, di 7 numeri per riga</source>
        <translation>three-dimensional (13 numbers a row): only plane figures open, with 7 numbers a row</translation>
    </message>
    <message>
        <source>attesi 7 numeri, %1</source>
        <translation>7 numbers expected, %1</translation>
    </message>
    <message>
        <source>%1 non è un numero valido</source>
        <translation>%1 is not a valid number</translation>
    </message>
    <message>
        <source>%1 è fuori dall&apos;intervallo dei numeri</source>
        <translation>%1 is out of the range of numbers</translation>
    </message>
    <message>
        <source>il PNG è rovinato (%1)</source>
        <translation>the PNG is damaged (%1)</translation>
    </message>
    <message>
        <source>il PNG non porta le trasformazioni (manca il testo &quot;%1&quot;)</source>
        <translation>the PNG carries no maps (the text &quot;%1&quot; is missing)</translation>
    </message>
    <message>
        <source>il testo &quot;%1&quot; è troppo grande (più di %2)</source>
        <translation>the text &quot;%1&quot; is too large (more than %2)</translation>
    </message>
    <message>
        <source>non è un file PNG</source>
        <translation>not a PNG file</translation>
    </message>
    <message>
        <source>non è un file normale</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>il nome del file è vuoto</source>
        <translation>the file name is empty</translation>
    </message>
    <message>
        <source>Cannot create file %1: %2; il file precedente è rimasto intatto</source>
        <translation>Cannot create file %1: %2; the previous file was left intact</translation>
    </message>
    <message>
        <source>servono da 1 a %1 trasformazioni, ce ne sono %2</source>
        <translation>1 to %1 maps are needed, there are %2</translation>
    </message>
    <message>
        <source>un coefficiente non è un numero finito</source>
        <translation>a coefficient is not a finite number</translation>
    </message>
    <message>
        <source>serve un peso per ogni trasformazione</source>
        <translation>every map needs a weight</translation>
    </message>
    <message>
        <source>i pesi devono essere numeri finiti non negativi</source>
        <translation>the weights must be finite numbers no less than 0</translation>
    </message>
    <message>
        <source>i pesi sono tutti nulli</source>
        <translation>the weights are all zero</translation>
    </message>
    <message>
        <source>la vista deve avere x1 diverso da x2 e y1 diverso da y2</source>
        <translation>the view needs x1 other than x2 and y1 other than y2</translation>
    </message>
    <message>
        <source>%1 supera il numero più grande</source>
        <translation>%1 exceeds the largest number</translation>
    </message>
    <message>
        <source>%1 è troppo piccola per disegnarla</source>
        <translation>%1 is too small to draw</translation>
    </message>
    <message>
        <source>la larghezza della vista (x2 - x1)</source>
        <translation>the width of the view (x2 - x1)</translation>
    </message>
    <message>
        <source>l&apos;altezza della vista (y2 - y1)</source>
        <translation>the height of the view (y2 - y1)</translation>
    </message>
    <message>
        <source>il lato del disegno va da 2 a %1 pixel</source>
        <translation>the side of the picture goes from 2 to %1 pixels</translation>
    </message>
    <message>
        <source>i punti vanno da 1 a 1000G</source>
        <translation>the points go from 1 to 1000G</translation>
    </message>
    <message>
        <source>i thread vanno da 1 a %1</source>
        <translation>the threads go from 1 to %1</translation>
    </message>
    <message>
        <source>uscita standard: %1</source>
        <translation>standard output: %1</translation>
    </message>
    <message>
        <source>%1: attesi %2 numeri, %3</source>
        <translation>%1: %2 numbers expected, %3</translation>
    </message>
    <message>
        <source>--steps: atteso un numero intero da 0 in su, trovato %1</source>
        <translation>--steps: a whole number from 0 up expected, found %1</translation>
    </message>
    <message>
        <source>--size: atteso un numero intero da %1 a %2, trovato %3</source>
        <translation>--size: a whole number from %1 to %2 expected, found %3</translation>
    </message>
    <message>
        <source>--example non si combina con --ifs, --t1, --t2 o --t3</source>
        <translation>--example does not go with --ifs, --t1, --t2 or --t3</translation>
    </message>
    <message>
        <source>--fit non si combina con --view</source>
        <translation>--fit does not go with --view</translation>
    </message>
    <message>
        <source>--example: nessun esempio %1 (--list-examples li elenca)</source>
        <translation>--example: no example %1 (--list-examples lists them)</translation>
    </message>
    <message>
        <source>l&apos;opzione %1 vuole un valore</source>
        <translation>the option %1 needs a value</translation>
    </message>
    <message>
        <source>l&apos;opzione %1 non vuole un valore</source>
        <translation>the option %1 takes no value</translation>
    </message>
    <message>
        <source>--name vuole --ifs o --save-ifs</source>
        <translation>--name needs --ifs or --save-ifs</translation>
    </message>
    <message>
        <source>--ifs non si combina con --t1, --t2 o --t3</source>
        <translation>--ifs does not go with --t1, --t2 or --t3</translation>
    </message>
    <message>
        <source>manca il file dell&apos;immagine</source>
        <translation>the picture file is missing</translation>
    </message>
    <message>
        <source>argomento in più %1</source>
        <translation>extra argument %1</translation>
    </message>
    <message>
        <source>il nome del file dell&apos;immagine è vuoto</source>
        <translation>the name of the picture file is empty</translation>
    </message>
    <message>
        <source>--color: atteso RRGGBB in esadecimale, trovato %1</source>
        <translation>--color: RRGGBB in hexadecimal expected, found %1</translation>
    </message>
    <message>
        <source>opzione sconosciuta %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>%1: atteso %2, trovato %3</source>
        <translation>%1: %2 expected, found %3</translation>
    </message>
    <message>
        <source>none, map o density</source>
        <translation>none, map or density</translation>
    </message>
    <message>
        <source>white o black</source>
        <translation>white or black</translation>
    </message>
    <message>
        <source>area, equal o file</source>
        <translation>area, equal or file</translation>
    </message>
    <message>
        <source>un numero intero da %1 a %2</source>
        <translation>a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>--color-by, --background, --weights, --seed e --threads valgono solo con --random</source>
        <translation>--color-by, --background, --weights, --seed and --threads apply only with --random</translation>
    </message>
    <message>
        <source>--random non si combina con --steps, --draw-over, --grid, --until-stable o --every-step</source>
        <translation>--random does not go with --steps, --draw-over, --grid, --until-stable or --every-step</translation>
    </message>
    <message>
        <source>--weights file vuole --ifs: i pesi vengono dal file</source>
        <translation>--weights file needs --ifs: the weights come from the file</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>riga %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>il PNG è troppo grande: più di %1 blocchi senza il testo &quot;%2&quot;</source>
        <translation>the PNG is too large: more than %1 chunks without the text &quot;%2&quot;</translation>
    </message>
    <message>
        <source>il testo compresso non si legge</source>
        <translation>the compressed text cannot be read</translation>
    </message>
    <message>
        <source>un testo non si legge</source>
        <translation>a text cannot be read</translation>
    </message>
    <message>
        <source>un testo è compresso in un modo sconosciuto</source>
        <translation>a text is compressed in an unknown way</translation>
    </message>
    <message>
        <source>un controllo CRC non torna</source>
        <translation>a CRC check does not match</translation>
    </message>
    <message>
        <source>tridimensionale</source>
        <translation>three-dimensional</translation>
    </message>
    <message>
        <source>nessuna trasformazione</source>
        <translation>no maps</translation>
    </message>
    <message>
        <source>%1 trasformazioni: al massimo %2</source>
        <translation>%1 maps: %2 at most</translation>
    </message>
</context>
<context>
    <name>TDetailView</name>
    <message>
        <source>Vista dettagliata</source>
        <translation>Detailed view</translation>
    </message>
    <message>
        <source>&amp;Vista</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Ingrandisci</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>&amp;Riduci</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>&amp;Vista intera</source>
        <translation>&amp;Whole view</translation>
    </message>
    <message>
        <source>I&amp;ndietro</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Avanti</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>&amp;Usa questa vista</source>
        <translation>&amp;Use this view</translation>
    </message>
    <message>
        <source>&amp;Esporta immagine...</source>
        <translation>&amp;Export picture...</translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Colore</source>
        <translation>&amp;Colour</translation>
    </message>
    <message>
        <source>&amp;Unico</source>
        <translation>&amp;Single</translation>
    </message>
    <message>
        <source>&amp;Per trasformazione</source>
        <translation>&amp;By map</translation>
    </message>
    <message>
        <source>&amp;Densità</source>
        <translation>&amp;Density</translation>
    </message>
    <message>
        <source>&amp;Bianco</source>
        <translation>&amp;White</translation>
    </message>
    <message>
        <source>&amp;Nero</source>
        <translation>Blac&amp;k</translation>
    </message>
    <message>
        <source>&amp;Pesi</source>
        <translation>&amp;Weights</translation>
    </message>
    <message>
        <source>Proporzionali all&apos;&amp;area</source>
        <translation>Proportional to &amp;area</translation>
    </message>
    <message>
        <source>&amp;Uguali</source>
        <translation>&amp;Equal</translation>
    </message>
    <message>
        <source>Dal &amp;file</source>
        <translation>From the &amp;file</translation>
    </message>
    <message>
        <source>Punti: %1 · %2 per pixel · %3 al secondo</source>
        <translation>Points: %1 · %2 per pixel · %3 a second</translation>
    </message>
    <message>
        <source> · completo</source>
        <translation> · complete</translation>
    </message>
    <message>
        <source> · anteprima</source>
        <translation> · preview</translation>
    </message>
    <message>
        <source>usa la vista dettagliata</source>
        <translation>use the detailed view</translation>
    </message>
    <message>
        <source>Esporta immagine</source>
        <translation>Export picture</translation>
    </message>
    <message>
        <source>Come la &amp;finestra (%1 × %2)</source>
        <translation>As the &amp;window (%1 × %2)</translation>
    </message>
    <message>
        <source>&amp;Larghezza:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>× %1: l&apos;immagine sarà di %2 × %1 pixel (al massimo %3 per lato)</source>
        <translation>× %1: the picture will be %2 × %1 pixels (%3 a side at most)</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Immagini PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation>Bitmap (*.bmp)</translation>
    </message>
    <message>
        <source>vista.png</source>
        <translation>view.png</translation>
    </message>
    <message>
        <source>Disegno dell&apos;immagine (%1 × %2)...</source>
        <translation>Drawing the picture (%1 × %2)...</translation>
    </message>
    <message>
        <source>Salvataggio dell&apos;immagine...</source>
        <translation>Saving the picture...</translation>
    </message>
</context>
<context>
    <name>TEditor</name>
    <message>
        <source>Editor delle trasformazioni</source>
        <translation>Map editor</translation>
    </message>
    <message>
        <source>La figura non si può disegnare: %1.</source>
        <translation>The figure cannot be drawn: %1.</translation>
    </message>
    <message>
        <source>&amp;Aggiungi</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>Aggiunge la trasformazione selezionata ridotta a metà attorno al suo centro</source>
        <translation>Adds the selected map shrunk to half about its centre</translation>
    </message>
    <message>
        <source>&amp;Duplica</source>
        <translation>&amp;Duplicate</translation>
    </message>
    <message>
        <source>Aggiunge una copia della trasformazione selezionata</source>
        <translation>Adds a copy of the selected map</translation>
    </message>
    <message>
        <source>&amp;Elimina</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Elimina la trasformazione selezionata</source>
        <translation>Removes the selected map</translation>
    </message>
    <message>
        <source>Vista &amp;principale</source>
        <translation>Main &amp;view</translation>
    </message>
    <message>
        <source>Riporta il disegno alla vista della finestra principale (tasto Home)</source>
        <translation>Brings the drawing back to the main window&apos;s view (Home key)</translation>
    </message>
    <message>
        <source>Trascina l&apos;interno di una trasformazione per spostarla, una maniglia per spostarne l&apos;angolo. Con Maiusc la maniglia ruota e scala attorno al centro; con Ctrl la posizione non si aggancia alla griglia. Un clic seleziona una trasformazione, un altro clic nello stesso punto la successiva sotto il mouse. La rotella ingrandisce e riduce attorno al mouse, come + e -; il tasto centrale, o Spazio con il sinistro, sposta il disegno; Vista principale (Home) torna alla vista della finestra principale. Nella tabella, Invio applica la riga.</source>
        <translation>Drag the inside of a map to move it, a handle to move its corner. With Shift the handle turns and scales about the centre; with Ctrl the position does not snap to the grid. A click selects a map, another click on the same spot the next one under the mouse. The wheel zooms in and out about the mouse, as + and - do; the middle button, or Space with the left one, moves the drawing; Main view (Home) goes back to the main window&apos;s view. In the table, Enter applies the row.</translation>
    </message>
    <message>
        <source>Fattori di contrazione</source>
        <translation>Contraction factors</translation>
    </message>
    <message>
        <source>non contrattiva</source>
        <translation>not contractive</translation>
    </message>
    <message>
        <source>Dimensione di similitudine: %1</source>
        <translation>Similarity dimension: %1</translation>
    </message>
    <message>
        <source>non definita</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>≥ 2 (le copie si sovrappongono)</source>
        <translation>≥ 2 (the copies overlap)</translation>
    </message>
    <message>
        <source> (stima)</source>
        <translation> (estimate)</translation>
    </message>
    <message>
        <source>Dimensione box-counting: %1</source>
        <translation>Box-counting dimension: %1</translation>
    </message>
    <message>
        <source>nessun punto</source>
        <translation>no points</translation>
    </message>
    <message>
        <source>trascinamento di T%1</source>
        <translation>drag of T%1</translation>
    </message>
    <message>
        <source>aggiungi T%1</source>
        <translation>add T%1</translation>
    </message>
    <message>
        <source>duplica T%1</source>
        <translation>duplicate T%1</translation>
    </message>
    <message>
        <source>elimina T%1</source>
        <translation>remove T%1</translation>
    </message>
    <message>
        <source>modifica di T%1</source>
        <translation>change of T%1</translation>
    </message>
</context>
<context>
    <name>TFigureHelp</name>
    <message>
        <source>
&lt;h3&gt;Il menu Figura&lt;/h3&gt;
&lt;p&gt;&lt;b&gt;Editor grafico&lt;/b&gt; e &lt;b&gt;Vista dettagliata&lt;/b&gt; aprono le due finestre descritte sotto.
&lt;b&gt;Adatta la vista&lt;/b&gt; (Ctrl+F) sceglie gli estremi della vista che mostrano la figura intera.
&lt;b&gt;Esempi&lt;/b&gt; mostra una figura già pronta, con la sua vista. &lt;b&gt;Apri trasformazioni&lt;/b&gt; (Ctrl+O)
legge una voce da un file di parametri IFS (.ifs) o da un&apos;immagine PNG esportata dalla vista
dettagliata; se il file ha più voci si sceglie quale aprire, e le voci che non si possono aprire
sono grigie con il motivo. &lt;b&gt;Salva trasformazioni&lt;/b&gt; (Ctrl+Maiusc+S) scrive le trasformazioni e
la vista come una voce del file, con il nome scelto. &lt;b&gt;Annulla&lt;/b&gt; (Ctrl+Z) e &lt;b&gt;Ripeti&lt;/b&gt;
(Ctrl+Y) valgono per ogni cambiamento fatto con questi strumenti.&lt;/p&gt;
&lt;h3&gt;L&apos;editor grafico&lt;/h3&gt;
&lt;p&gt;Ogni trasformazione è disegnata come il parallelogramma in cui manda la vista, con tre maniglie.
Trascinando l&apos;interno la trasformazione si sposta; trascinando una maniglia se ne sposta l&apos;angolo;
con Maiusc la maniglia ruota e scala attorno al centro. La posizione si aggancia a una griglia di
1/100 della vista, con i decimali più brevi; con Ctrl non si aggancia. Esc durante un
trascinamento lo annulla. Un clic seleziona una trasformazione, un altro clic nello stesso punto la
successiva sotto il mouse. La rotella, + e - ingrandiscono e riducono; il tasto centrale, o Spazio
con il sinistro, sposta il disegno; Home torna alla vista della finestra principale.&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Aggiungi&lt;/b&gt; aggiunge la trasformazione selezionata ridotta a metà, &lt;b&gt;Duplica&lt;/b&gt; ne
aggiunge una copia, &lt;b&gt;Elimina&lt;/b&gt; la toglie (da 1 a 100 trasformazioni). Nella tabella si
scrivono i coefficienti a..f e il peso p; Invio applica la riga. Sotto la tabella ci sono i fattori
di contrazione e le dimensioni della figura.&lt;/p&gt;
&lt;h3&gt;La vista dettagliata&lt;/h3&gt;
&lt;p&gt;Mostra la figura disegnata con l&apos;algoritmo casuale, a una vista propria. Nel menu Vista,
&lt;b&gt;Ingrandisci&lt;/b&gt; e &lt;b&gt;Riduci&lt;/b&gt; (+ e -, o la rotella attorno al mouse) cambiano la scala,
&lt;b&gt;Vista intera&lt;/b&gt; (Home) mostra la figura intera, &lt;b&gt;Indietro&lt;/b&gt; (Backspace) torna alla vista
precedente e &lt;b&gt;Avanti&lt;/b&gt; (Maiusc+Backspace) ripercorre quelle lasciate. Il trascinamento e le
frecce spostano il disegno, Maiusc con il trascinamento ingrandisce un rettangolo, il doppio clic
centra. Una nuova figura (un esempio, un file, l&apos;annullamento di uno dei due) si mostra intera; una
modifica delle trasformazioni lascia la vista com&apos;è. &lt;b&gt;Usa questa vista&lt;/b&gt; porta la vista nella
finestra principale, come un passo da annullare; &lt;b&gt;Esporta immagine&lt;/b&gt; salva la vista in PNG o
BMP, larga come la finestra o quanto si sceglie, fino a 16384 pixel per lato; &lt;b&gt;Chiudi&lt;/b&gt; chiude
la finestra.&lt;/p&gt;
&lt;p&gt;Il menu Colore colora i punti: &lt;b&gt;Unico&lt;/b&gt;, &lt;b&gt;Per trasformazione&lt;/b&gt; (il colore della
trasformazione che ha disegnato il punto) o &lt;b&gt;Densità&lt;/b&gt;, su sfondo &lt;b&gt;Bianco&lt;/b&gt; o &lt;b&gt;Nero&lt;/b&gt;.
Il menu Pesi sceglie le probabilità delle trasformazioni: &lt;b&gt;Proporzionali all&apos;area&lt;/b&gt;,
&lt;b&gt;Uguali&lt;/b&gt; o &lt;b&gt;Dal file&lt;/b&gt;, i pesi p dati con le trasformazioni (solo quando la figura ne
ha).&lt;/p&gt;
</source>
        <translation>
&lt;h3&gt;The Figure menu&lt;/h3&gt;
&lt;p&gt;&lt;b&gt;Graphic editor&lt;/b&gt; and &lt;b&gt;Detailed view&lt;/b&gt; open the two windows described below.
&lt;b&gt;Fit the view&lt;/b&gt; (Ctrl+F) chooses the bounds of the view that show the whole figure.
&lt;b&gt;Examples&lt;/b&gt; shows a ready-made figure, with its view. &lt;b&gt;Open maps&lt;/b&gt; (Ctrl+O)
reads an entry from a file of IFS parameters (.ifs) or from a PNG picture exported from the detailed
view; if the file has several entries you choose which to open, and the entries that cannot be opened
are grey with the reason. &lt;b&gt;Save maps&lt;/b&gt; (Ctrl+Shift+S) writes the maps and
the view as an entry of the file, with the name chosen. &lt;b&gt;Undo&lt;/b&gt; (Ctrl+Z) and &lt;b&gt;Redo&lt;/b&gt;
(Ctrl+Y) apply to every change made with these tools.&lt;/p&gt;
&lt;h3&gt;The graphic editor&lt;/h3&gt;
&lt;p&gt;Each map is drawn as the parallelogram it sends the view to, with three handles.
Dragging the inside moves the map; dragging a handle moves its corner;
with Shift the handle turns and scales about the centre. The position snaps to a grid of
1/100 of the view, with the shortest decimals; with Ctrl it does not snap. Esc during a
drag cancels it. A click selects a map, another click on the same spot the
next one under the mouse. The wheel, + and - zoom in and out; the middle button, or Space
with the left one, moves the drawing; Home goes back to the main window&apos;s view.&lt;/p&gt;
&lt;p&gt;&lt;b&gt;Add&lt;/b&gt; adds the selected map shrunk to half, &lt;b&gt;Duplicate&lt;/b&gt;
adds a copy of it, &lt;b&gt;Remove&lt;/b&gt; takes it away (1 to 100 maps). In the table you
write the coefficients a..f and the weight p; Enter applies the row. Below the table are the contraction
factors and the dimensions of the figure.&lt;/p&gt;
&lt;h3&gt;The detailed view&lt;/h3&gt;
&lt;p&gt;Shows the figure drawn with the random algorithm, at a view of its own. In the View menu,
&lt;b&gt;Zoom in&lt;/b&gt; and &lt;b&gt;Zoom out&lt;/b&gt; (+ and -, or the wheel about the mouse) change the scale,
&lt;b&gt;Whole view&lt;/b&gt; (Home) shows the whole figure, &lt;b&gt;Back&lt;/b&gt; (Backspace) goes back to the previous
view and &lt;b&gt;Forward&lt;/b&gt; (Shift+Backspace) goes again through those left. Dragging and the
arrows move the drawing, Shift with dragging zooms into a rectangle, a double click
centres. A new figure (an example, a file, the undoing of either) is shown whole; a
change of the maps leaves the view as it is. &lt;b&gt;Use this view&lt;/b&gt; takes the view to the
main window, as a step that can be undone; &lt;b&gt;Export picture&lt;/b&gt; saves the view as PNG or
BMP, as wide as the window or as much as you choose, up to 16384 pixels a side; &lt;b&gt;Close&lt;/b&gt; closes
the window.&lt;/p&gt;
&lt;p&gt;The Colour menu colours the points: &lt;b&gt;Single&lt;/b&gt;, &lt;b&gt;By map&lt;/b&gt; (the colour of the
map that drew the point) or &lt;b&gt;Density&lt;/b&gt;, on a &lt;b&gt;White&lt;/b&gt; or &lt;b&gt;Black&lt;/b&gt; background.
The Weights menu chooses the probabilities of the maps: &lt;b&gt;Proportional to area&lt;/b&gt;,
&lt;b&gt;Equal&lt;/b&gt; or &lt;b&gt;From the file&lt;/b&gt;, the weights p given with the maps (only when the figure
has them).&lt;/p&gt;
</translation>
    </message>
    <message>
        <source>Guida agli strumenti della figura</source>
        <translation>Guide to the figure tools</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Costruzione di frattali tramite tre trasformazioni</source>
        <translation>Building fractals with three maps</translation>
    </message>
    <message>
        <source>Passo</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Pulisci e disegna.</source>
        <translation>Clear and draw.</translation>
    </message>
    <message>
        <source>Chiudi l&apos;applicazione</source>
        <translation>Close the application</translation>
    </message>
    <message>
        <source>&amp;Principale</source>
        <translation>&amp;Main</translation>
    </message>
    <message>
        <source>&amp;Coefficienti</source>
        <translation>&amp;Coefficients</translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Immagine</source>
        <translation>&amp;Picture</translation>
    </message>
    <message>
        <source>P&amp;asso succ.</source>
        <translation>&amp;Next step</translation>
    </message>
    <message>
        <source>&amp;Disegna</source>
        <translation>&amp;Draw</translation>
    </message>
    <message>
        <source>P&amp;ulisci</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>&amp;Opzioni</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Salva immagine ...</source>
        <translation>&amp;Save picture ...</translation>
    </message>
    <message>
        <source>Assi car&amp;tesiani</source>
        <translation>Cartesian a&amp;xes</translation>
    </message>
    <message>
        <source>&amp;Colore ...</source>
        <translation>&amp;Colour ...</translation>
    </message>
    <message>
        <source>&amp;Info ...</source>
        <translation>&amp;Info ...</translation>
    </message>
    <message>
        <source>&amp;Figura</source>
        <translation>&amp;Figure</translation>
    </message>
    <message>
        <source>&amp;Editor grafico...</source>
        <translation>&amp;Graphic editor...</translation>
    </message>
    <message>
        <source>Vista &amp;dettagliata...</source>
        <translation>&amp;Detailed view...</translation>
    </message>
    <message>
        <source>&amp;Adatta la vista</source>
        <translation>&amp;Fit the view</translation>
    </message>
    <message>
        <source>E&amp;sempi</source>
        <translation>E&amp;xamples</translation>
    </message>
    <message>
        <source>A&amp;pri trasformazioni...</source>
        <translation>&amp;Open maps...</translation>
    </message>
    <message>
        <source>Sal&amp;va trasformazioni...</source>
        <translation>Sa&amp;ve maps...</translation>
    </message>
    <message>
        <source>&amp;Guida...</source>
        <translation>&amp;Help...</translation>
    </message>
    <message>
        <source>Salva l&apos;immagine</source>
        <translation>Save the picture</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>immagine.bmp</source>
        <translation>picture.bmp</translation>
    </message>
    <message>
        <source>coefficienti</source>
        <translation>coefficients</translation>
    </message>
    <message>
        <source>vista</source>
        <translation>view</translation>
    </message>
</context>
<context>
    <name>TOKBottomDlg</name>
    <message>
        <source>Coefficienti delle trasformazioni</source>
        <translation>Coefficients of the maps</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TOKinfo</name>
    <message>
        <source>Programma  Tavrel </source>
        <translation>Program  Tavrel </translation>
    </message>
    <message>
        <source>Generatore di frattali Tavrel</source>
        <translation>Tavrel fractal generator</translation>
    </message>
    <message>
        <source>- ver %1 del %2</source>
        <translation>- ver %1 of %2</translation>
    </message>
    <message>
        <source>Programmato da: gli sviluppatori di Tavrel</source>
        <translation>Programmed by: the Tavrel developers</translation>
    </message>
    <message>
        <source>Per suggerimenti e commenti:</source>
        <translation>For suggestions and comments:</translation>
    </message>
    <message>
        <source>e-mail: non disponibile</source>
        <translation>e-mail: not available</translation>
    </message>
    <message>
        <source>sito web: non disponibile</source>
        <translation>web site: not available</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>INSTRUCTIONS</translation>
    </message>
    <message>
        <source>Il programma disegna frattali Tavrel generabili</source>
        <translation>The program draws Tavrel fractals that can be made</translation>
    </message>
    <message>
        <source>con tre trasformazioni geometriche.</source>
        <translation>with three geometric maps.</translation>
    </message>
    <message>
        <source>Per ottenere un frattale occorre impostare i coefficienti </source>
        <translation>To get a fractal, set the coefficients </translation>
    </message>
    <message>
        <source>delle trasformazioni. Scegliere dal menu la voce </source>
        <translation>of the maps. Choose from the menu the item </translation>
    </message>
    <message>
        <source>coefficienti.</source>
        <translation>coefficients.</translation>
    </message>
    <message>
        <source>Impostare i coefficienti delle trasformazioni</source>
        <translation>Set the coefficients of the maps</translation>
    </message>
    <message>
        <source>nella finestra di dialogo. Premere </source>
        <translation>in the dialog window. Press </translation>
    </message>
    <message>
        <source>OK per salvare i coefficienti. </source>
        <translation>OK to save the coefficients. </translation>
    </message>
    <message>
        <source>La finestra di dialogo </source>
        <translation>The dialog window </translation>
    </message>
    <message>
        <source>si chiude e si torna nella finestra principale.</source>
        <translation>closes and you are back in the main window.</translation>
    </message>
    <message>
        <source>Per ottenere il frattale, premere il pulsante </source>
        <translation>To get the fractal, press the button </translation>
    </message>
    <message>
        <source>con la freccia nella finestra</source>
        <translation>with the arrow in the main</translation>
    </message>
    <message>
        <source>principale. Verranno visualizzati i vari passi del </source>
        <translation>window. The steps of the process will</translation>
    </message>
    <message>
        <source>processo.</source>
        <translation>be shown one by one.</translation>
    </message>
    <message>
        <source>All&apos;avvio del programma i coefficienti impostati </source>
        <translation>At start-up the coefficients set </translation>
    </message>
    <message>
        <source>permettono di ottenere il triangolo di Sierpinski.</source>
        <translation>give the Sierpinski triangle.</translation>
    </message>
    <message>
        <source>L&apos;insieme di partenza è un quadrato di punti.</source>
        <translation>The starting set is a square of points.</translation>
    </message>
</context>
<context>
    <name>tavrel</name>
    <message>
        <source>Uso: tavrel [--help | --version]: apre la finestra che disegna il frattale di trasformazioni affini del piano (da 1 a 100)</source>
        <translation>Usage: tavrel [--help | --version]: opens the window that draws the fractal of affine maps of the plane (1 to 100)</translation>
    </message>
    <message>
        <source>nessuno schermo disponibile (X o Wayland): impossibile aprire la finestra</source>
        <translation>no display available (X or Wayland): cannot open the window</translation>
    </message>
</context>
<context>
    <name>tavrel-render</name>
    <message>
        <source>Uso: tavrel-render [OPZIONI] FILE.bmp
Disegna il frattale di trasformazioni affini, come la finestra di Tavrel dopo un
reset e N passi, e lo salva come bitmap (501 x 501; (L + 1) x (L + 1) con --size L).

  --t1, --t2, --t3 &quot;a b c d e f&quot;
                        coefficienti delle tre trasformazioni iniziali, come
                        nella finestra Coefficienti
                        (x&apos; = a x - b y + e, y&apos; = c x + d y + f)
  --ifs FILE            le trasformazioni (da 1 a 100, nel piano) da un file di
                        parametri IFS (righe &quot;a b c d e f p&quot;, x&apos; = a x + b y + e)
  --name NOME           la voce del file IFS (la prima che si apre)
  --view &quot;x1 x2 y1 y2&quot;  la finestra di vista (0 2 0 2)
  --steps N             il numero di passi (8; con --example o --ifs, finché
                        l&apos;insieme non cambia più, al massimo 40)
  --size L              colonne e righe da 0 a L, con L da 100 a 8000 (500, come la
                        finestra): quadrato iniziale e linee degli assi in proporzione,
                        disco centrale e didascalia della vista alla misura di sempre
  --draw-over           ogni passo disegnato sopra i precedenti (Disegna)
  --grid                con gli assi cartesiani
  --color RRGGBB        il colore dei punti (0000FF)
  --every-step PREFISSO salva anche ogni passo in PREFISSO-001.bmp, ...
  --example NOME        le trasformazioni e la vista di un esempio
  --list-examples       elenca gli esempi (nome, numero di trasformazioni e nome
                        italiano) ed esce
  --fit                 adatta la vista alla figura e la scrive in una prima
                        riga &quot;vista: x1 x2 y1 y2&quot;
  --until-stable        passi finché l&apos;insieme non cambia più, al massimo
                        --steps (40, se manca)
  --save-ifs FILE       salva trasformazioni e vista nella voce --name (tavrel)
                        del file IFS: una voce con quel nome viene sostituita
  -h, --help            questo aiuto

I numeri si scrivono col punto decimale. Stato di uscita: 0 riuscito,
1 errore di calcolo o di scrittura, 2 riga di comando o file IFS errati.
</source>
        <translation>Usage: tavrel-render [OPTIONS] FILE.bmp
Draws the fractal of affine maps, as the Tavrel window does after a reset and
N steps, and saves it as a bitmap (501 x 501; (L + 1) x (L + 1) with --size L).

  --t1, --t2, --t3 &quot;a b c d e f&quot;
                        coefficients of the three start-up maps, as in the
                        Coefficients window
                        (x&apos; = a x - b y + e, y&apos; = c x + d y + f)
  --ifs FILE            the maps (1 to 100, in the plane) from a file of IFS
                        parameters (rows &quot;a b c d e f p&quot;, x&apos; = a x + b y + e)
  --name NAME           the entry of the IFS file (the first that opens)
  --view &quot;x1 x2 y1 y2&quot;  the view window (0 2 0 2)
  --steps N             the number of steps (8; with --example or --ifs, until
                        the set no longer changes, 40 at most)
  --size L              columns and rows 0 to L, with L from 100 to 8000 (500, as
                        the window): start-up square and axis lines in proportion,
                        central disc and view caption at their usual size
  --draw-over           each step drawn over the earlier ones (Draw)
  --grid                with the Cartesian axes
  --color RRGGBB        the colour of the points (0000FF)
  --every-step PREFIX   also saves each step into PREFIX-001.bmp, ...
  --example NAME        the maps and view of an example
  --list-examples       lists the examples (name, number of maps and full
                        name) and exits
  --fit                 fits the view to the figure and writes it on a first
                        line &quot;view: x1 x2 y1 y2&quot;
  --until-stable        steps until the set no longer changes, at most
                        --steps (40, if not given)
  --save-ifs FILE       saves maps and view into the entry --name (tavrel)
                        of the IFS file: an entry with that name is replaced
  -h, --help            this help

Numbers are written with a decimal point. Exit status: 0 success,
1 computation or write error, 2 wrong command line or IFS file.
</translation>
    </message>
    <message>
        <source>
Algoritmo casuale (al posto dei passi; niente didascalia, niente griglia):
  --random PUNTI        disegna PUNTI punti a caso (anche 200k, 200M, 2G)
  --color-by MODO       none: tutti nel colore di --color; map: il colore della
                        trasformazione che li ha posti; density: la densità
  --background SFONDO   white (bianco, il solito) o black
  --weights REGOLA      area: in proporzione a |det| (almeno 0.01, il solito);
                        equal: uguali; file: i pesi p del file --ifs
  --seed S              il seme dei numeri casuali (1)
  --threads T           i thread di calcolo (uno per core)
  --size L              come sopra, con L fino a %1

Un FILE che finisce in .png è salvato in PNG, con le trasformazioni e la vista in un
testo &quot;tavrel-ifs&quot; che --ifs sa rileggere; ogni altro nome in BMP.
</source>
        <translation>
Random algorithm (in place of the steps; no caption, no grid):
  --random POINTS       draws POINTS points at random (also 200k, 200M, 2G)
  --color-by MODE       none: all in the colour of --color; map: the colour of the
                        map that placed them; density: the density
  --background BACK     white (the usual) or black
  --weights RULE        area: in proportion to |det| (at least 0.01, the usual);
                        equal: equal; file: the weights p of the --ifs file
  --seed S              the seed of the random numbers (1)
  --threads T           the computing threads (one per core)
  --size L              as above, with L up to %1

A FILE ending in .png is saved as PNG, with the maps and the view in a
&quot;tavrel-ifs&quot; text that --ifs can read back; any other name as BMP.
</translation>
    </message>
    <message>
        <source>passo %1: %2 punti</source>
        <translation>step %1: %2 points</translation>
    </message>
    <message>
        <source>vista:</source>
        <translation>view:</translation>
    </message>
    <message>
        <source>dal passo %1 l&apos;insieme non cambia più</source>
        <translation>from step %1 the set no longer changes</translation>
    </message>
    <message>
        <source>dal passo %1 l&apos;insieme si ripete ogni %2 passi</source>
        <translation>from step %1 the set repeats every %2 steps</translation>
    </message>
</context>
</TS>
