/*
 * Builds a small fixed-size dialog with a read-only text and an OK button. The constructor creates
 * the memo, fills it from the static list of lines, and then picks a font in which no line wraps,
 * which needs the memo's geometry and font to be set already. Showing the dialog puts the focus on
 * OK and centres the window. A filter on the memo keeps Enter from closing the dialog while the
 * text has the focus, and OK closes it with accept.
 */
#include "info.h"

#include "formlook.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

// Each entry becomes one paragraph of the memo and is measured on its own by FitLines, so one
// translation that runs longer can shrink the font of the whole text.
QStringList TOKinfo::Lines() {
    return {
        tr("Programma  Tavrel "),
        tr("Generatore di frattali Tavrel"),
        QString(),
        tr("- ver %1 del %2").arg(QStringLiteral(TAVREL_VERSION), QStringLiteral(TAVREL_BUILD_DATE)),
        QString(),
        tr("Programmato da: gli sviluppatori di Tavrel"),
        QString(),
        QString(),
        QStringLiteral(" "),
        QString(),
        QString(),
        tr("Per suggerimenti e commenti:"),
        tr("e-mail: non disponibile"),
        tr("sito web: non disponibile"),
        QString(),
        QString(31, QChar(0x00A7)),
        QString(),
        tr("ISTRUZIONI"),
        QString(),
        tr("Il programma disegna frattali Tavrel generabili"),
        tr("con tre trasformazioni geometriche."),
        QString(),
        tr("Per ottenere un frattale occorre impostare i coefficienti "),
        tr("delle trasformazioni. Scegliere dal menu la voce "),
        tr("coefficienti."),
        tr("Impostare i coefficienti delle trasformazioni"),
        tr("nella finestra di dialogo. Premere "),
        tr("OK per salvare i coefficienti. "),
        tr("La finestra di dialogo "),
        tr("si chiude e si torna nella finestra principale."),
        tr("Per ottenere il frattale, premere il pulsante "),
        tr("con la freccia nella finestra"),
        tr("principale. Verranno visualizzati i vari passi del "),
        tr("processo."),
        QString(),
        tr("All'avvio del programma i coefficienti impostati "),
        tr("permettono di ottenere il triangolo di Sierpinski."),
        QString(),
        tr("L'insieme di partenza \u00E8 un quadrato di punti."),
    };
}

namespace {

// Whether every line lies on one line of a text `width` wide. Trailing spaces never wrap a line.
bool LinesFit(const QStringList& lines, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
        // An entry of spaces alone ends at 0 and measures as empty text, so it fits at any size.
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace()) --end;
        return metrics.horizontalAdvance(line.left(end)) <= width;
    });
}

// The lines end where the text ends them: the largest font up to the dialog's own in which each
// one fits the memo's width, else no wrapping at all (the horizontal scroll bar shows them).
void FitLines(QPlainTextEdit* memo, const QStringList& lines) {
    // The room for text is what the frame, the scroll bar and the document's margin leave, the
    // frame and the margin counted on both sides. The bar's size hint serves because the dialog is
    // not laid out yet.
    const qreal width = memo->width() - 2 * memo->frameWidth() - memo->verticalScrollBar()->sizeHint().width() -
                        2 * memo->document()->documentMargin();
    QFont font = memo->font();
    // From 11 pixels this tries 11, 10, 9 and 8. A font sized in points reports -1 here, so the
    // loop would not run and wrapping would go off.
    for (int pixels = font.pixelSize(); pixels >= 8; --pixels) {
        font.setPixelSize(pixels);
        if (LinesFit(lines, font, width)) {
            memo->setFont(font);
            return;
        }
    }
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
}

}  // namespace

TOKinfo::TOKinfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("OKinfo"));
    setWindowTitle(QStringLiteral("Info"));
    // Set before the memo exists, which takes the font over as its child; FitLines starts from
    // that size.
    setFont(PixelFont(11));
    setFixedSize(313, 243);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    MakeBevel(this, {8, 8, 297, 193});

    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setGeometry(16, 16, 281, 177);
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setPlainText(Lines().join(QLatin1Char('\n')));
    FitLines(Memo, Lines());
    Memo->installEventFilter(this);

    OKBtn = MakeDialogButton(this, "OKBtn", QStringLiteral("OK"), {127, 208, 75, 29});
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TOKinfo::OKBtnClick);
}

void TOKinfo::OKBtnClick() { accept(); }

void TOKinfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Done at each show, so Enter closes the dialog at once even when it is reopened after the
    // memo had the focus.
    OKBtn->setFocus();
    CentreOnScreen(this);
}

bool TOKinfo::eventFilter(QObject* watched, QEvent* event) {
    // The memo takes Enter: a read-only text must not pass it on to the default button.
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}
