<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>ErrorBox</name>
    <message>
        <source>Tavrel - generatore di frattali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Errore sconosciuto</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Esempi</name>
    <message>
        <source>Triangolo di Sierpinski</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Terdrago</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sierpinski con copie ruotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangolo di Pascal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cristallo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Felce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spirale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Felce di Barnsley</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Albero a quattro rami</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curva di Koch quadrata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drago di Heighway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spirale doppia</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FigureSession</name>
    <message>
        <source>A&amp;nnulla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ripeti</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FigureTools</name>
    <message>
        <source>Parametri IFS (*.ifs)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scegli la voce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voci di %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apri trasformazioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immagini PNG con le trasformazioni (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva trasformazioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trasformazioni.ifs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>adatta la vista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>esempio «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>apri «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome della voce:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La voce «%1» esiste già in %2. Sostituirla?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MapTable</name>
    <message>
        <source>Il peso p deve essere un numero non negativo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Messaggi</name>
    <message>
        <source>il file non esiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>è una cartella</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>una parte del percorso non è una cartella</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il nome è troppo lungo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>troppi collegamenti simbolici</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il disco è pieno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la quota del disco è esaurita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il disco è in sola lettura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>troppi file aperti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>errore di lettura o scrittura sul dispositivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il lettore ha chiuso la pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non è aperta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trovato %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trovati %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trovata %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trovate %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome della voce non valido: non può contenere { } ; né caratteri di controllo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome della voce non valido: il nome è vuoto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: un altro salvataggio lo tiene occupato da oltre 10 secondi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: non è un file ordinario; le trasformazioni si salvano solo in un file ordinario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: non è un file ordinario; le immagini si salvano solo in un file ordinario</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: dopo il salvataggio il file non contiene la voce «%2»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: nessuna voce %2 (voci: %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 … e altre %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: nessuna voce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: lettura impossibile: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: non è un file normale né una pipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: troppo grande per un file di parametri IFS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, riga %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>voce %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ha %1 trasformazioni: al massimo %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nessuna trasformazione: ne serve almeno una</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«}» senza una voce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>atteso «{» dopo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«{» senza il nome della voce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«{» prima della «}» che la chiude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manca la «}» che la chiude</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>è tridimensionale (13 numeri per riga): si aprono solo figure piane, di 7 numeri per riga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>attesi 7 numeri, %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 non è un numero valido</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 è fuori dall&apos;intervallo dei numeri</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il PNG è rovinato (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il PNG non porta le trasformazioni (manca il testo &quot;%1&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il testo &quot;%1&quot; è troppo grande (più di %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il PNG è troppo grande: più di %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non è un file PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non è un file normale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il nome del file è vuoto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create file %1: %2; il file precedente è rimasto intatto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>servono da 1 a %1 trasformazioni, ce ne sono %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un coefficiente non è un numero finito</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>serve un peso per ogni trasformazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>i pesi devono essere numeri finiti non negativi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>i pesi sono tutti nulli</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la vista deve avere x1 diverso da x2 e y1 diverso da y2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 supera il numero più grande</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 è troppo piccola per disegnarla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la larghezza della vista (x2 - x1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;altezza della vista (y2 - y1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il lato del disegno va da 2 a %1 pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>i punti vanno da 1 a 1000G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>i thread vanno da 1 a %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uscita standard: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: attesi %2 numeri, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--steps: atteso un numero intero da 0 in su, trovato %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--size: atteso un numero intero da %1 a %2, trovato %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--example non si combina con --ifs, --t1, --t2 o --t3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--fit non si combina con --view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--example: nessun esempio %1 (--list-examples li elenca)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;opzione %1 vuole un valore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l&apos;opzione %1 non vuole un valore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--name vuole --ifs o --save-ifs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--ifs non si combina con --t1, --t2 o --t3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>manca il file dell&apos;immagine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>argomento in più %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>il nome del file dell&apos;immagine è vuoto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--color: atteso RRGGBB in esadecimale, trovato %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opzione sconosciuta %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: atteso %2, trovato %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none, map o density</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>white o black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>area, equal o file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un numero intero da %1 a %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--color-by, --background, --weights, --seed e --threads valgono solo con --random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--random non si combina con --steps, --draw-over, --grid, --until-stable o --every-step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--weights file vuole --ifs: i pesi vengono dal file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>riga %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TDetailView</name>
    <message>
        <source>Vista dettagliata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ingrandisci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Riduci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vista intera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I&amp;ndietro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Avanti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Usa questa vista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Esporta immagine...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Chiudi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Colore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Per trasformazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Densità</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bianco</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pesi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proporzionali all&apos;&amp;area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Uguali</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dal &amp;file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Punti: %1 · %2 per pixel · %3 al secondo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · completo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> · anteprima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usa la vista dettagliata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Esporta immagine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Come la &amp;finestra (%1 × %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Larghezza:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>× %1: l&apos;immagine sarà di %2 × %1 pixel (al massimo %3 per lato)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Immagini PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmap (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vista.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disegno dell&apos;immagine (%1 × %2)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvataggio dell&apos;immagine...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TEditor</name>
    <message>
        <source>Editor delle trasformazioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La figura non si può disegnare: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Aggiungi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiunge la trasformazione selezionata ridotta a metà attorno al suo centro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Duplica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aggiunge una copia della trasformazione selezionata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Elimina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elimina la trasformazione selezionata</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vista &amp;principale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Riporta il disegno alla vista della finestra principale (tasto Home)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trascina l&apos;interno di una trasformazione per spostarla, una maniglia per spostarne l&apos;angolo. Con Maiusc la maniglia ruota e scala attorno al centro; con Ctrl la posizione non si aggancia alla griglia. Un clic seleziona una trasformazione, un altro clic nello stesso punto la successiva sotto il mouse. La rotella ingrandisce e riduce attorno al mouse, come + e -; il tasto centrale, o Spazio con il sinistro, sposta il disegno; Vista principale (Home) torna alla vista della finestra principale. Nella tabella, Invio applica la riga.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fattori di contrazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non contrattiva</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensione di similitudine: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non definita</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>≥ 2 (le copie si sovrappongono)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (stima)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensione box-counting: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nessun punto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>trascinamento di T%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aggiungi T%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>duplica T%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>elimina T%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>modifica di T%1</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guida agli strumenti della figura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiudi</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Costruzione di frattali tramite tre trasformazioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulisci e disegna.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chiudi l&apos;applicazione</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Principale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Coefficienti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Esci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Immagine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;asso succ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Disegna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;ulisci</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Opzioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Salva immagine ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assi car&amp;tesiani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Colore ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Info ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Figura</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Editor grafico...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vista &amp;dettagliata...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adatta la vista</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;sempi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;pri trasformazioni...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sal&amp;va trasformazioni...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Guida...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salva l&apos;immagine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>immagine.bmp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coefficienti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vista</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOKBottomDlg</name>
    <message>
        <source>Coefficienti delle trasformazioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TOKinfo</name>
    <message>
        <source>Programma  Tavrel </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generatore di frattali Tavrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- ver %1 del %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programmato da: gli sviluppatori di Tavrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per suggerimenti e commenti:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-mail: non disponibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sito web: non disponibile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Il programma disegna frattali Tavrel generabili</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>con tre trasformazioni geometriche.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per ottenere un frattale occorre impostare i coefficienti </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delle trasformazioni. Scegliere dal menu la voce </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coefficienti.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Impostare i coefficienti delle trasformazioni</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nella finestra di dialogo. Premere </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK per salvare i coefficienti. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La finestra di dialogo </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>si chiude e si torna nella finestra principale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Per ottenere il frattale, premere il pulsante </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>con la freccia nella finestra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>principale. Verranno visualizzati i vari passi del </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>processo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All&apos;avvio del programma i coefficienti impostati </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>permettono di ottenere il triangolo di Sierpinski.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L&apos;insieme di partenza è un quadrato di punti.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tavrel</name>
    <message>
        <source>Uso: tavrel [--help | --version]: apre la finestra che disegna il frattale di trasformazioni affini del piano (da 1 a 100)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nessuno schermo disponibile (X o Wayland): impossibile aprire la finestra</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>passo %1: %2 punti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vista:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dal passo %1 l&apos;insieme non cambia più</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dal passo %1 l&apos;insieme si ripete ogni %2 passi</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
