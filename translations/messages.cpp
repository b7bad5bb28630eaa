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
    QT_TRANSLATE_NOOP("Messaggi", "--name vuole --ifs o --save-ifs"),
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
    // A name or a place, then what went wrong there.
    QT_TRANSLATE_NOOP("Messaggi", "%1: %2"),
};

struct Template {
    const char* italian;
    QRegularExpression match;
};

// Each template as a pattern that takes the whole message, a value for each %N.
const std::vector<Template>& Patterns() {
    static const std::vector<Template> patterns = [] {
        std::vector<Template> made;
        static const QRegularExpression place(QStringLiteral("%(\\d)"));
        for (const char* italian : Templates) {
            const QStringList pieces = QString::fromUtf8(italian).split(place, Qt::KeepEmptyParts);
            QString pattern;
            for (qsizetype i = 0; i < pieces.size(); ++i)
                pattern += (i > 0 ? QStringLiteral("(.+?)") : QString()) + QRegularExpression::escape(pieces[i]);
            made.push_back({italian, QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                        QRegularExpression::DotMatchesEverythingOption)});
        }
        return made;
    }();
    return patterns;
}

}  // namespace

QString TranslatedMessage(const QString& italian) {
    if (!SpeaksEnglish()) return italian;
    for (const Template& entry : Patterns()) {
        const QRegularExpressionMatch found = entry.match.match(italian);
        if (!found.hasMatch()) continue;
        // Values go in by their number, so a translation may put them in another order; in one
        // pass, so a value's own "%1" stays as it is.
        const QString pattern = Translated("Messaggi", entry.italian);
        QString translated;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const int n = i + 1 < pattern.size() && pattern[i] == QLatin1Char('%') ? pattern[i + 1].digitValue() : -1;
            if (n >= 1 && n <= found.lastCapturedIndex()) {
                translated += TranslatedMessage(found.captured(n));
                ++i;
            } else {
                translated += pattern[i];
            }
        }
        return translated;
    }
    return italian;
}
