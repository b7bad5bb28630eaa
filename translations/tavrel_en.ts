<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>ChaosView</name>
    <message>
        <source>ingrandimento massimo: più a fondo i numeri a doppia precisione non distinguono più un pixel dall&apos;altro</source>
        <translation>deepest zoom: further in, double-precision numbers no longer tell one pixel from the next</translation>
    </message>
    <message>
        <source>ingrandimento massimo: 10¹³ volte la figura intera</source>
        <translation>deepest zoom: 10¹³ times the whole figure</translation>
    </message>
</context>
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
    <message>
        <source>File di flame (*.flame *.flam3)</source>
        <translation>Flame files (*.flame *.flam3)</translation>
    </message>
    <message>
        <source>Salva come flame</source>
        <translation>Save as flame</translation>
    </message>
    <message>
        <source>trasformazioni.flame</source>
        <translation>maps.flame</translation>
    </message>
</context>
<context>
    <name>FileDrop</name>
    <message>
        <source>Qui si può trascinare solo %1.</source>
        <translation>Only %1 can be dropped here.</translation>
    </message>
    <message>
        <source>Si può aprire un file alla volta: ne sono stati trascinati %1.</source>
        <translation>One file can be opened at a time: %1 were dropped.</translation>
    </message>
    <message>
        <source>«%1» non è un file di questo computer.</source>
        <translation>«%1» is not a file on this computer.</translation>
    </message>
    <message>
        <source>«%1» è una cartella: si può aprire solo %2.</source>
        <translation>«%1» is a folder: only %2 can be opened.</translation>
    </message>
    <message>
        <source>«%1» non si può aprire: si può aprire solo %2.</source>
        <translation>«%1» cannot be opened: only %2 can be opened.</translation>
    </message>
    <message>
        <source>Prima si chiuda la finestra «%1», poi si trascini il file.</source>
        <translation>Close the window «%1» first, then drop the file.</translation>
    </message>
    <message>
        <source>un file di trasformazioni (.ifs, .flame) o un&apos;immagine PNG che le contiene</source>
        <translation>a file of maps (.ifs, .flame) or a PNG picture that holds them</translation>
    </message>
