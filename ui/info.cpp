#include "info.h"

#include "formlook.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

QStringList TOKinfo::Lines() {
    return {
        QStringLiteral("Programma  Tavrel "),
        QStringLiteral("Generatore di frattali Tavrel"),
        QString(),
        QStringLiteral("- ver " TAVREL_VERSION " del " TAVREL_BUILD_DATE),
        QString(),
        QStringLiteral("Programmato da: gli sviluppatori di Tavrel"),
        QString(),
        QString(),
        QStringLiteral(" "),
        QString(),
        QString(),
        QStringLiteral("Per suggerimenti e commenti:"),
        QStringLiteral("e-mail: non disponibile"),
        QStringLiteral("sito web: non disponibile"),
        QString(),
        QString(31, QChar(0x00A7)),
        QString(),
        QStringLiteral("ISTRUZIONI"),
        QString(),
        QStringLiteral("Il programma disegna frattali Tavrel generabili"),
        QStringLiteral("con tre trasformazioni geometriche."),
        QString(),
        QStringLiteral("Per ottenere un frattale occorre impostare i coefficienti "),
        QStringLiteral("delle trasformazioni. Scegliere dal menu la voce "),
        QStringLiteral("coefficienti."),
        QStringLiteral("Impostare i coefficienti delle trasformazioni"),
        QStringLiteral("nella finestra di dialogo. Premere "),
        QStringLiteral("OK per salvare i coefficienti. "),
        QStringLiteral("La finestra di dialogo "),
        QStringLiteral("si chiude e si torna nella finestra principale."),
        QStringLiteral("Per ottenere il frattale, premere il pulsante "),
        QStringLiteral("con la freccia nella finestra"),
        QStringLiteral("principale. Verranno visualizzati i vari passi del "),
        QStringLiteral("processo."),
        QString(),
        QStringLiteral("All'avvio del programma i coefficienti impostati "),
        QStringLiteral("permettono di ottenere il triangolo di Sierpinski."),
        QString(),
        QStringLiteral("L'insieme di partenza \u00E8 un quadrato di punti."),
    };
}

namespace {

// Whether every line lies on one line of a text `width` wide. Trailing spaces never wrap a line.
bool LinesFit(const QStringList& lines, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    return std::all_of(lines.begin(), lines.end(), [&](const QString& line) {
        qsizetype end = line.size();
        while (end > 0 && line[end - 1].isSpace()) --end;
        return metrics.horizontalAdvance(line.left(end)) <= width;
    });
}

// The lines end where the text ends them: the largest font up to the dialog's own in which each
// one fits the memo's width, else no wrapping at all (the horizontal scroll bar shows them).
void FitLines(QPlainTextEdit* memo, const QStringList& lines) {
    const qreal width = memo->width() - 2 * memo->frameWidth() - memo->verticalScrollBar()->sizeHint().width() -
                        2 * memo->document()->documentMargin();
    QFont font = memo->font();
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
