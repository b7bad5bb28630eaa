// The main window driven as a user drives it: buttons, menu items, fields, the error box.
#include "Principale2.h"
#include "coefficienti.h"
#include "errorbox.h"
#include "figure.h"
#include "imageview.h"
#include "info.h"
#include "figuresession.h"
#include "pipe_guard.h"
#include "qt_helpers.h"

#include <QAction>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <utility>

namespace {

// QRgb packs a colour as alpha, red, green, blue, so the top FF byte is needed for an opaque pixel
// to compare equal. PointColor holds its bytes the other way round: 0xFF0000 there is this Blue,
// and 0x0000FF is this Red.
constexpr QRgb White = 0xFFFFFFFF, Grey = 0xFF808080, Blue = 0xFF0000FF, Red = 0xFFFF0000, Black = 0xFF000000;

// The screen positions of the cells in the set.
std::set<Pixel> ShownCells(const TPointGrid& grid) {
    // Grid rows grow upwards while picture rows grow downwards, hence 500 - j: cell (0, 0) belongs
    // to the bottom left pixel (0, 500), and cell (10, 490) to pixel (10, 10). Both indices run to
    // 500 inclusive, matching a picture of 501 by 501.
    std::set<Pixel> cells;
    for (int i = 0; i <= 500; ++i)
        for (int j = 0; j <= 500; ++j)
            if (grid[i][j] == 1) cells.emplace(i, 500 - j);
    return cells;
}

// The starting set: 21 by 21 points, 441 in all, spaced five pixels apart. Its range 200 to 300 is
// symmetric about 250, so turning the rows over with 500 - y gives the same square, and it can be
// compared with ShownCells or with picture pixels alike.
std::set<Pixel> Square() {
    std::set<Pixel> lattice;
    for (int x = 200; x <= 300; x += 5)
        for (int y = 200; y <= 300; y += 5) lattice.emplace(x, y);
    return lattice;
}

// Drives the form through its widgets and compares three things that can differ: the picture, the
// set in CurrentGrid and the counter in Label2. The set, View, PointColor and StepCount live
// outside the form, and the tests count on each of them having its startup value when they begin.
class Window : public ProgramWindowsTest {
protected:
    void SetUp() override { form.show(); }

    // Gives the current picture by reference, so a test that compares before and after has to take
    // a copy() first.
    const QImage& Shown() { return form.ShownPicture().Image(); }
    void Click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // trigger() activates the item without opening its menu, and also flips the check mark of a
    // checkable item.
    static void Choose(QAction* item) { item->trigger(); }
};

TEST_F(Window, StartsWithTheStartupFigureUndrawn) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Costruzione di frattali tramite tre trasformazioni"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Passo"));
    EXPECT_EQ(form.Edit13->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Edit14->text(), QStringLiteral("2"));
    EXPECT_EQ(form.Edit15->text(), QStringLiteral("0"));
    EXPECT_EQ(form.Edit16->text(), QStringLiteral("2"));
    // All 251001 pixels are white although the set already holds the square: the startup figure
    // exists but is not plotted.
    EXPECT_EQ(PixelsOf(Shown(), White).size(), 501u * 501u);
    EXPECT_EQ(ShownCells(CurrentGrid), Square());
    EXPECT_EQ(PointColor, 0xFF0000u);
    EXPECT_FALSE(form.Assicartesiani1->isChecked());
    EXPECT_TRUE(form.Assicartesiani1->isCheckable());
}