</context>
<context>
    <name>MapTable</name>
    <message>
        <source>Il peso p deve essere un numero non negativo</source>
        <translation>The weight p must be a number no less than 0</translation>
    </message>
    <message>
        <source>colore</source>
        <translation>colour</translation>
    </message>
    <message>
        <source>Il posto della trasformazione nella tavolozza, da 0 a 1</source>
        <translation>The map&apos;s place in the palette, from 0 to 1</translation>
    </message>
    <message>
        <source>Il colore deve essere un numero da 0 a 1</source>
        <translation>The colour must be a number from 0 to 1</translation>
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
    <message>
        <source>none, map, density o palette</source>
        <translation>none, map, density or palette</translation>
    </message>
    <message>
        <source>--name vuole --ifs, --save-ifs o --save-flame</source>
        <translation>--name needs --ifs, --save-ifs or --save-flame</translation>
    </message>
    <message>
        <source>%1 usa la simmetria «symmetry»</source>
        <translation>%1 uses symmetry («symmetry»)</translation>
    </message>
    <message>
        <source>%1 usa il moto «motion»</source>
        <translation>%1 uses motion («motion»)</translation>
    </message>
    <message>
        <source>%1 non ha trasformazioni di peso positivo</source>
        <translation>%1 has no maps of positive weight</translation>
    </message>
    <message>
        <source>%1 ha %2 trasformazioni: al massimo %3</source>
        <translation>%1 has %2 maps: %3 at most</translation>
    </message>
    <message>
        <source>%1 ha una trasformazione finale non invertibile</source>
        <translation>%1 has a final transform that cannot be inverted</translation>
    </message>
    <message>
        <source>%1 ha trasformazioni con numeri fuori intervallo</source>
        <translation>%1 has maps with numbers out of range</translation>
    </message>
    <message>
        <source>%1 ha l&apos;attributo «%2» non numerico: %3</source>
        <translation>%1 has a non-numeric attribute «%2»: %3</translation>
    </message>
    <message>
        <source>%1 ha l&apos;attributo «%2» con %3 numeri invece di %4</source>
        <translation>%1 has the attribute «%2» with %3 numbers instead of %4</translation>
    </message>
    <message>
        <source>%1 è tridimensionale («%2»)</source>
        <translation>%1 is three-dimensional («%2»)</translation>
    </message>
    <message>
        <source>%1 non ha l&apos;attributo «%2»</source>
        <translation>%1 lacks the attribute «%2»</translation>
    </message>
    <message>
        <source>%1 ha una misura «size» che non è di due interi da 2 a 100000</source>
        <translation>%1 has a «size» that is not two whole numbers from 2 to 100000</translation>
    </message>
    <message>
        <source>%1 ha una scala «scale» o uno zoom «zoom» che non danno una misura positiva</source>
        <translation>%1 has a «scale» or «zoom» that gives no positive size</translation>
    </message>
    <message>
        <source>%1 ha una rotazione «rotate» fuori intervallo</source>
        <translation>%1 has a rotation «rotate» out of range</translation>
    </message>
    <message>
        <source>%1 ha una vista fuori intervallo</source>
        <translation>%1 has a view out of range</translation>
    </message>
    <message>
        <source>%1 ha la variazione «%2» non numerica</source>
        <translation>%1 has a non-numeric variation «%2»</translation>
    </message>
    <message>
        <source>%1 usa la variazione «%2»: si aprono solo trasformazioni affini</source>
        <translation>%1 uses the variation «%2»: only affine maps open</translation>
    </message>
    <message>
        <source>%1 usa i pesi «chaos» tra le trasformazioni</source>
        <translation>%1 uses weights between maps («chaos»)</translation>
    </message>
    <message>
        <source>%1 usa l&apos;opacità «opacity»</source>
        <translation>%1 uses opacity («opacity»)</translation>
    </message>
    <message>
        <source>%1 ha %2 senza coefficienti «coefs»</source>
        <translation>%1 has %2 without coefficients («coefs»)</translation>
    </message>
    <message>
        <source>%1 ha %2 senza peso «weight»</source>
        <translation>%1 has %2 without a weight («weight»)</translation>
    </message>
    <message>
        <source>%1 ha %2 con un peso negativo</source>
        <translation>%1 has %2 with a negative weight</translation>
    </message>
    <message>
        <source>%1 ha una tavolozza con caratteri che non sono cifre esadecimali</source>
        <translation>%1 has a palette with characters that are not hexadecimal digits</translation>
    </message>
    <message>
        <source>%1 ha un colore con l&apos;indice «index» fuori da 0..255</source>
        <translation>%1 has a colour whose «index» is outside 0..255</translation>
    </message>
    <message>
        <source>%1 ha un colore senza «rgb»</source>
        <translation>%1 has a colour without «rgb»</translation>
    </message>
    <message>
        <source>%1 ha una tavolozza nel formato %2</source>
        <translation>%1 has a palette in the format %2</translation>
    </message>
    <message>
        <source>la trasformazione finale</source>
        <translation>the final transform</translation>
    </message>
    <message>
        <source>la trasformazione %1</source>
        <translation>map %1</translation>
    </message>
    <message>
        <source>la voce n. %1</source>
        <translation>entry no. %1</translation>
    </message>
    <message>
        <source>la voce %1</source>
        <translation>entry %1</translation>
    </message>
    <message>
        <source>nessun elemento «&lt;flame&gt;»</source>
        <translation>no «&lt;flame&gt;» element</translation>
    </message>
    <message>
        <source>%1: nessuna voce %2</source>
        <translation>%1: no entry %2</translation>
    </message>
    <message>
        <source>%1: nessuna voce da animare</source>
        <translation>%1: no entries to animate</translation>
    </message>
    <message>
        <source>Nome della voce non valido: non può contenere caratteri di controllo</source>
        <translation>Invalid entry name: it cannot hold control characters</translation>
    </message>
    <message>
        <source>atteso un elemento XML</source>
        <translation>an XML element expected</translation>
    </message>
    <message>
        <source>testo dopo la fine dell&apos;elemento «%1»</source>
        <translation>text after the end of the element «%1»</translation>
    </message>
    <message>
        <source>dichiarazione DOCTYPE senza fine</source>
        <translation>DOCTYPE declaration without an end</translation>
    </message>
    <message>
        <source>una DTD interna non è ammessa</source>
        <translation>an internal DTD is not allowed</translation>
    </message>
    <message>
        <source>atteso un nome</source>
        <translation>a name expected</translation>
    </message>
    <message>
        <source>«&amp;» non seguito da un&apos;entità</source>
        <translation>«&amp;» not followed by an entity</translation>
    </message>
    <message>
        <source>entità sconosciuta «%1»</source>
        <translation>unknown entity «%1»</translation>
    </message>
    <message>
        <source>riferimento a un carattere vuoto</source>
        <translation>empty character reference</translation>
    </message>
    <message>
        <source>riferimento a un carattere non valido</source>
        <translation>invalid character reference</translation>
    </message>
    <message>
        <source>elementi annidati oltre %1 livelli</source>
        <translation>elements nested deeper than %1 levels</translation>
    </message>
    <message>
        <source>più di %1 elementi</source>
        <translation>more than %1 elements</translation>
    </message>
    <message>
        <source>più di %1 attributi</source>
        <translation>more than %1 attributes</translation>
    </message>
    <message>
        <source>elemento «%1» senza fine</source>
        <translation>element «%1» without an end</translation>
    </message>
    <message>
        <source>atteso uno spazio tra gli attributi di «%1»</source>
        <translation>a space expected between the attributes of «%1»</translation>
    </message>
    <message>
        <source>atteso «=» dopo l&apos;attributo «%1»</source>
        <translation>«=» expected after the attribute «%1»</translation>
    </message>
    <message>
        <source>valore dell&apos;attributo «%1» senza virgolette</source>
        <translation>value of the attribute «%1» without quotes</translation>
    </message>
    <message>
        <source>valore dell&apos;attributo «%1» senza fine</source>
        <translation>value of the attribute «%1» without an end</translation>
    </message>
    <message>
        <source>«&lt;» nel valore dell&apos;attributo «%1»</source>
        <translation>«&lt;» in the value of the attribute «%1»</translation>
    </message>
    <message>
        <source>attributo «%1» ripetuto</source>
        <translation>attribute «%1» repeated</translation>
    </message>
    <message>
        <source>manca la chiusura di «%1»</source>
        <translation>the closing of «%1» is missing</translation>
    </message>
    <message>
        <source>«&lt;/%1&gt;» chiude «%2»</source>
        <translation>«&lt;/%1&gt;» closes «%2»</translation>
    </message>
    <message>
        <source>atteso «&gt;»</source>
        <translation>«&gt;» expected</translation>
    </message>
    <message>
        <source>dichiarazione non ammessa dentro un elemento</source>
        <translation>declaration not allowed inside an element</translation>
    </message>
    <message>
        <source>%1 senza fine</source>
        <translation>%1 without an end</translation>
    </message>
    <message>
        <source>video: %1</source>
        <translation>video: %1</translation>
    </message>
    <message>
        <source>la codifica non è riuscita (%1)</source>
        <translation>encoding failed (%1)</translation>
    </message>
    <message>
        <source>la scrittura non è riuscita (%1)</source>
        <translation>writing failed (%1)</translation>
    </message>
    <message>
        <source>il codificatore non si apre (%1)</source>
        <translation>the encoder does not open (%1)</translation>
    </message>
    <message>
        <source>l&apos;intestazione non si scrive (%1)</source>
        <translation>the header cannot be written (%1)</translation>
    </message>
    <message>
        <source>la chiusura non è riuscita (%1)</source>
        <translation>closing failed (%1)</translation>
    </message>
    <message>
        <source>manca il formato %1</source>
        <translation>the %1 format is missing</translation>
    </message>
    <message>
        <source>manca il codificatore %1</source>
        <translation>the %1 encoder is missing</translation>
    </message>
    <message>
        <source>memoria insufficiente</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>la conversione dei colori non si prepara</source>
        <translation>the colour conversion cannot be set up</translation>
    </message>
    <message>
        <source>i fotogrammi hanno dimensioni diverse</source>
        <translation>the frames differ in size</translation>
    </message>
    <message>
        <source>nessun fotogramma</source>
        <translation>no frames</translation>
    </message>
    <message>
        <source>il nome dei fotogrammi vuole un numero come %d o %04d, trovato %1</source>
        <translation>the frames&apos; name needs a number such as %d or %04d, found %1</translation>
    </message>
    <message>
        <source>il nome dei fotogrammi vuole un solo numero come %d o %04d, trovato %1</source>
        <translation>the frames&apos; name needs a single number such as %d or %04d, found %1</translation>
    </message>
    <message>
        <source>l&apos;altezza del disegno va da 2 a %1 pixel</source>
        <translation>the height of the picture goes from 2 to %1 pixels</translation>
    </message>
    <message>
        <source>i sottopixel per lato vanno da 1 a %1</source>
        <translation>the sub-pixels a side go from 1 to %1</translation>
    </message>
    <message>
        <source>la gamma va da %1 a %2</source>
        <translation>the gamma goes from %1 to %2</translation>
    </message>
    <message>
        <source>la luminosità va da 0 a %1</source>
        <translation>the brightness goes from 0 to %1</translation>
    </message>
    <message>
        <source>la vivacità va da 0 a 1</source>
        <translation>the vibrancy goes from 0 to 1</translation>
    </message>
    <message>
        <source>la soglia della gamma va da 0 a 1</source>
        <translation>the gamma threshold goes from 0 to 1</translation>
    </message>
    <message>
        <source>serve un colore per ogni trasformazione</source>
        <translation>every map needs a colour</translation>
    </message>
    <message>
        <source>la posizione e la velocità del colore vanno da 0 a 1</source>
        <translation>the colour&apos;s place and speed go from 0 to 1</translation>
    </message>
    <message>
        <source>un numero intero da 0 a 18446744073709551615</source>
        <translation>a whole number from 0 to 18446744073709551615</translation>
    </message>
    <message>
        <source>on o off</source>
        <translation>on or off</translation>
    </message>
    <message>
        <source>un numero da %1 a %2</source>
        <translation>a number from %1 to %2</translation>
    </message>
    <message>
        <source>il nome di una tavolozza (--list-palettes le elenca)</source>
        <translation>the name of a palette (--list-palettes lists them)</translation>
    </message>
    <message>
        <source>8 o 16</source>
        <translation>8 or 16</translation>
    </message>
    <message>
        <source>un numero di punti da 1 a 1000G (anche con k, M o G: 200M)</source>
        <translation>a number of points from 1 to 1000G (k, M or G allowed: 200M)</translation>
    </message>
    <message>
        <source>--tone, --gamma, --brightness, --vibrancy, --palette, --supersample, --width, --height, --transparent e --bits valgono solo con --random</source>
        <translation>--tone, --gamma, --brightness, --vibrancy, --palette, --supersample, --width, --height, --transparent and --bits apply only with --random</translation>
    </message>
    <message>
        <source>--transparent vuole un file PNG: il BMP non ha trasparenza</source>
        <translation>--transparent needs a PNG file: BMP has no transparency</translation>
    </message>
    <message>
        <source>--bits 16 vuole un file PNG</source>
        <translation>--bits 16 needs a PNG file</translation>
    </message>
    <message>
        <source>--animate: il nome del file è vuoto</source>
        <translation>--animate: the file name is empty</translation>
    </message>
    <message>
        <source>--frame-range: il primo fotogramma viene dopo l&apos;ultimo in %1</source>
        <translation>--frame-range: the first frame comes after the last in %1</translation>
    </message>
    <message>
        <source>--frame-range: i fotogrammi vanno da 0 a %1</source>
        <translation>--frame-range: the frames go from 0 to %1</translation>
    </message>
    <message>
        <source>--frames, --loop, --linear, --frame-range e --fps valgono solo con --animate</source>
        <translation>--frames, --loop, --linear, --frame-range and --fps apply only with --animate</translation>
    </message>
    <message>
        <source>--animate vuole --frames: quanti fotogrammi</source>
        <translation>--animate needs --frames: how many frames</translation>
    </message>
    <message>
        <source>--animate prende figure e viste dal suo file: niente --ifs, --example, --t1..--t3, --view o --fit</source>
        <translation>--animate takes figures and views from its file: no --ifs, --example, --t1..--t3, --view or --fit</translation>
    </message>
    <message>
        <source>--animate non si combina con --steps, --draw-over, --grid, --until-stable, --every-step o --save-ifs</source>
        <translation>--animate does not go with --steps, --draw-over, --grid, --until-stable, --every-step or --save-ifs</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>(nessun file)</source>
        <translation>(no files)</translation>
    </message>
    <message>
        <source>Rimuovi i file &amp;mancanti</source>
        <translation>Remove the &amp;missing files</translation>
    </message>
    <message>
        <source>&amp;Svuota l&apos;elenco</source>
        <translation>&amp;Clear the list</translation>
    </message>
    <message>
        <source>&amp;%1 %2 (mancante)</source>
        <translation>&amp;%1 %2 (missing)</translation>
    </message>
