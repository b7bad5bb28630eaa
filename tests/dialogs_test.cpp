// The coefficients dialog and the info dialog, as the user meets them.
#include "Principale2.h"
#include "coefficienti.h"
#include "errorbox.h"
#include "figure.h"
#include "info.h"
#include "maptable.h"
#include "figuresession.h"
#include "qt_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <utility>

namespace {

// QImage::pixel returns ARGB with the alpha in the top byte, so both constants carry FF there and
// can be compared with a pixel as it comes.
constexpr QRgb Blue = 0xFF0000FF, Black = 0xFF000000;

// The numbers' locale, chosen before the windows are made (the dialog writes its first texts then).
class Coefficients : public ProgramWindowsTest {
protected:
    explicit Coefficients(const char* locale = "it_IT.UTF-8") : ProgramWindowsTest(locale) {}
    void SetUp() override {
        // Each message is stored together with whether the dialog was on screen when it came. That
        // second fact must be caught here, since the dialog is closed again by the time the menu
        // action returns.
        SetErrorPresenter([this](const QString& message) {
            errors.push_back(message);
            dialogOpenAtError = dialog.isVisible();
        });
        form.show();
    }
    // Opens the dialog from the menu, lets `inside` type into it, and ends it with `button`.
    template <typename Inside>
    void Open(Inside inside, QPushButton* button) {
        // The handler is arranged before the menu action is triggered: the action returns only
        // after the dialog has closed, so anything done to the open dialog has to run from inside
        // this handler.
        WhenModalOpens<TOKBottomDlg>([this, inside, button](TOKBottomDlg*) {
            EXPECT_TRUE(dialog.isVisible());
            inside();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        form.Coefficienti1->trigger();
        EXPECT_FALSE(dialog.isVisible());
    }
    // Selecting everything first makes the typed keys replace the old text instead of adding to
    // it.
    void Type(int field, const QString& text) {
        dialog.Edits[field]->selectAll();
        QTest::keyClicks(dialog.Edits[field], text);
    }
    // Flattens the first three maps in the order of the fields: index i is coefficient i % 6 of
    // map i / 6, so 10 is e of Maps[1]. The values are as held, so b has the opposite sign to the
    // typed one. The result is a copy and can be kept to compare with a later state.
    static std::array<double, 18> Held() {
        std::array<double, 18> held{};
        for (int k = 0; k < 3; ++k) {
            const TAffineMap& m = Maps[k];
            const double row[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
            std::copy(row, row + 6, held.begin() + 6 * k);
        }
        return held;
    }

    TOKBottomDlg& dialog = coefficients;
    bool dialogOpenAtError = false;
};

TEST_F(Coefficients, LayoutAndFirstTexts) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Coefficienti delle trasformazioni"));
    EXPECT_EQ(dialog.size(), QSize(580, 223));
    const char* first[18] = {"0,5", "0", "0", "0,5", "0", "0", "0,5", "0", "0",
                             "0,5", "1", "0", "0,5", "0", "0", "0,5", "0", "1"};
    // The fields run down three columns, one for each map. Field 7 takes left[1] and top[1], which
    // puts it at (240, 48).
    const int left[3] = {64, 240, 424}, top[6] = {24, 48, 72, 96, 120, 144};
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(dialog.Edits[i]->text(), QString::fromUtf8(first[i])) << i;
        EXPECT_EQ(dialog.Edits[i]->objectName(), QStringLiteral("Edit%1").arg(i + 1));
        EXPECT_EQ(dialog.Edits[i]->geometry(), QRect(left[i / 6], top[i % 6], 121, 21)) << i;
        EXPECT_TRUE(dialog.Edits[i]->font().bold());
    }
    QStringList labels;
    for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
    for (const char* name : {"a1", "f1", "b2", "e3", "T1", "T2", "T3"}) EXPECT_TRUE(labels.contains(name)) << name;
    EXPECT_TRUE(dialog.OKBtn->isDefault());
    EXPECT_EQ(dialog.OKBtn->geometry(), QRect(143, 196, 75, 25));
    EXPECT_EQ(dialog.CancelBtn->geometry(), QRect(375, 196, 75, 25));
    // These three links are where the tab order changes group: OK to Cancel, Cancel to the first
    // field, the last field back to OK.
    EXPECT_EQ(NextTabStop(dialog.OKBtn), dialog.CancelBtn);
    EXPECT_EQ(NextTabStop(dialog.CancelBtn), dialog.Edits[0]);
    EXPECT_EQ(NextTabStop(dialog.Edits[17]), dialog.OKBtn);
}

TEST_F(Coefficients, OkWithoutChangesRestoresTheStartupMapsAndResets) {
    // Two steps and a changed coefficient move the program away from its start-up state, so the
    // checks below can pass only if OK really stores the fields and resets.
    form.BitBtn11->click();
    form.BitBtn11->click();
    Maps[1].e = 7;
    Open([] {}, dialog.OKBtn);
    EXPECT_TRUE(errors.isEmpty());
    const std::array<double, 18> startup = {0.5, 0, 0, 0.5, 0, 0, 0.5, 0, 0, 0.5, 1, 0, 0.5, 0, 0, 0.5, 0, 1};
    const auto held = Held();
    // EXPECT_EQ takes -0 and 0 as equal, so this loop says nothing about the sign of a zero; the
    // signbit check after it does.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(held[i], startup[i]) << i;
    for (int k = 0; k < MapCount; ++k) EXPECT_TRUE(std::signbit(Maps[k].b)) << "b typed as 0 is held as -0";
    EXPECT_EQ(StepCount, 0);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("0"));
    EXPECT_EQ(CountSet(CurrentGrid), 441);
    const QImage& shown = form.ShownPicture().Image();
    int blue = 0, black = 0;
    // The bounds are inclusive, giving 501 by 501 pixels. Each comparison adds 0 or 1, and the
    // blue total must match the number of set cells in the grid.
    for (int y = 0; y <= 500; ++y)
        for (int x = 0; x <= 500; ++x) {
            blue += shown.pixel(x, y) == Blue;
            black += shown.pixel(x, y) == Black;
        }
    EXPECT_EQ(blue, 441);
    EXPECT_GT(black, 50);  // the caption
}

TEST_F(Coefficients, OnlyBIsNegatedSoTheTurnIsAnticlockwise) {
    Open(
        [this] {
            // Fields 1 and 2 are b and c of T1. With b held as -0.5, x becomes 0.5 * 1.2 - 0.5 *
            // 0.8 = 0.2 and y becomes 0.5 * 1.2 + 0.5 * 0.8 = 1.0.
            Type(1, QStringLiteral("0,5"));
            Type(2, QStringLiteral("0,5"));
        },
        dialog.OKBtn);
    EXPECT_EQ(Maps[0].a, 0.5);
    EXPECT_EQ(Maps[0].b, -0.5);
    EXPECT_EQ(Maps[0].c, 0.5);
    EXPECT_EQ(Maps[0].d, 0.5);
    // The corner (300, 200) of the square, world (1.2, 0.8), goes under T1 to (0.2, 1.0).
    form.BitBtn11->click();
    // One world unit is 250 cells, and the grid is indexed by x first: (0.2, 1.0) is cell
    // [50][250]. With b and c at 0 the same corner would go to (0.6, 0.4), cell [150][100].
    EXPECT_EQ(CurrentGrid[50][250], 1);
    EXPECT_EQ(form.ShownPicture().Image().pixel(50, 250), Blue);
    EXPECT_EQ(CurrentGrid[150][100], 0);  // where the unturned T1 would have put it
}

// The parameter is the index of the field that gets the unreadable text.
class FailingField : public Coefficients, public ::testing::WithParamInterface<int> {};

TEST_P(FailingField, StoresTheFieldsBeforeItAndNothingElse) {
    const int bad = GetParam();
    // One step makes the label read 1 and changes the picture, so a reset would show in both.
    form.BitBtn11->click();
    // A deep copy, so that later drawing cannot change the picture kept for the comparison.
    const QImage before = form.ShownPicture().Image().copy();
    const auto heldBefore = Held();
    Open(
        [this, bad] {
            // 0,25 differs from every start-up coefficient, so a stored field can be told from an
            // untouched one. With bad = 7, fields 0 to 6 must hold the new number and 7 to 17 the
            // old one, although 8 to 17 were typed correctly.
            for (int i = 0; i < 18; ++i) Type(i, i == bad ? QStringLiteral("x,5") : QStringLiteral("0,25"));
        },
        dialog.OKBtn);
    EXPECT_EQ(errors, QStringList{QStringLiteral("'x,5' is not a valid floating point value.")});
    EXPECT_TRUE(dialogOpenAtError);  // the box shows while the dialog is still open; then it closes
    const auto held = Held();
    for (int i = 0; i < 18; ++i) {
        // Index 1 of each group of six is b, which is held negated.
        const double typed = i % 6 == 1 ? -0.25 : 0.25;
        EXPECT_EQ(held[i], i < bad ? typed : heldBefore[i]) << "field " << i;
    }
    EXPECT_EQ(form.Label2->text(), QStringLiteral("1"));  // no reset ran
    EXPECT_EQ(form.ShownPicture().Image(), before);
}

// The first field, where nothing may be stored; b of the second map, where storing stops partway
// through a map; and the last field, where the other seventeen are stored.
INSTANTIATE_TEST_SUITE_P(At, FailingField, ::testing::Values(0, 7, 17));

// The first texts spell the start-up maps with the separator of the locale the program starts
// in, so OK with them works in every locale.
class FirstTextsIn : public Coefficients, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    // The parameter can already be read in the constructor, and it is needed there because the
    // base class takes the locale before the windows exist.
    FirstTextsIn() : Coefficients(GetParam().first) {}
};

