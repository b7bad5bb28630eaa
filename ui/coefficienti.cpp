/*
 * Builds a fixed-size dialog of eighteen fields, six for each of three maps, and carries numbers
 * both ways between the fields and the maps. One flat index ties the parts together: index / 6 is
 * the map and index % 6 the coefficient, when the fields are made, stored and shown. OK parses and
 * stores the fields, then runs the reset callback; in the other direction Follow hands the
 * session's changed settings to ShowMaps.
 */
#include "coefficienti.h"

#include "errorbox.h"
#include "fieldtext.h"
#include "figure.h"
#include "figuresession.h"
#include "formlook.h"
#include "numbertext.h"
#include "typedmap.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One row for each map, in the field order a to f. The comma is a placeholder that the constructor
// replaces with the locale's separator.
constexpr const char* FirstTexts[18] = {"0,5", "0", "0", "0,5", "0", "0",   // T1
                                        "0,5", "0", "0", "0,5", "1", "0",   // T2
                                        "0,5", "0", "0", "0,5", "0", "1"};  // T3

}  // namespace

TOKBottomDlg::TOKBottomDlg(std::function<void()> resetFigure, QWidget* parent)
    : QDialog(parent), resetFigure_(std::move(resetFigure)) {
    setObjectName(QStringLiteral("OKBottomDlg"));
    setWindowTitle(tr("Coefficienti delle trasformazioni"));
    setFont(PixelFont(11));
    setFixedSize(580, 223);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    MakeBevel(this, {8, 8, 561, 185});

    const int labelLeft[3] = {24, 200, 376}, fieldLeft[3] = {64, 240, 424};
    const int fieldTop[6] = {24, 48, 72, 96, 120, 144}, labelTop[6] = {33, 56, 80, 104, 128, 152};
    const int titleLeft[3] = {104, 288, 472};
    for (int k = 0; k < 3; ++k) {
        for (int row = 0; row < 6; ++row) {
            // Map k = 1 and row = 2 give index 8, the label c2 and the name Edit9.
            const int index = k * 6 + row;
            MakeLabel(this, "", QStringLiteral("%1%2").arg(QChar('a' + row)).arg(k + 1),
                      {labelLeft[k], row == 0 && k > 0 ? 32 : labelTop[row]}, PixelFont(11, true));
            const QByteArray name = "Edit" + QByteArray::number(index + 1);
            // Written with the locale's separator, so that OK with them works under any locale.
            QString first = QString::fromUtf8(FirstTexts[index]);
            first.replace(QLatin1Char(','), QLatin1Char(DecimalSeparator()));
            Edits[index] = MakeEdit(this, name.constData(), first,
                                    {fieldLeft[k], fieldTop[row], 121, 21});
            Edits[index]->setFont(PixelFont(11, true));
        }
        auto* title = MakeLabel(this, "", QStringLiteral("T%1").arg(k + 1), {titleLeft[k], 168}, PixelFont(16, true));
        MakeRed(title);
        title->adjustSize();
    }

    OKBtn = MakeDialogButton(this, "OKBtn", QStringLiteral("OK"), {143, 196, 75, 25});
    OKBtn->setFont(PixelFont(13, true));
    OKBtn->setDefault(true);
    CancelBtn = MakeDialogButton(this, "CancelBtn", tr("Cancel"), {375, 196, 75, 25});
    CancelBtn->setFont(PixelFont(13, true));
    // OK stays the default for Enter in a field; Enter on a focused Cancel cancels.
    CancelBtn->setAutoDefault(true);

    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, Edits[0]);
    for (int i = 0; i + 1 < 18; ++i) setTabOrder(Edits[i], Edits[i + 1]);

    // The dialog closes after OK whatever happened; the error box shows while it is still open.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        Guarded([this] { OKBtnClick(); });
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TOKBottomDlg::OKBtnClick() {
    for (int index = 0; index < 18; ++index) {
        StoreTyped(Maps[index / 6], index % 6, ParseNumber(Edits[index]->text().toStdString()));
    }
    // Reached only when all eighteen fields have parsed; a throw in the loop skips both the reset
    // and the step count.
    resetFigure_();
    StepCount = 0;
}

void TOKBottomDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OKBtn->setFocus();  // first in the tab order
    CentreOnScreen(this);
}

void TOKBottomDlg::ShowMaps(MapSpan maps) {
    // The fields hold three maps: a figure of another count is edited in the editor's table.
    if (maps.size() != 3) return;
    for (int index = 0; index < 18; ++index) {
        // Compared in the form the user types, the counterpart of what StoreTyped takes.
        const double typed = TypedValue(maps[static_cast<std::size_t>(index / 6)], index % 6);
        // A field left at 0,50 is not rewritten as 0,5 when the map comes back with the same
        // value.
        if (!ReadsAs(Edits[index]->text(), typed)) Edits[index]->setText(FieldText(typed));
    }
}

void TOKBottomDlg::Follow(const FigureSession* session) {
    // With this as the context object, the connection ends when the dialog is destroyed.
    connect(session, &FigureSession::settingsChanged, this, [this](const FigureSettings& settings) { ShowMaps(settings.maps); });
}