</context>
<context>
    <name>TAnimation</name>
    <message>
        <source>Animazione</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>&amp;Aggiungi la figura</source>
        <translation>&amp;Add the figure</translation>
    </message>
    <message>
        <source>&amp;Togli</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>S&amp;u</source>
        <translation>&amp;Up</translation>
    </message>
    <message>
        <source>Gi&amp;ù</source>
        <translation>&amp;Down</translation>
    </message>
    <message>
        <source>&amp;Ritorno alla prima</source>
        <translation>&amp;Back to the first</translation>
    </message>
    <message>
        <source>&amp;Riproduci</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source> pixel</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>&amp;Esporta...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>&amp;Interrompi</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>%v di %m</source>
        <translation>%v of %m</translation>
    </message>
    <message>
        <source>&amp;Fotogrammi fino alla successiva:</source>
        <translation>&amp;Frames to the next one:</translation>
    </message>
    <message>
        <source>&amp;Larghezza:</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>Fotogrammi &amp;chiave:</source>
        <translation>&amp;Keyframes:</translation>
    </message>
    <message>
        <source>&amp;Ferma</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>ultima</source>
        <translation>last</translation>
    </message>
    <message>
        <source>%1 fotogrammi fino alla %2</source>
        <translation>%1 frames to the %2</translation>
    </message>
    <message>
        <source>prima</source>
        <translation>first</translation>
    </message>
    <message>
        <source>successiva</source>
        <translation>next one</translation>
    </message>
    <message>
        <source>%1. %2 trasformazioni: %3</source>
        <translation>%1. %2 maps: %3</translation>
    </message>
    <message>
        <source>nessun fotogramma</source>
        <translation>no frames</translation>
    </message>
    <message>
        <source>fotogramma %1 di %2</source>
        <translation>frame %1 of %2</translation>
    </message>
    <message>
        <source>Esporta animazione</source>
        <translation>Export animation</translation>
    </message>
    <message>
        <source>Video MP4 (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message>
        <source>Video WebM (*.webm)</source>
        <translation>WebM video (*.webm)</translation>
    </message>
    <message>
        <source>Fotogrammi PNG (*.png)</source>
        <translation>PNG frames (*.png)</translation>
    </message>
    <message>
        <source>animazione.mp4</source>
        <translation>animation.mp4</translation>
    </message>
    <message>
        <source>Esportazione in corso...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <source>Esportazione non riuscita: %1</source>
        <translation>Export failed: %1</translation>
    </message>
    <message>
        <source>Esportazione interrotta: %1 fotogrammi su %2</source>
        <translation>Export stopped: %1 frames of %2</translation>
    </message>
    <message>
        <source>Esportati %1 fotogrammi</source>
        <translation>%1 frames exported</translation>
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
    <message>
        <source>&amp;Tavolozza</source>
        <translation>&amp;Palette</translation>
    </message>
    <message>
        <source>T&amp;ono e tavolozza...</source>
        <translation>T&amp;one and palette...</translation>
    </message>
    <message>
        <source>Colore</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>&amp;Tono dalla densità</source>
        <translation>&amp;Tone from the density</translation>
    </message>
    <message>
        <source>&amp;Gamma:</source>
        <translation>&amp;Gamma:</translation>
    </message>
    <message>
        <source>&amp;Luminosità:</source>
        <translation>&amp;Brightness:</translation>
    </message>
    <message>
        <source>&amp;Vivacità:</source>
        <translation>&amp;Vibrancy:</translation>
    </message>
    <message>
        <source>T&amp;avolozza:</source>
        <translation>&amp;Palette:</translation>
    </message>
    <message>
        <source>&amp;Sottopixel per lato:</source>
        <translation>&amp;Sub-pixels a side:</translation>
    </message>
    <message>
        <source>Punti: %1 · %2 per pixel acceso · %3 al secondo</source>
        <translation>Points: %1 · %2 per lit pixel · %3 a second</translation>
    </message>
    <message>
        <source> · profondità %1</source>
        <translation> · depth %1</translation>
    </message>
    <message>
        <source> · lo zoom non aggiunge dettagli: le trasformazioni non sono tutte contrazioni</source>
        <translation> · zooming adds no detail: the maps are not all contractions</translation>
    </message>
    <message>
        <source>Sfondo &amp;trasparente (solo PNG)</source>
        <translation>&amp;Transparent background (PNG only)</translation>
    </message>
    <message>
        <source>&amp;16 bit per canale (solo PNG)</source>
        <translation>&amp;16 bits per channel (PNG only)</translation>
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
        <source>Guida agli strumenti della figura</source>
        <translation>Guide to the figure tools</translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Il manuale non si trova: lo si cerca in share/help/en/tavrel/manual accanto alla cartella di %1.</source>
        <translation>The manual cannot be found: it is looked for in share/help/en/tavrel/manual beside the folder of %1.</translation>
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
    <message>
        <source>Ani&amp;mazione...</source>
        <translation>Ani&amp;mation...</translation>
    </message>
    <message>
        <source>Salva &amp;come flame...</source>
        <translation>Save as fla&amp;me...</translation>
    </message>
    <message>
        <source>&amp;File recenti</source>
        <translation>Recent &amp;files</translation>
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
        <source>nessuno schermo disponibile (X o Wayland): impossibile aprire la finestra</source>
        <translation>no display available (X or Wayland): cannot open the window</translation>
    </message>
    <message>
        <source>Uso: tavrel [--help | --version] [FILE]: apre la finestra che disegna il frattale di trasformazioni affini del piano (da 1 a 100), e vi apre FILE (.ifs o .png con le trasformazioni)</source>
        <translation>Usage: tavrel [--help | --version] [FILE]: opens the window that draws the fractal of affine maps of the plane (1 to 100), and opens FILE in it (.ifs, .flame or .png with the maps)</translation>
    </message>
</context>
<context>
    <name>tavrel-render</name>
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
    <message>
        <source>
Animazione (con l&apos;algoritmo casuale; le sue opzioni valgono):
  --animate FILE        i fotogrammi chiave sono le voci di FILE, in ordine;
                        il FILE dell&apos;immagine ha un numero (fotogramma-%04d.png),
                        o finisce in .mp4 o .webm: un video
  --frames N            quanti fotogrammi in tutto
  --loop                l&apos;ultima voce torna alla prima
  --linear              passaggio lineare, senza rallentare sulle voci
  --frame-range A:B     solo i fotogrammi da A a B (da 0), uguali a quelli
                        dell&apos;animazione intera: per dividerla tra processi
  --fps F               fotogrammi al secondo di un video (30)
</source>
        <translation>
Animation (with the random algorithm; its options apply):
  --animate FILE        the keyframes are the entries of FILE, in order;
                        the picture&apos;s FILE holds a number (frame-%04d.png),
                        or ends in .mp4 or .webm: a video
  --frames N            how many frames in all
  --loop                the last entry goes back to the first
  --linear              a linear blend, not slowing at the entries
  --frame-range A:B     only the frames A to B (from 0), the same as those of
                        the whole animation: to split it among processes
  --fps F               a video&apos;s frames a second (30)
</translation>
    </message>
    <message>
        <source>Uso: tavrel-render [OPZIONI] FILE.bmp
Disegna il frattale di trasformazioni affini, come la finestra di Tavrel dopo un
reset e N passi, e lo salva come bitmap (501 x 501; (L + 1) x (L + 1) con --size L).

  --t1, --t2, --t3 &quot;a b c d e f&quot;
                        coefficienti delle tre trasformazioni iniziali, come
                        nella finestra Coefficienti
                        (x&apos; = a x - b y + e, y&apos; = c x + d y + f)
  --ifs FILE            le trasformazioni (da 1 a 100, nel piano) da un file di
                        parametri IFS (righe &quot;a b c d e f p&quot;, x&apos; = a x + b y + e),
                        da un file di flame (.flame, .flam3) di sole trasformazioni
                        affini, o da un PNG che ne porta uno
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
  --every-step PREFISSO salva anche ogni passo in PREFISSO-001.bmp, ...;
                        con un numero (passo-%03d.png) ogni passo in quel file,
                        in .mp4 o .webm un video, un passo ogni mezzo secondo
  --example NOME        le trasformazioni e la vista di un esempio
  --list-examples       elenca gli esempi (nome, numero di trasformazioni e nome
                        italiano) ed esce
  --fit                 adatta la vista alla figura e la scrive in una prima
                        riga &quot;vista: x1 x2 y1 y2&quot;
  --until-stable        passi finché l&apos;insieme non cambia più, al massimo
                        --steps (40, se manca)
  --save-ifs FILE       salva trasformazioni e vista nella voce --name (tavrel)
                        del file IFS: una voce con quel nome viene sostituita
  --save-flame FILE     salva trasformazioni, pesi, vista e colori come flame
                        --name (tavrel) del file di flame, allo stesso modo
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
                        parameters (rows &quot;a b c d e f p&quot;, x&apos; = a x + b y + e),
                        from a flame file (.flame, .flam3) of affine maps only,
                        or from a PNG that carries one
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
  --every-step PREFIX   also saves each step into PREFIX-001.bmp, ...;
                        with a number (step-%03d.png) each step into that file,
                        in .mp4 or .webm a video, a step every half second
  --example NAME        the maps and view of an example
  --list-examples       lists the examples (name, number of maps and full
                        name) and exits
  --fit                 fits the view to the figure and writes it on a first
                        line &quot;view: x1 x2 y1 y2&quot;
  --until-stable        steps until the set no longer changes, at most
                        --steps (40, if not given)
  --save-ifs FILE       saves maps and view into the entry --name (tavrel)
                        of the IFS file: an entry with that name is replaced
  --save-flame FILE     saves maps, weights, view and colours as the flame
                        --name (tavrel) of the flame file, in the same way
  -h, --help            this help

Numbers are written with a decimal point. Exit status: 0 success,
1 computation or write error, 2 wrong command line or IFS file.
</translation>
    </message>
    <message>
        <source>
Algoritmo casuale (al posto dei passi; niente didascalia, niente griglia):
  --random PUNTI        disegna a caso PUNTI punti nel disegno (anche 200k, 200M, 2G)
  --color-by MODO       none: tutti nel colore di --color; map: il colore della
                        trasformazione che li ha posti; density: la densità
  --background SFONDO   white (bianco, il solito) o black
  --weights REGOLA      area: in proporzione a |det| (almeno 0.01, il solito);
                        equal: uguali; file: i pesi p del file --ifs
  --seed S              il seme dei numeri casuali (1)
  --threads T           i thread di calcolo (uno per core)
  --size L              come sopra, con L fino a %1
  --color-by palette    i punti prendono i colori di una tavolozza: ogni
                        trasformazione ne ha un punto e ogni mossa li avvicina a lui
  --palette NOME        la tavolozza (viridis; --list-palettes le elenca)
  --tone on|off         il tono dalla densità (acceso con palette o con una delle
                        tre opzioni che seguono)
  --gamma G             la gamma del tono (2.5)
  --brightness B        la luminosità (1)
  --vibrancy V          da 0 a 1: quanto i colori restano saturi schiarendo (1)
  --supersample S       S x S sottopixel per pixel, da 1 a 4: bordi morbidi (1)
  --width W --height H  un disegno di W x H pixel: la vista si allarga alla sua
                        forma, i pixel restano quadrati
  --transparent         PNG con lo sfondo trasparente
  --bits 16             PNG a 16 bit per canale (8)
  --list-palettes       elenca le tavolozze

Un FILE che finisce in .png è salvato in PNG, con le trasformazioni e la vista in un
testo &quot;tavrel-ifs&quot; che --ifs sa rileggere; ogni altro nome in BMP.
</source>
        <translation>
Random algorithm (in place of the steps; no caption, no grid):
  --random POINTS       draws POINTS points at random in the picture (also 200k,
                        200M, 2G)
  --color-by MODE       none: all in the colour of --color; map: the colour of the
                        map that placed them; density: the density
  --background BACK     white (the usual) or black
  --weights RULE        area: in proportion to |det| (at least 0.01, the usual);
                        equal: equal; file: the weights p of the --ifs file
  --seed S              the seed of the random numbers (1)
  --threads T           the computing threads (one per core)
  --size L              as above, with L up to %1
  --color-by palette    the points take the colours of a palette: each map has
                        a place in it and each move brings them nearer to it
  --palette NAME        the palette (viridis; --list-palettes lists them)
  --tone on|off         the tone from the density (on with palette or with one of
                        the three options below)
  --gamma G             the tone&apos;s gamma (2.5)
  --brightness B        the brightness (1)
  --vibrancy V          0 to 1: how saturated colours stay as they brighten (1)
  --supersample S       S x S sub-pixels a pixel, 1 to 4: smooth edges (1)
  --width W --height H  a picture of W x H pixels: the view widens to its shape,
                        the pixels stay square
  --transparent         PNG with a transparent background
  --bits 16             PNG with 16 bits a channel (8)
  --list-palettes       lists the palettes

A FILE ending in .png is saved as PNG, with the maps and the view in a
&quot;tavrel-ifs&quot; text that --ifs can read back; any other name as BMP.
</translation>
    </message>
</context>
</TS>