TEST_F(Window, ComponentsStandWhereTheyBelong) {
    struct Place {
        QWidget* widget;
        QPoint at;
    };
    // Positions are relative to the parent widget. The column starts at x = 504, just right of the
    // 501 pixel picture; only the counter, Label2, is set further in, at 520.
    const Place places[] = {{form.Image1, {0, 0}},     {form.Label1, {504, 0}},   {form.Label2, {520, 16}},
                            {form.Label7, {504, 40}},  {form.Edit13, {504, 56}},  {form.Label16, {504, 88}},
                            {form.Edit14, {504, 104}}, {form.Label17, {504, 136}}, {form.Edit15, {504, 160}},
                            {form.Label18, {504, 192}}, {form.Edit16, {504, 208}}, {form.BitBtn1, {504, 336}},
                            {form.BitBtn11, {504, 368}}, {form.BitBtn2, {504, 456}}};
    for (const auto& place : places) EXPECT_EQ(place.widget->pos(), place.at) << place.widget->objectName().toStdString();
    EXPECT_EQ(form.Image1->size(), QSize(501, 501));
    EXPECT_EQ(form.Edit13->size(), QSize(49, 21));
    EXPECT_EQ(form.BitBtn11->size(), QSize(49, 89));
    EXPECT_EQ(form.Image1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.BitBtn1->toolTip(), QStringLiteral("Reset"));
    EXPECT_EQ(form.BitBtn11->toolTip(), QStringLiteral("Pulisci e disegna."));
    EXPECT_EQ(form.BitBtn2->toolTip(), QStringLiteral("Chiudi l'applicazione"));
    EXPECT_FALSE(form.BitBtn11->icon().isNull());
    EXPECT_EQ(form.Label2->font().pixelSize(), 19);
    EXPECT_TRUE(form.Label2->font().bold());
    const QImage counter = form.Label2->grab().toImage();
    // Looks for pixels of exactly pure red in the rendered label. Smoothed glyph edges may be
    // blended, so the test asks only that some exist.
    EXPECT_FALSE(PixelsOf(counter, Red).empty());
    // Every component inside the client area.
    for (const auto& place : places)
        EXPECT_TRUE(form.centralWidget()->rect().contains(place.widget->geometry()))
            << place.widget->objectName().toStdString();
}

TEST_F(Window, TabOrderFollowsTheColumn) {
    // Seven widgets give six neighbouring pairs. Where Tab goes after the last one is not checked.
    QWidget* const order[] = {form.BitBtn11, form.Edit13, form.Edit14, form.Edit15,
                              form.Edit16,   form.BitBtn1, form.BitBtn2};
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        EXPECT_EQ(NextTabStop(order[k]), order[k + 1]) << k;
}

TEST_F(Window, MenusHoldTheirItemsInOrder) {
    // Turns a menu into a list of captions with "-" for a separator, so one comparison covers the
    // wording, the mnemonics, the order and the grouping.
    auto captions = [](QMenu* menu) {
        QStringList list;
        for (QAction* action : menu->actions()) list << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return list;
    };
    QStringList titles;
    for (QAction* action : form.menuBar()->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&Principale", "&Immagine", "&Opzioni", "&Figura"}));
    EXPECT_EQ(captions(form.Principale1), (QStringList{"&Coefficienti", "-", "&Esci"}));
    EXPECT_EQ(captions(form.Foglia1), (QStringList{"P&asso succ.", "&Disegna", "-", "P&ulisci", "&Reset"}));
    EXPECT_EQ(captions(form.Opzioni1),
              (QStringList{"&Salva immagine ...", "Assi car&tesiani", "&Colore ...", "-", "&Info ..."}));
}

TEST_F(Window, ArrowShowsStepOneAlone) {
    Click(form.BitBtn11);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("1"));
    const auto blue = PixelsOf(Shown(), Blue);
    // 1323 is 3 times 441: each of the three maps sends every point of the square to a cell of its
    // own, with no overlap and none lost outside the view.
    EXPECT_EQ(blue.size(), 1323u);
    EXPECT_EQ(blue, ShownCells(CurrentGrid));
    EXPECT_EQ(PixelsOf(Shown(), White).size(), 501u * 501u - 1323u);
}

// What the Figura menu's changes end with: the figure settled, shown alone, counter in step.
TEST_F(Window, ShowFigureStepsUntilTheSetStopsChanging) {
    FigureSettings settings = form.Session->Settings();
    const int steps = form.Session->Apply(settings);
    EXPECT_GT(steps, 4);
    EXPECT_LT(steps, 40);
    EXPECT_EQ(form.Label2->text(), QString::number(steps));
    const auto settled = ShownCells(CurrentGrid);
    EXPECT_EQ(PixelsOf(Shown(), Blue), settled);
    // One more step must leave the set as it is, which shows that Apply stopped because the figure
    // had settled.
    Click(form.BitBtn11);
    EXPECT_EQ(ShownCells(CurrentGrid), settled);

    // Maps that never settle stop at 40 steps: a mirror in x = 1.25 swaps the set between two places.
    for (TAffineMap& map : settings.maps) map = {-1, 0, 0, 1, 2.5, 0};
    EXPECT_EQ(form.Session->Apply(settings), 40);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("40"));
}

