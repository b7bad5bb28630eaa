/*
 * Turns a finished Italian message back into the template it was built from, then rebuilds it from
 * that template's translation. The table of literals serves twice: QT_TRANSLATE_NOOP marks each
 * text for Qt's extraction tool under the context "Messaggi", and Patterns() compiles the same
 * texts once into regular expressions, in table order. TranslatedMessage() takes the first pattern
 * that fits, looks up its literal under the same context and runs itself on the captured values. A
 * template's wording therefore has to stay identical to the message a layer writes, or the message
 * falls through to a later template or stays Italian.
 */
#include "messages.h"

#include "language.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <vector>

namespace {

// The templates the layers without Qt build their messages from, with %1, %2... where a value
// goes in; the more particular before the more general, as the first that matches wins.
const char* const Templates[] = {
    // Why the system refused.
    QT_TRANSLATE_NOOP("Messaggi", "il file non esiste"),
    QT_TRANSLATE_NOOP("Messaggi", "permesso negato"),
    QT_TRANSLATE_NOOP("Messaggi", "è una cartella"),
    QT_TRANSLATE_NOOP("Messaggi", "una parte del percorso non è una cartella"),
    QT_TRANSLATE_NOOP("Messaggi", "il nome è troppo lungo"),
    QT_TRANSLATE_NOOP("Messaggi", "troppi collegamenti simbolici"),
    QT_TRANSLATE_NOOP("Messaggi", "il disco è pieno"),
    QT_TRANSLATE_NOOP("Messaggi", "la quota del disco è esaurita"),
    QT_TRANSLATE_NOOP("Messaggi", "il disco è in sola lettura"),
    QT_TRANSLATE_NOOP("Messaggi", "troppi file aperti"),
    QT_TRANSLATE_NOOP("Messaggi", "errore di lettura o scrittura sul dispositivo"),
    QT_TRANSLATE_NOOP("Messaggi", "il lettore ha chiuso la pipe"),
    QT_TRANSLATE_NOOP("Messaggi", "non è aperta"),
    // Counts after their participle.
    QT_TRANSLATE_NOOP("Messaggi", "trovato %1"),
    QT_TRANSLATE_NOOP("Messaggi", "trovati %1"),
    QT_TRANSLATE_NOOP("Messaggi", "trovata %1"),
    QT_TRANSLATE_NOOP("Messaggi", "trovate %1"),
    // Files of IFS parameters and their entries.
    QT_TRANSLATE_NOOP("Messaggi", "Nome della voce non valido: non può contenere { } ; né caratteri di controllo"),
    QT_TRANSLATE_NOOP("Messaggi", "Nome della voce non valido: il nome è vuoto"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: un altro salvataggio lo tiene occupato da oltre 10 secondi"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: non è un file ordinario; le trasformazioni si salvano solo in un file ordinario"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: non è un file ordinario; le immagini si salvano solo in un file ordinario"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: dopo il salvataggio il file non contiene la voce «%2»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: nessuna voce %2 (voci: %3)"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 … e altre %2"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: nessuna voce"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: lettura impossibile: %2"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: non è un file normale né una pipe"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: troppo grande per un file di parametri IFS"),
    QT_TRANSLATE_NOOP("Messaggi", "%1, riga %2: %3"),
    QT_TRANSLATE_NOOP("Messaggi", "riga %1: %2"),
    QT_TRANSLATE_NOOP("Messaggi", "voce %1: %2"),
    QT_TRANSLATE_NOOP("Messaggi", "ha %1 trasformazioni: al massimo %2"),
    QT_TRANSLATE_NOOP("Messaggi", "nessuna trasformazione: ne serve almeno una"),
    // Why an entry of a file cannot be opened, beside it in the list of entries.
    QT_TRANSLATE_NOOP("Messaggi", "tridimensionale"),
    QT_TRANSLATE_NOOP("Messaggi", "nessuna trasformazione"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 trasformazioni: al massimo %2"),
    QT_TRANSLATE_NOOP("Messaggi", "«}» senza una voce"),
    QT_TRANSLATE_NOOP("Messaggi", "atteso «{» dopo %1"),
    QT_TRANSLATE_NOOP("Messaggi", "«{» senza il nome della voce"),
    QT_TRANSLATE_NOOP("Messaggi", "«{» prima della «}» che la chiude"),
    QT_TRANSLATE_NOOP("Messaggi", "manca la «}» che la chiude"),
    QT_TRANSLATE_NOOP("Messaggi",
                      "è tridimensionale (13 numeri per riga): si aprono solo figure piane, di 7 numeri per riga"),
    QT_TRANSLATE_NOOP("Messaggi", "attesi 7 numeri, %1"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 non è un numero valido"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 è fuori dall'intervallo dei numeri"),
    // PNG files and saving.
    QT_TRANSLATE_NOOP("Messaggi", "il PNG è rovinato (%1)"),
    QT_TRANSLATE_NOOP("Messaggi", "il PNG non porta le trasformazioni (manca il testo \"%1\")"),
    QT_TRANSLATE_NOOP("Messaggi", "il testo \"%1\" è troppo grande (più di %2)"),
    QT_TRANSLATE_NOOP("Messaggi", "il PNG è troppo grande: più di %1 blocchi senza il testo \"%2\""),
    QT_TRANSLATE_NOOP("Messaggi", "il testo compresso non si legge"),
    QT_TRANSLATE_NOOP("Messaggi", "un testo non si legge"),
    QT_TRANSLATE_NOOP("Messaggi", "un testo è compresso in un modo sconosciuto"),
    QT_TRANSLATE_NOOP("Messaggi", "un controllo CRC non torna"),
    QT_TRANSLATE_NOOP("Messaggi", "non è un file PNG"),
    QT_TRANSLATE_NOOP("Messaggi", "non è un file normale"),
    QT_TRANSLATE_NOOP("Messaggi", "il nome del file è vuoto"),
    QT_TRANSLATE_NOOP("Messaggi", "Cannot create file %1: %2; il file precedente è rimasto intatto"),
    // The random algorithm's input.
    QT_TRANSLATE_NOOP("Messaggi", "servono da 1 a %1 trasformazioni, ce ne sono %2"),
    QT_TRANSLATE_NOOP("Messaggi", "un coefficiente non è un numero finito"),
    QT_TRANSLATE_NOOP("Messaggi", "serve un peso per ogni trasformazione"),
    QT_TRANSLATE_NOOP("Messaggi", "i pesi devono essere numeri finiti non negativi"),
    QT_TRANSLATE_NOOP("Messaggi", "i pesi sono tutti nulli"),
    QT_TRANSLATE_NOOP("Messaggi", "la vista deve avere x1 diverso da x2 e y1 diverso da y2"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 supera il numero più grande"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 è troppo piccola per disegnarla"),
    QT_TRANSLATE_NOOP("Messaggi", "la larghezza della vista (x2 - x1)"),
    QT_TRANSLATE_NOOP("Messaggi", "l'altezza della vista (y2 - y1)"),
    QT_TRANSLATE_NOOP("Messaggi", "il lato del disegno va da 2 a %1 pixel"),
    QT_TRANSLATE_NOOP("Messaggi", "i punti vanno da 1 a 1000G"),
    QT_TRANSLATE_NOOP("Messaggi", "i thread vanno da 1 a %1"),
    // tavrel-render's command line.
    QT_TRANSLATE_NOOP("Messaggi", "uscita standard: %1"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: attesi %2 numeri, %3"),
    QT_TRANSLATE_NOOP("Messaggi", "--steps: atteso un numero intero da 0 in su, trovato %1"),
    QT_TRANSLATE_NOOP("Messaggi", "--size: atteso un numero intero da %1 a %2, trovato %3"),
    QT_TRANSLATE_NOOP("Messaggi", "--example non si combina con --ifs, --t1, --t2 o --t3"),
    QT_TRANSLATE_NOOP("Messaggi", "--fit non si combina con --view"),
    QT_TRANSLATE_NOOP("Messaggi", "--example: nessun esempio %1 (--list-examples li elenca)"),
    QT_TRANSLATE_NOOP("Messaggi", "l'opzione %1 vuole un valore"),
    QT_TRANSLATE_NOOP("Messaggi", "l'opzione %1 non vuole un valore"),
    QT_TRANSLATE_NOOP("Messaggi", "--name vuole --ifs, --save-ifs o --save-flame"),
    QT_TRANSLATE_NOOP("Messaggi", "--ifs non si combina con --t1, --t2 o --t3"),
    QT_TRANSLATE_NOOP("Messaggi", "manca il file dell'immagine"),
    QT_TRANSLATE_NOOP("Messaggi", "argomento in più %1"),
    QT_TRANSLATE_NOOP("Messaggi", "il nome del file dell'immagine è vuoto"),
    QT_TRANSLATE_NOOP("Messaggi", "--color: atteso RRGGBB in esadecimale, trovato %1"),
    QT_TRANSLATE_NOOP("Messaggi", "opzione sconosciuta %1"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: atteso %2, trovato %3"),
    QT_TRANSLATE_NOOP("Messaggi", "none, map, density o palette"),
    QT_TRANSLATE_NOOP("Messaggi", "white o black"),
    QT_TRANSLATE_NOOP("Messaggi", "area, equal o file"),
    QT_TRANSLATE_NOOP("Messaggi", "un numero intero da %1 a %2"),
    QT_TRANSLATE_NOOP("Messaggi", "--color-by, --background, --weights, --seed e --threads valgono solo con --random"),
    QT_TRANSLATE_NOOP("Messaggi", "--random non si combina con --steps, --draw-over, --grid, --until-stable o --every-step"),
    QT_TRANSLATE_NOOP("Messaggi", "--weights file vuole --ifs: i pesi vengono dal file"),
    // Flame files: why an entry cannot be opened, the entry named first.
    QT_TRANSLATE_NOOP("Messaggi", "%1 usa la simmetria «symmetry»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 usa il moto «motion»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 non ha trasformazioni di peso positivo"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha %2 trasformazioni: al massimo %3"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha una trasformazione finale non invertibile"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha trasformazioni con numeri fuori intervallo"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha l'attributo «%2» non numerico: %3"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha l'attributo «%2» con %3 numeri invece di %4"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 è tridimensionale («%2»)"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 non ha l'attributo «%2»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha una misura «size» che non è di due interi da 2 a 100000"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha una scala «scale» o uno zoom «zoom» che non danno una misura positiva"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha una rotazione «rotate» fuori intervallo"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha una vista fuori intervallo"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha la variazione «%2» non numerica"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 usa la variazione «%2»: si aprono solo trasformazioni affini"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 usa i pesi «chaos» tra le trasformazioni"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 usa l'opacità «opacity»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha %2 senza coefficienti «coefs»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha %2 senza peso «weight»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha %2 con un peso negativo"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha una tavolozza con caratteri che non sono cifre esadecimali"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha un colore con l'indice «index» fuori da 0..255"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha un colore senza «rgb»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 ha una tavolozza nel formato %2"),
    QT_TRANSLATE_NOOP("Messaggi", "la trasformazione finale"),
    QT_TRANSLATE_NOOP("Messaggi", "la trasformazione %1"),
    QT_TRANSLATE_NOOP("Messaggi", "la voce n. %1"),
    QT_TRANSLATE_NOOP("Messaggi", "la voce %1"),
    QT_TRANSLATE_NOOP("Messaggi", "nessun elemento «<flame>»"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: nessuna voce %2"),
    QT_TRANSLATE_NOOP("Messaggi", "%1: nessuna voce da animare"),
    QT_TRANSLATE_NOOP("Messaggi", "Nome della voce non valido: non può contenere caratteri di controllo"),
    // XML, the flame files' language.
    QT_TRANSLATE_NOOP("Messaggi", "atteso un elemento XML"),
    QT_TRANSLATE_NOOP("Messaggi", "testo dopo la fine dell'elemento «%1»"),
    QT_TRANSLATE_NOOP("Messaggi", "dichiarazione DOCTYPE senza fine"),
    QT_TRANSLATE_NOOP("Messaggi", "una DTD interna non è ammessa"),
    QT_TRANSLATE_NOOP("Messaggi", "atteso un nome"),
    QT_TRANSLATE_NOOP("Messaggi", "«&» non seguito da un'entità"),
    QT_TRANSLATE_NOOP("Messaggi", "entità sconosciuta «%1»"),
    QT_TRANSLATE_NOOP("Messaggi", "riferimento a un carattere vuoto"),
    QT_TRANSLATE_NOOP("Messaggi", "riferimento a un carattere non valido"),
    QT_TRANSLATE_NOOP("Messaggi", "elementi annidati oltre %1 livelli"),
    QT_TRANSLATE_NOOP("Messaggi", "più di %1 elementi"),
    QT_TRANSLATE_NOOP("Messaggi", "più di %1 attributi"),
    QT_TRANSLATE_NOOP("Messaggi", "elemento «%1» senza fine"),
    QT_TRANSLATE_NOOP("Messaggi", "atteso uno spazio tra gli attributi di «%1»"),
    QT_TRANSLATE_NOOP("Messaggi", "atteso «=» dopo l'attributo «%1»"),
    QT_TRANSLATE_NOOP("Messaggi", "valore dell'attributo «%1» senza virgolette"),
    QT_TRANSLATE_NOOP("Messaggi", "valore dell'attributo «%1» senza fine"),
    QT_TRANSLATE_NOOP("Messaggi", "«<» nel valore dell'attributo «%1»"),
    QT_TRANSLATE_NOOP("Messaggi", "attributo «%1» ripetuto"),
    QT_TRANSLATE_NOOP("Messaggi", "manca la chiusura di «%1»"),
    QT_TRANSLATE_NOOP("Messaggi", "«</%1>» chiude «%2»"),
    QT_TRANSLATE_NOOP("Messaggi", "atteso «>»"),
    QT_TRANSLATE_NOOP("Messaggi", "dichiarazione non ammessa dentro un elemento"),
    QT_TRANSLATE_NOOP("Messaggi", "%1 senza fine"),
    // Videos.
    QT_TRANSLATE_NOOP("Messaggi", "video: %1"),
    QT_TRANSLATE_NOOP("Messaggi", "la codifica non è riuscita (%1)"),
    QT_TRANSLATE_NOOP("Messaggi", "la scrittura non è riuscita (%1)"),
    QT_TRANSLATE_NOOP("Messaggi", "il codificatore non si apre (%1)"),
    QT_TRANSLATE_NOOP("Messaggi", "l'intestazione non si scrive (%1)"),
    QT_TRANSLATE_NOOP("Messaggi", "la chiusura non è riuscita (%1)"),
    QT_TRANSLATE_NOOP("Messaggi", "manca il formato %1"),
    QT_TRANSLATE_NOOP("Messaggi", "manca il codificatore %1"),
    QT_TRANSLATE_NOOP("Messaggi", "memoria insufficiente"),
    QT_TRANSLATE_NOOP("Messaggi", "la conversione dei colori non si prepara"),
    QT_TRANSLATE_NOOP("Messaggi", "i fotogrammi hanno dimensioni diverse"),
    QT_TRANSLATE_NOOP("Messaggi", "nessun fotogramma"),
    QT_TRANSLATE_NOOP("Messaggi", "il nome dei fotogrammi vuole un numero come %d o %04d, trovato %1"),
    QT_TRANSLATE_NOOP("Messaggi", "il nome dei fotogrammi vuole un solo numero come %d o %04d, trovato %1"),
    // The look of the random algorithm's pictures.
    QT_TRANSLATE_NOOP("Messaggi", "l'altezza del disegno va da 2 a %1 pixel"),
    QT_TRANSLATE_NOOP("Messaggi", "i sottopixel per lato vanno da 1 a %1"),
    QT_TRANSLATE_NOOP("Messaggi", "la gamma va da %1 a %2"),
    QT_TRANSLATE_NOOP("Messaggi", "la luminosità va da 0 a %1"),
    QT_TRANSLATE_NOOP("Messaggi", "la vivacità va da 0 a 1"),
    QT_TRANSLATE_NOOP("Messaggi", "la soglia della gamma va da 0 a 1"),
    QT_TRANSLATE_NOOP("Messaggi", "serve un colore per ogni trasformazione"),
    QT_TRANSLATE_NOOP("Messaggi", "la posizione e la velocità del colore vanno da 0 a 1"),
    // tavrel-render's newer options.
    QT_TRANSLATE_NOOP("Messaggi", "un numero intero da 0 a 18446744073709551615"),
    QT_TRANSLATE_NOOP("Messaggi", "on o off"),
    QT_TRANSLATE_NOOP("Messaggi", "un numero da %1 a %2"),
    QT_TRANSLATE_NOOP("Messaggi", "il nome di una tavolozza (--list-palettes le elenca)"),
    QT_TRANSLATE_NOOP("Messaggi", "8 o 16"),
    QT_TRANSLATE_NOOP("Messaggi", "un numero di punti da 1 a 1000G (anche con k, M o G: 200M)"),
    QT_TRANSLATE_NOOP("Messaggi", "--tone, --gamma, --brightness, --vibrancy, --palette, --supersample, --width, --height, --transparent e --bits valgono solo con --random"),
    QT_TRANSLATE_NOOP("Messaggi", "--transparent vuole un file PNG: il BMP non ha trasparenza"),
    QT_TRANSLATE_NOOP("Messaggi", "--bits 16 vuole un file PNG"),
    QT_TRANSLATE_NOOP("Messaggi", "--animate: il nome del file è vuoto"),
    QT_TRANSLATE_NOOP("Messaggi", "--frame-range: il primo fotogramma viene dopo l'ultimo in %1"),
    QT_TRANSLATE_NOOP("Messaggi", "--frame-range: i fotogrammi vanno da 0 a %1"),
    QT_TRANSLATE_NOOP("Messaggi", "--frames, --loop, --linear, --frame-range e --fps valgono solo con --animate"),
    QT_TRANSLATE_NOOP("Messaggi", "--animate vuole --frames: quanti fotogrammi"),
    QT_TRANSLATE_NOOP("Messaggi",
                      "--animate prende figure e viste dal suo file: niente --ifs, --example, --t1..--t3, --view o --fit"),
    QT_TRANSLATE_NOOP("Messaggi",
                      "--animate non si combina con --steps, --draw-over, --grid, --until-stable, --every-step o --save-ifs"),
    // A name or a place, then what went wrong there.
    QT_TRANSLATE_NOOP("Messaggi", "%1: %2"),
};

// One row of the table in usable form, pairing the text to look up with the expression that
// recognises messages built from it. The two must come from the same literal, because the groups
// of the expression supply the values for the placeholders of that text's translation.
struct Template {
    // Points at a string literal in Templates, which lives as long as the program, so nothing here
    // owns or frees it. The text goes to the lookup unchanged, placeholders included, as it is the
    // key of the translation.
    const char* italian;
    // Group N holds the value of %N. Groups are numbered by position, which agrees with the
    // placeholders only because the Italian templates use %1, %2, %3 in rising order, once each. A
    // new template has to do the same; a translation is free to reorder them.
    QRegularExpression match;
};

// Each template as a pattern that takes the whole message, a value for each %N.
const std::vector<Template>& Patterns() {
    // Built on the first call and shared by later ones, so the expressions are assembled a single
    // time. The language gives a local static one initialisation even when several threads arrive
    // together. TranslatedMessage() returns before calling this when no translation is loaded, so
    // an Italian run does not pay for it.
    static const std::vector<Template> patterns = [] {
        std::vector<Template> made;
        // A placeholder is a percent sign and one digit from 1 to 9, so a template can carry nine
        // values at most. The "%d" and "%04d" in the templates about frame names do not fit this
        // and remain ordinary text to be matched literally.
        static const QRegularExpression place(QStringLiteral("%([1-9])"));
        // Keeps the order of the table, on which the choice between overlapping templates depends.
        // "%1: nessuna voce %2 (voci: %3)" has to come before "%1: nessuna voce %2", which would
        // otherwise take the list of entries into its second value.
        for (const char* italian : Templates) {
            // Splitting at the placeholders leaves the fixed text around them. Empty parts must be
            // kept: "%1: %2" gives "", ": " and "", three pieces for two values. Without them only
            // ": " would remain and both groups would be lost. The literals hold accented letters
            // and «», hence the decoding from UTF-8.
            const QStringList pieces = QString::fromUtf8(italian).split(place, Qt::KeepEmptyParts);
            QString pattern;
            // A group goes before each piece but the first, so "riga %1: %2" becomes "riga (.+?):
            // (.+?)", with the fixed text escaped so that its brackets, dots and question marks
            // match themselves. A group needs at least one character, so a message with an empty
            // value does not fit. Groups are lazy, so the leftmost separator decides: "%1: %2"
            // splits "a: b: c" into "a" and "b: c", leaving the rest for the nested call to split
            // again.
            for (qsizetype i = 0; i < pieces.size(); ++i)
                pattern += (i > 0 ? QStringLiteral("(.+?)") : QString()) + QRegularExpression::escape(pieces[i]);
            // The anchors force the whole message to fit: without them "permesso negato" would
            // match inside a longer message and the text around it would be dropped. They also
            // stretch the last lazy group to the end instead of stopping at one character. The dot
            // option lets a value contain a line break, as a file name may.
            made.push_back({italian, QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                        QRegularExpression::DotMatchesEverythingOption)});
        }
        return made;
    }();
    // The reference is to the static vector, so callers can loop over it without a copy.
    return patterns;
}

}  // namespace

// Works from the outside in. "a.ifs, riga 3: attesi 7 numeri, trovati 5" fits "%1, riga %2: %3";
// its third value fits "attesi 7 numeri, %1", whose value fits "trovati %1", whose value "5" fits
// nothing and comes back as it is. The recursion ends because every template has fixed text
// besides its placeholders, so a captured value is shorter than the message it came from. A
// template made of "%1" alone would break that.
QString TranslatedMessage(const QString& italian) {
    if (!SpeaksEnglish()) return italian;
    // Each call, nested ones included, starts again from the top of the table. "/tmp/a: lettura
    // impossibile: permesso negato" must reach "%1: lettura impossibile: %2" before the final "%1:
    // %2", which would cut out "lettura impossibile" as part of a value that has no template of
    // its own.
    for (const Template& entry : Patterns()) {
        const QRegularExpressionMatch found = entry.match.match(italian);
        if (!found.hasMatch()) continue;
        // Values go in by their number, so a translation may put them in another order; in one
        // pass, so a value's own "%1" stays as it is.
        const QString pattern = Translated("Messaggi", entry.italian);
        // Filled from the translated template, or from the Italian one when the translation lacks
        // this text, since Translated() then returns its argument. In that case the values are
        // still translated one by one.
        QString translated;
        // Walks the translation, not the message, so the order of the values is the translation's.
        // For "voce 3: permesso negato" the captures are "3" and "permesso negato", and a
        // translation shaped like "%2 (%1)" would put the reason first.
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            // The bounds test comes first so that a percent sign at the very end does not read
            // past the string. The result is -1 when there is no percent sign or no digit after
            // it, and 0 for the start of "%04d"; neither counts as a placeholder.
            const int n = i + 1 < pattern.size() && pattern[i] == QLatin1Char('%') ? pattern[i + 1].digitValue() : -1;
            // The upper bound is the number of groups in the template, 0 for one without values. A
            // number in the translation beyond it is copied as plain text instead of being
            // replaced by an empty capture.
            if (n >= 1 && n <= found.lastCapturedIndex()) {
                translated += TranslatedMessage(found.captured(n));
                // Steps onto the digit, and the loop's own increment then passes it. Without this
                // the digit would be printed after the value.
                ++i;
            } else {
                // Copies one UTF-16 unit at a time; the two halves of a surrogate pair follow each
                // other in order, so they arrive intact.
                translated += pattern[i];
            }
        }
        return translated;
    }
    // Reached by plain values such as a count or a path, and by an empty string, which no template
    // can match.
    return italian;
}
