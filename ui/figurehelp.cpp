#include "figurehelp.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const char* const HelpHtml = QT_TRANSLATE_NOOP("TFigureHelp", R"(
<h3>Il menu Figura</h3>
<p><b>Editor grafico</b> e <b>Vista dettagliata</b> aprono le due finestre descritte sotto.
<b>Adatta la vista</b> (Ctrl+F) sceglie gli estremi della vista che mostrano la figura intera.
<b>Esempi</b> mostra una figura già pronta, con la sua vista. <b>Apri trasformazioni</b> (Ctrl+O)
legge una voce da un file di parametri IFS (.ifs) o da un'immagine PNG esportata dalla vista
dettagliata; se il file ha più voci si sceglie quale aprire, e le voci che non si possono aprire
sono grigie con il motivo. <b>Salva trasformazioni</b> (Ctrl+Maiusc+S) scrive le trasformazioni e
la vista come una voce del file, con il nome scelto. Apri trasformazioni legge anche i file di
flame (.flame, .flam3) e i PNG che li portano, se usano solo trasformazioni affini; <b>Salva come
flame</b> scrive la figura come un flame di quel file, con la vista dell'immagine. <b>Annulla</b> (Ctrl+Z) e <b>Ripeti</b>
(Ctrl+Y) valgono per ogni cambiamento fatto con questi strumenti.</p>
<h3>L'editor grafico</h3>
<p>Ogni trasformazione è disegnata come il parallelogramma in cui manda la vista, con tre maniglie.
Trascinando l'interno la trasformazione si sposta; trascinando una maniglia se ne sposta l'angolo;
con Maiusc la maniglia ruota e scala attorno al centro. La posizione si aggancia a una griglia di
1/100 della vista, con i decimali più brevi; con Ctrl non si aggancia. Esc durante un
trascinamento lo annulla. Un clic seleziona una trasformazione, un altro clic nello stesso punto la
successiva sotto il mouse. La rotella, + e - ingrandiscono e riducono; il tasto centrale, o Spazio
con il sinistro, sposta il disegno; Home torna alla vista della finestra principale.</p>
<p><b>Aggiungi</b> aggiunge la trasformazione selezionata ridotta a metà, <b>Duplica</b> ne
aggiunge una copia, <b>Elimina</b> la toglie (da 1 a 100 trasformazioni). Nella tabella si
scrivono i coefficienti a..f e il peso p; Invio applica la riga. Sotto la tabella ci sono i fattori
di contrazione e le dimensioni della figura.</p>
<h3>La vista dettagliata</h3>
<p>Mostra la figura disegnata con l'algoritmo casuale, a una vista propria. Nel menu Vista,
<b>Ingrandisci</b> e <b>Riduci</b> (+ e -, o la rotella attorno al mouse) cambiano la scala,
<b>Vista intera</b> (Home) mostra la figura intera, <b>Indietro</b> (Backspace) torna alla vista
precedente e <b>Avanti</b> (Maiusc+Backspace) ripercorre quelle lasciate. Il trascinamento e le
frecce spostano il disegno, Maiusc con il trascinamento ingrandisce un rettangolo, il doppio clic
centra. Una nuova figura (un esempio, un file, l'annullamento di uno dei due) si mostra intera; una
modifica delle trasformazioni lascia la vista com'è. <b>Usa questa vista</b> porta la vista nella
finestra principale, come un passo da annullare; <b>Esporta immagine</b> salva la vista in PNG o
BMP, larga come la finestra o quanto si sceglie, fino a 16384 pixel per lato; <b>Chiudi</b> chiude
la finestra.</p>
<p>Il menu Colore colora i punti: <b>Unico</b>, <b>Per trasformazione</b> (il colore della
trasformazione che ha disegnato il punto), <b>Densità</b> o <b>Tavolozza</b> (ogni trasformazione
ha un punto di una sfumatura di colori e ogni mossa avvicina il colore del punto al suo), su sfondo
<b>Bianco</b> o <b>Nero</b>. <b>Tono e tavolozza</b> apre la finestra Colore: il tono dalla densità
(gamma, luminosità, vivacità), la tavolozza e i sottopixel per lato che ammorbidiscono i bordi; ogni
modifica si vede subito.
Il menu Pesi sceglie le probabilità delle trasformazioni: <b>Proporzionali all'area</b>,
<b>Uguali</b> o <b>Dal file</b>, i pesi p dati con le trasformazioni (solo quando la figura ne
ha).</p>
)");

}  // namespace

TFigureHelp::TFigureHelp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Guida"));
    setWindowTitle(tr("Guida agli strumenti della figura"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("Testo"));
    Text->setHtml(tr(HelpHtml));
    layout->addWidget(Text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Chiudi"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(560, 520);
}