TEST_F(Window, DrawRightAfterStartupShowsStepOneWithoutTheSquare) {
    // Draw does not clear the picture first, so a square plotted at startup would still show among
    // the blue pixels and the comparison below would fail.
    Choose(form.Disegna2);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(PixelsOf(Shown(), Blue), ShownCells(CurrentGrid));
}

TEST_F(Window, ArrowShowsEachStepAloneWhileDrawKeepsThemAll) {
    // Collects the union of the three steps, which is what the picture should hold when nothing is
    // cleared between them.
    std::set<Pixel> every;
    for (int s = 0; s < 3; ++s) {
        Choose(form.Disegna2);
        const auto cells = ShownCells(CurrentGrid);
        every.insert(cells.begin(), cells.end());
    }
    EXPECT_EQ(PixelsOf(Shown(), Blue), every);
    EXPECT_EQ(ShownCells(CurrentGrid).size(), 4612u);  // the set itself is only the latest step
    EXPECT_EQ(form.Label2->text(), QStringLiteral("3"));

    // The button takes step 4 and the menu item step 5. Both clear before plotting, so only the
    // latest set is left. The set need not grow: it has 4612 cells at step 3 and 4000 at step 5.
    Click(form.BitBtn11);
    Choose(form.Passosucc1);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("5"));
    EXPECT_EQ(PixelsOf(Shown(), Blue), ShownCells(CurrentGrid));
    EXPECT_EQ(PixelsOf(Shown(), Blue).size(), 4000u);
}

TEST_F(Window, CounterWidthFollowsItsText) {
    // Nine clicks bring the counter to 9, the last text with one digit; the tenth click makes it
    // 10.
    for (int s = 0; s < 9; ++s) Click(form.BitBtn11);
    const int oneDigit = form.Label2->width();
    Click(form.BitBtn11);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("10"));
    EXPECT_GT(form.Label2->width(), oneDigit);
}

TEST_F(Window, ResetDrawsTheSquareAndTheCaption) {
    // The null entry stands for the Reset button, so the menu item and the button go through the
    // same checks. The two steps taken first give each pass something to undo.
    for (QAction* reset : {form.Reset1, static_cast<QAction*>(nullptr)}) {
        Click(form.BitBtn11);
        Click(form.BitBtn11);
        if (reset)
            Choose(reset);
        else
            Click(form.BitBtn1);
        EXPECT_EQ(form.Label2->text(), QStringLiteral("0"));
        EXPECT_EQ(ShownCells(CurrentGrid), Square());
        EXPECT_EQ(PixelsOf(Shown(), Blue), Square());
        // The caption is the only black ink. It has to stay in the top left corner, 120 by 40
        // pixels, well away from the square that begins at 200.
        const auto black = PixelsOf(Shown(), Black);
        EXPECT_GT(black.size(), 50u);
        for (auto [x, y] : black) EXPECT_TRUE(x < 120 && y < 40) << x << "," << y;
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Window, ClearLeavesCounterAndSetAlone) {
    Click(form.BitBtn11);
    // Disegna1 is the item that clears, whatever its name suggests; Disegna2 is the one that
    // draws.
    Choose(form.Disegna1);
    EXPECT_EQ(PixelsOf(Shown(), White).size(), 501u * 501u);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(ShownCells(CurrentGrid).size(), 1323u);
}

TEST_F(Window, OverlayTakesEffectAtTheNextClear) {
    Click(form.BitBtn11);
    const QImage before = Shown().copy();
    Choose(form.Assicartesiani1);
    EXPECT_TRUE(form.Assicartesiani1->isChecked());
    EXPECT_EQ(Shown(), before);
    Choose(form.Disegna1);
    // Samples a corner, the centre and the bottom row of the overlay, which the clear has painted
    // along with the white background.
    EXPECT_EQ(Shown().pixel(0, 0), Grey);
    EXPECT_EQ(Shown().pixel(250, 250), Grey);
    EXPECT_EQ(Shown().pixel(100, 499), Grey);
    // The second trigger unchecks the item, but the overlay leaves the picture only with the clear
    // that follows.
    Choose(form.Assicartesiani1);
    Choose(form.Disegna1);
    EXPECT_EQ(PixelsOf(Shown(), White).size(), 501u * 501u);
}

TEST_F(Window, NewColourOnlyForPointsDrawnAfterIt) {
    Choose(form.Disegna2);
    const auto first = ShownCells(CurrentGrid);
    // The handler has to be registered before the menu item is triggered, because the modal dialog
    // holds up the test until something closes it. The same order is kept for the other dialogs.
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(Qt::black));  // black the first time
        dialog->setCurrentColor(Qt::red);
        dialog->accept();
    });
    Choose(form.Colore1);
    EXPECT_EQ(PointColor, 0x0000FFu);
    Choose(form.Disegna2);
    const auto second = ShownCells(CurrentGrid);
    const auto red = PixelsOf(Shown(), Red), blue = PixelsOf(Shown(), Blue);
    // Where the two steps share a cell, the later colour covers the earlier one, so red is the
    // whole second set and blue only what remains of the first.
    EXPECT_EQ(red, second);
    for (const auto& p : first) EXPECT_TRUE(blue.count(p) || second.count(p));
    EXPECT_FALSE(blue.empty());

    // The dialog opens on the colour last confirmed in it; a colour picked and cancelled is
    // neither used nor offered again.
    for (int opening = 0; opening < 2; ++opening) {
        WhenModalOpens([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentColor(), QColor(Qt::red));
            dialog->setCurrentColor(Qt::green);
            dialog->reject();
        });
        Choose(form.Colore1);
        EXPECT_EQ(PointColor, 0x0000FFu);
    }
}