TEST_P(FirstTextsIn, OkWithThemGivesTheStartupMaps) {
    const QString half = QString::fromUtf8(GetParam().second);
    // These are a and d of each map, the coefficients whose text contains the decimal separator.
    for (int i : {0, 3, 6, 9, 12, 15}) EXPECT_EQ(dialog.Edits[i]->text(), half) << i;
    EXPECT_EQ(dialog.Edits[10]->text(), QStringLiteral("1"));
    // One value in the first map and one in the last are changed, so finding the start-up numbers
    // again proves that OK wrote them.
    Maps[0].a = 0.75;
    Maps[2].f = 3;
    Open([] {}, dialog.OKBtn);
    EXPECT_TRUE(errors.isEmpty()) << errors.value(0).toStdString();
    EXPECT_EQ(Maps[0].a, 0.5);
    EXPECT_EQ(Maps[2].f, 1.0);
    form.BitBtn11->click();
    // 1323 is 3 * 441: the three maps send the 441 starting points to cells that do not overlap. A
    // half read wrongly, for example as 0, would make points coincide and lower the count.
    EXPECT_EQ(CountSet(CurrentGrid), 1323);
}

// The last argument names each case. Test names may hold only letters, digits and underscores, so
// a locale name with a dot and a hyphen cannot be used as it is.
INSTANTIATE_TEST_SUITE_P(Locale, FirstTextsIn,
                         ::testing::Values(std::pair{"it_IT.UTF-8", "0,5"}, std::pair{"C", "0.5"}),
                         [](const auto& info) { return std::string(info.param.first[0] == 'C' ? "FullStop" : "Comma"); });