TEST_F(Window, EnterClicksTheFocusedBitmapButton) {
    // Qt gives the main Return key and the keypad Enter key different codes, so both are tried.
    // The reset at the end of each pass brings the counter back to 0, which is why the second pass
    // sees step 1 again.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        form.BitBtn11->setFocus();
        QTest::keyClick(form.BitBtn11, key);
        EXPECT_EQ(PixelsOf(Shown(), Blue), ShownCells(CurrentGrid));
        EXPECT_EQ(ShownCells(CurrentGrid).size(), 1323u);
        EXPECT_EQ(form.Label2->text(), QStringLiteral("1"));
        form.BitBtn1->setFocus();
        QTest::keyClick(form.BitBtn1, key);
        EXPECT_EQ(form.Label2->text(), QStringLiteral("0"));
        EXPECT_EQ(PixelsOf(Shown(), Blue), Square());
    }
    QTest::keyClick(form.BitBtn2, Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(Window, EnterInAViewFieldAppliesTheView) {
    // Takes a step first, so that the 0 found later in the counter proves that Enter performed a
    // reset.
    Click(form.BitBtn11);
    form.Edit14->setText(QStringLiteral("4"));
    form.Edit14->setFocus();
    QTest::keyClick(form.Edit14, Qt::Key_Return);
    EXPECT_EQ(View.x2, 4.0);
    EXPECT_EQ(form.Label2->text(), QStringLiteral("0"));
    EXPECT_EQ(PixelsOf(Shown(), Blue), Square());
    EXPECT_FALSE(PixelsOf(Shown(), Black).empty());  // the caption
    EXPECT_TRUE(errors.isEmpty());

    // Guarded as the menu's Reset: a bound that does not parse goes to the error box.
    form.Edit16->setText(QStringLiteral("y"));
    QTest::keyClick(form.Edit16, Qt::Key_Enter);
    EXPECT_EQ(errors, QStringList{QStringLiteral("'y' is not a valid floating point value.")});
}

// However many steps, the counter shows every digit inside the window, right of the picture:
// at its own font as far as the column allows, then smaller.
TEST_F(Window, CounterIsNeverClipped) {
    // The counter may use x from 504 to 556, 53 pixels in all; 557 is the first column beyond it.
    const QRect column(504, 0, 557 - 504, 60);
    int lastPixels = 19;
    for (const std::int32_t count : {1, 99, 100, 999, 1000, 9999, 10000, 123456, 99999999, 2147483647}) {
        // Setting the count one short lets a real step produce the wanted number. The last value
        // is the largest a signed 32-bit integer holds, reached from 2147483646 without overflow.
        StepCount = count - 1;
        Click(form.BitBtn11);
        const QString text = QString::number(count);
        ASSERT_EQ(form.Label2->text(), text);
        const QRect shown = form.Label2->geometry();
        const QFont font = form.Label2->font();
        EXPECT_TRUE(font.bold());
        EXPECT_GE(shown.width(), QFontMetrics(font).horizontalAdvance(text)) << count;
        EXPECT_TRUE(QRect(504, 16, 557 - 504, 40).contains(shown)) << count << " at " << shown.x() << "+" << shown.width();
        // The label stays at 520 while it fits and otherwise slides left to end at 557. A width of
        // 30 keeps it at 520, a width of 45 moves it to 512, and the full 53 puts it at 504.
        EXPECT_EQ(shown.x(), std::min(520, 557 - shown.width())) << count;
        // The largest font that fits: one pixel more would overflow the column.
        QFont larger = font;
        larger.setPixelSize(font.pixelSize() + 1);
        if (font.pixelSize() < 19) {
            EXPECT_GT(QFontMetrics(larger).horizontalAdvance(text), column.width()) << count;
        }
        // The counts ascend, so the font may stay the same or shrink from one to the next, but not
        // grow back.
        EXPECT_LE(font.pixelSize(), lastPixels);
        lastPixels = font.pixelSize();
        if (count <= 999) {
            EXPECT_EQ(font.pixelSize(), 19) << count;
        }
        // Its red ink is all inside the window's client area.
        const QImage client = form.centralWidget()->grab().toImage();
        const auto red = PixelsOf(client.copy(column), Red);
        EXPECT_FALSE(red.empty()) << count;
        // Compares the amount of red in the column with that in the full width. Sizes are compared
        // rather than sets, because copy() renumbers pixels from the corner of the area copied.
        const auto redAll = PixelsOf(client.copy(0, 0, client.width(), 60), Red);
        EXPECT_EQ(red.size(), redAll.size()) << count;
    }
    // Makes sure the list of counts really reached the shrinking case; otherwise the check for the
    // largest font would have been skipped throughout.
    EXPECT_LT(lastPixels, 19);
}

TEST_F(Window, IconInBothSizes) {
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST_F(Window, ViewFieldThatDoesNotParseStopsTheResetThere) {
    Click(form.BitBtn11);
    Click(form.BitBtn11);
    const QImage before = Shown().copy();
    const auto set = ShownCells(CurrentGrid);
    // The fields are read in order, x1, x2, y1, y2. The 5 in Edit15 is valid but comes after the
    // failing field, so y1 must keep its 0.
    form.Edit13->setText(QStringLiteral("1"));
    form.Edit14->setText(QStringLiteral("abc"));
    form.Edit15->setText(QStringLiteral("5"));
    Click(form.BitBtn1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("'abc' is not a valid floating point value.")});
    EXPECT_EQ(View.x1, 1.0);  // read before the field that failed
    EXPECT_EQ(View.x2, 2.0);
    EXPECT_EQ(View.y1, 0.0);
    // The counter is zeroed before the fields are read, so it shows 0 while the picture and the
    // set still belong to step 2.
    EXPECT_EQ(form.Label2->text(), QStringLiteral("0"));
    EXPECT_EQ(StepCount, 0);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(ShownCells(CurrentGrid), set);
}

TEST_F(Window, EmptyViewFieldNamesAnEmptyText) {
    // An empty bound is reported as an error, not read as zero.
    form.Edit16->setText(QString());
    Choose(form.Reset1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("'' is not a valid floating point value.")});
}

TEST_F(Window, DegenerateViewFailsAtTheNextStep) {
    // Equal bounds parse correctly, so the reset accepts them. The zero width matters only when a
    // step has to scale by it.
    form.Edit13->setText(QStringLiteral("1"));
    form.Edit14->setText(QStringLiteral("1"));
    Click(form.BitBtn1);
    ASSERT_TRUE(errors.isEmpty());
    const QImage afterReset = Shown().copy();

    Choose(form.Disegna2);  // draws over: nothing is plotted
    EXPECT_EQ(errors, QStringList{QStringLiteral("Floating point division by zero.")});
    // The counter goes up before the step fails, while the set keeps its previous contents.
    EXPECT_EQ(form.Label2->text(), QStringLiteral("1"));
    EXPECT_EQ(Shown(), afterReset);
    EXPECT_EQ(ShownCells(CurrentGrid), Square());

    Click(form.BitBtn11);  // clears first, then fails
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.back(), QStringLiteral("Floating point division by zero."));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("2"));
    EXPECT_EQ(PixelsOf(Shown(), White).size(), 501u * 501u);
}

TEST_F(Window, SaveWritesThePictureUnderTheChosenName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("passo1.bmp"));
    Click(form.BitBtn11);
    EXPECT_EQ(form.SavePictureDialog1->windowTitle(), QStringLiteral("Salva l'immagine"));
    EXPECT_EQ(form.SavePictureDialog1->nameFilters(), QStringList{QStringLiteral("Bitmaps (*.bmp)")});
    EXPECT_EQ(form.SavePictureDialog1->defaultSuffix(), QStringLiteral("bmp"));
    EXPECT_FALSE(form.SavePictureDialog1->testOption(QFileDialog::DontConfirmOverwrite));
    WhenModalOpens([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->selectedFiles().value(0).section('/', -1), QStringLiteral("immagine.bmp"));
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    Choose(form.Salvaimmagine1);
    EXPECT_TRUE(errors.isEmpty());
    QImage saved(path, "BMP");
    ASSERT_FALSE(saved.isNull());
    // The loaded bitmap may have another pixel format, and QImage takes the format into account
    // when comparing, so it is converted first.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), Shown());

    // The next save offers the name chosen last; cancelling writes nothing.
    WhenModalOpens([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->selectedFiles().value(0), path);
        dialog->reject();
    });
    Choose(form.Salvaimmagine1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Window, SaveThatCannotCreateTheFileSaysSo) {
    WhenModalOpens([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The parent folder does not exist, so the file cannot be created whatever its name.
        dialog->selectFile(QStringLiteral("/nonexistent-folder/immagine.bmp"));
        static_cast<QDialog*>(dialog)->accept();
    });
    Choose(form.Salvaimmagine1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot create file /"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("/nonexistent-folder/immagine.bmp."))) << errors[0].toStdString();
}

// A pipe chosen in the save dialog kept the window waiting for a reader.
TEST_F(Window, SaveOntoAPipeIsRefusedAtOnce) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("immagine.bmp"));
    // Opening a pipe for writing normally blocks until someone opens it for reading, which would
    // hang the window and the test with it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    WhenModalOpens([fifo](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(fifo);
        static_cast<QDialog*>(dialog)->done(QDialog::Accepted);  // past the question about replacing the file
    });
    // The guard has to be in place before the save starts. Stop() then tells whether the save had
    // been waiting on the pipe.
    PipeGuard guard(QFile::encodeName(fifo).toStdString());
    Choose(form.Salvaimmagine1);
    EXPECT_FALSE(guard.Stop()) << "the save waited on the pipe";
    EXPECT_EQ(errors, QStringList{fifo + QStringLiteral(": non è un file ordinario; le immagini si salvano solo in un "
                                                        "file ordinario.")});
}

TEST_F(Window, ExitAndTheDoorButtonCloseTheWindow) {
    Choose(form.Esci1);
    EXPECT_FALSE(form.isVisible());
    // Closing only hides the form, so it can be shown again to try the button as well.
    form.show();
    Click(form.BitBtn2);
    EXPECT_FALSE(form.isVisible());
}

TEST(ErrorBox, ShowsTheTitleAndTheMessageWithItsFullStop) {
    // With no presenter installed, Guarded shows a real message box instead of handing the text to
    // a test's list.
    SetErrorPresenter(nullptr);
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The timer is set before the box exists and fires inside the box's own event loop. Without it
    // the box would wait for a user and Guarded would not return. The captured locals outlive the
    // call, so taking them by reference is sound.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        EXPECT_EQ(box->buttons().size(), 1);
        box->accept();
    });
    // The exception stops at Guarded, which takes its text and adds the full stop: the message
    // thrown here has none.
    Guarded([] { throw std::runtime_error("Floating point overflow"); });
    EXPECT_EQ(caption, QStringLiteral("Tavrel - generatore di frattali"));
    EXPECT_EQ(text, QStringLiteral("Floating point overflow."));
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