TEST_F(Coefficients, EnterOnTheFocusedCancelCancelsAndInAFieldMeansOk) {
    WhenModalOpens<TOKBottomDlg>([this](TOKBottomDlg*) {
        Type(4, QStringLiteral("3"));
        // An auto-default button in a dialog becomes the default while it has the focus, so Enter
        // goes to Cancel here and not to OK.
        dialog.CancelBtn->setFocus();
        EXPECT_EQ(dialog.focusWidget(), dialog.CancelBtn);
        QTest::keyClick(dialog.CancelBtn, Qt::Key_Return);
    });
    form.Coefficienti1->trigger();
    EXPECT_FALSE(dialog.isVisible());
    // Still 0 although 3 was typed, which shows that Enter cancelled.
    EXPECT_EQ(Maps[0].e, 0.0);

    // Focus leaves Cancel for a field: Enter there is OK again.
    WhenModalOpens<TOKBottomDlg>([this](TOKBottomDlg*) {
        dialog.CancelBtn->setFocus();
        // Nothing is typed this time: the field still holds the 3 from the cancelled opening, and
        // that is the value OK stores.
        dialog.Edits[4]->setFocus();
        QTest::keyClick(dialog.Edits[4], Qt::Key_Return);
    });
    form.Coefficienti1->trigger();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Maps[0].e, 3.0);
    EXPECT_TRUE(errors.isEmpty());
}

// After a change from the Figura menu or an undo, the fields show the maps in force.
TEST_F(Coefficients, ShowMapsWritesTheMapsAsTheUserTypesThem) {
    // The sign of b is turned back for display, and a zero must come out as "0", not "-0".
    SetStartupValues();  // b held as +0, the user's 0
    Maps[1].b = -0.1;    // typed 0.1
    // In binary this sum is not exactly 0.3. The field must show all the digits needed to read the
    // same double back, hence 0,30000000000000004 below.
    Maps[2].e = 0.1 + 0.2;
    dialog.ShowMaps(FigureMaps());
    const char* shown[18] = {"0,5", "0", "0", "0,5", "0", "0",   "0,5", "0,1", "0",
                             "0,5", "1", "0", "0,5", "0", "0", "0,5", "0,30000000000000004", "1"};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(dialog.Edits[i]->text(), QString::fromUtf8(shown[i])) << i;
}

// The fields hold three maps: with four, Principale > Coefficienti opens the editor, whose table
// holds them, and says nothing else; back at three, the dialog opens again.
TEST_F(Coefficients, WithFourMapsTheEditorOpensInstead) {
    FigureSettings four = form.Session->Settings();
    four.maps.push_back({0.25, 0, 0, 0.25, 0.5, 0.5});
    form.Session->Change(QStringLiteral("aggiungi T4"), four);
    bool modal = false;
    // The timer fires in the first event loop that runs. If the menu action opened a modal window,
    // that window's own loop would run it and close the window, so the test would fail instead of
    // hanging. Otherwise processEvents runs it below, while the captured variable still exists.
    QTimer::singleShot(0, [&modal] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            modal = true;
            open->close();
        }
    });
    form.Coefficienti1->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(modal);
    EXPECT_FALSE(dialog.isVisible());
    const auto* editor = form.findChild<TEditor*>();
    // An assertion that stops the test, because the lines after it dereference the pointer.
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->Table->rowCount(), 4);
    // Row 3 is the added map and column 4 its e, written with the locale's comma.
    EXPECT_EQ(editor->Table->item(3, 4)->text(), QStringLiteral("0,5"));
    EXPECT_TRUE(errors.isEmpty());

    // The undo takes back the added map, which brings the count to three.
    form.Session->UndoStack()->undo();
    ASSERT_EQ(MapCount, 3);
    Open([] {}, dialog.CancelBtn);
}

TEST_F(Coefficients, CancelStoresNothingAndKeepsTheTyping) {
    Open([this] { Type(4, QStringLiteral("3")); }, dialog.CancelBtn);
    EXPECT_EQ(Maps[0].e, 0.0);
    EXPECT_EQ(dialog.Edits[4]->text(), QStringLiteral("3"));
    // Escape cancels too.
    WhenModalOpens<TOKBottomDlg>([this](TOKBottomDlg*) {
        Type(5, QStringLiteral("4"));
        // The key goes to the dialog itself and not to a field.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    form.Coefficienti1->trigger();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Maps[0].f, 0.0);
    // The second opening did not refill the fields: the 3 typed in the first one is still there.
    EXPECT_EQ(dialog.Edits[4]->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog.Edits[5]->text(), QStringLiteral("4"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Coefficients, ErrorInsideTheResetComesAfterEveryCoefficientIsStored) {
    // The reset reads this field of the main window, so OK can meet an error even when all
    // eighteen coefficients are valid.
    form.Edit16->setText(QStringLiteral("due"));
    // Field 17 is the last one stored, so finding 0.75 in it shows that storing was complete
    // before the reset reported its error.
    Open([this] { Type(17, QStringLiteral("0,75")); }, dialog.OKBtn);
    EXPECT_EQ(errors, QStringList{QStringLiteral("'due' is not a valid floating point value.")});
    EXPECT_EQ(Maps[2].f, 0.75);
}

TEST(Info, TextLineByLine) {
    TOKinfo info;
    const QStringList lines = info.Memo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 39);
    const QString section = QString(31, QChar(0x00A7));
    const QStringList exact = {
        "Programma  Tavrel ", "Generatore di frattali Tavrel", "", "", "", "", "", "", " ", "", "",
        "Per suggerimenti e commenti:", "", "", "", section, "", "ISTRUZIONI", "",
        "Il programma disegna frattali Tavrel generabili", "con tre trasformazioni geometriche.", "",
        "Per ottenere un frattale occorre impostare i coefficienti ",
        "delle trasformazioni. Scegliere dal menu la voce ", "coefficienti.",
        "Impostare i coefficienti delle trasformazioni", "nella finestra di dialogo. Premere ",
        "OK per salvare i coefficienti. ", "La finestra di dialogo ",
        "si chiude e si torna nella finestra principale.", "Per ottenere il frattale, premere il pulsante ",
        "con la freccia nella finestra", "principale. Verranno visualizzati i vari passi del ", "processo.", "",
        "All'avvio del programma i coefficienti impostati ",
        "permettono di ottenere il triangolo di Sierpinski.", "",
        QString::fromUtf8("L'insieme di partenza \u00E8 un quadrato di punti.")};
    // At these indices, counted from 0, only the start of the line is compared. The entries of the
    // exact list there are not used; they keep both lists aligned. Elsewhere the whole line must
    // match, trailing spaces included.
    const QMap<int, QString> prefixed = {{3, "- ver "}, {5, "Programmato da: "}, {12, "e-mail: "}, {13, "sito web: "}};
    for (int i = 0; i < 39; ++i) {
        if (prefixed.contains(i))
            EXPECT_TRUE(lines[i].startsWith(prefixed[i])) << "line " << i + 1 << ": " << lines[i].toStdString();
        else
            EXPECT_EQ(lines[i], exact[i]) << "line " << i + 1;
    }
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Info"));
    EXPECT_TRUE(info.Memo->isReadOnly());
    EXPECT_EQ(info.Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(info.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(info.size(), QSize(313, 243));
}

// Each line of the text shows on one line of the memo: none is wrapped at the memo's width.
TEST(Info, EveryLineShowsOnOneLineOfTheMemo) {
    TOKinfo info;
    // The widget is shown first so that the memo and its viewport have their final sizes, which
    // decide where lines wrap.
    info.show();
    EXPECT_EQ(info.Memo->size(), QSize(281, 177));
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(info.Memo->document()->documentLayout());
    ASSERT_NE(layout, nullptr);
    // Lines wrap at the viewport, which is narrower than the memo by the frame and the scroll bar.
    // Their width depends on the style, so only a lower bound is checked.
    EXPECT_GT(info.Memo->viewport()->width(), 240);
    int visualLines = 0;
    for (QTextBlock block = info.Memo->document()->begin(); block.isValid(); block = block.next()) {
        // Blocks are laid out lazily; without this call a block not yet laid out would report no
        // lines.
        layout->ensureBlockLayout(block);
        EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
        visualLines += block.layout()->lineCount();
    }
    EXPECT_EQ(visualLines, 39);
    // pixelSize returns -1 for a font sized in points, so this bound also requires a size set in
    // pixels.
    EXPECT_GE(info.Memo->font().pixelSize(), 8);  // still readable
    EXPECT_LE(info.Memo->font().pixelSize(), 11);
}

TEST(Info, EnterClosesFromTheButtonButNotFromTheText) {
    TOKinfo info;
    WhenModalOpens<TOKinfo>([&info](TOKinfo*) {
        EXPECT_EQ(info.focusWidget(), info.OKBtn);
        // A scroll area gets its mouse events through the viewport, so the click that moves the
        // focus to the text is sent there, while the key goes to the memo.
        QTest::mouseClick(info.Memo->viewport(), Qt::LeftButton);
        QTest::keyClick(info.Memo, Qt::Key_Return);
        EXPECT_TRUE(info.isVisible());  // the text took Enter
        info.OKBtn->setFocus();
        QTest::keyClick(info.OKBtn, Qt::Key_Return);
    });
    // Runs the handler above and returns only once the dialog is closed, here by the second Enter.
    info.exec();
    EXPECT_FALSE(info.isVisible());
}

}  // namespace
