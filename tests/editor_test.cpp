// The graphical editor of the maps, driven with mouse events as the user drags.
#include "Principale2.h"
#include "coefficienti.h"
#include "commands.h"
#include "editor.h"
#include "editordrawing.h"
#include "figure.h"
#include "figuresession.h"
#include "figuretools.h"
#include "ifsentries.h"
#include "formlook.h"
#include "mapgeometry.h"
#include "maphandles.h"
#include "maptable.h"
#include "numbertext.h"
#include "planeview.h"
#include "qt_helpers.h"
#include "typedmap.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

namespace {

// Italian numbers: the dialog's fields read "0,5".
class Editor : public ProgramWindowsTest {
protected:
    Editor() : ProgramWindowsTest("it_IT.UTF-8") {}
    void SetUp() override {
        form.show();
        form.Editorgrafico1->trigger();
        editor = form.findChild<TEditor*>();
        ASSERT_NE(editor, nullptr);
        // At 1:1 whatever the screen's size: the drawing's pixels are the picture's.
        editor->resize(editor->sizeHint());
        QApplication::processEvents();
        QObject::connect(editor->Drawing, &ChaosView::frameShown, editor, [this] { ++frames; });
    }
    // Waits for the drawing's next picture, or for the finished one.
    const ChaosFrame& NextFrame(bool finished) {
        const std::uint64_t seen = frames;
        EXPECT_TRUE(QTest::qWaitFor([&] { return frames > seen && (!finished || editor->Drawing->Frame().finished); }, 120000));
        return editor->Drawing->Frame();
    }
    FigureSession& Session() { return *form.Session; }
    QUndoStack& Steps() { return *form.Session->UndoStack(); }

    // The widget point of a world point: the picture's pixel that shows it (column c shows
    // cx + (c - (W - 1) / 2) pixel), at the centre of that pixel on screen. At the main view of
    // [0, 2] x [0, 2], 1:1, that is 250 pixels to the unit, world y upwards.
    QPointF At(double x, double y) const {
        const PlaneView view = editor->Drawing->View();
        const double w = editor->Drawing->width(), h = editor->Drawing->height();
        return {(x - view.cx) / view.pixel + (w - 1) / 2 + 0.5, (view.cy - y) / view.pixel + (h - 1) / 2 + 0.5};
    }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, editor->Drawing->mapToGlobal(at), button, held, modifiers);
        QApplication::sendEvent(editor->Drawing, &event);
    }
    // Press, a few moves on the way, release; events are processed after each move.
    void Drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
        for (int i = 1; i <= 4; ++i) {
            Send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, modifiers);
            QApplication::processEvents();
        }
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, modifiers);
        QApplication::processEvents();
    }
    static bool Same(const TAffineMap& one, const TAffineMap& other) {
        return one.a == other.a && one.b == other.b && one.c == other.c && one.d == other.d && one.e == other.e &&
               one.f == other.f;
    }
    QStringList Fields() const {
        QStringList texts;
        for (const QLineEdit* edit : coefficients.Edits) texts << edit->text();
        return texts;
    }
    // What the fields show for the maps in force: the shortest texts that read back the same.
    static QStringList ShortestFields() {
        QStringList texts;
        for (int index = 0; index < 18; ++index) {
            const double typed = TypedValue(Maps[index / 6], index % 6);
            texts << (typed == 0 ? QStringLiteral("0") : QString::fromStdString(ShortestText(typed)));
        }
        return texts;
    }

    // The settled figure of the maps and view in force, drawn apart; its steps in `steps`.
    static QImage Settled(int* steps = nullptr) {
        Picture reference;
        const TViewWindow view = View;
        const auto plot = PlotNewSet;
        const auto count = ShowStepCount;
        PlotNewSet = [&reference](const TPointGrid& grid) { reference.PlotGrid(grid); };
        ShowStepCount = nullptr;
        const int taken = commands::ShowFigure(reference, false, [&view] { View = view; });
        PlotNewSet = plot;
        ShowStepCount = count;
        if (steps) *steps = taken;
        return reference.Image();
    }
    // A click that drags nothing.
    void Click(QPointF at) {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
        QApplication::processEvents();
    }
    // Types `text` into a cell of the table as the user does, ended with `key`.
    void TypeInCell(int row, int column, const QString& text, Qt::Key key = Qt::Key_Return) {
        MapTable* table = editor->Table;
        table->setCurrentCell(row, column);
        table->editItem(table->item(row, column));
        // An editor closed before is hidden until it is deleted.
        QLineEdit* edit = nullptr;
        for (QLineEdit* open : table->viewport()->findChildren<QLineEdit*>())
            if (open->isVisible()) edit = open;
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, key);
        QApplication::processEvents();
    }
    QStringList Row(int row) const {
        QStringList texts;
        for (int column = 0; column < editor->Table->columnCount(); ++column) texts << editor->Table->item(row, column)->text();
        return texts;
    }

    void ExampleItemTrigger(const char* name) {
        auto* item = form.Esempi1->findChild<QAction*>(QStringLiteral("Esempio_") + QLatin1String(name));
        ASSERT_NE(item, nullptr);
        item->trigger();
        QApplication::processEvents();
    }

    TEditor* editor = nullptr;
    std::uint64_t frames = 0;
};

TEST_F(Editor, OpensFromTheMenuOnceAndStaysBesideTheWindow) {
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editor delle trasformazioni"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isWindow());
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(editor->parentWidget(), &form);
    EXPECT_LT(editor->minimumWidth(), editor->maximumWidth());
    // Ctrl, not Alt, which window managers take for moving windows.
    EXPECT_TRUE(editor->Help->text().contains(QStringLiteral("con Ctrl la posizione non si aggancia alla griglia")));
    editor->hide();
    form.Editorgrafico1->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(form.findChildren<TEditor*>().size(), 1);
    EXPECT_TRUE(form.Editorgrafico1->isEnabled());
}

// The drawing is the figure drawn by the random algorithm at the main view, placed and enlarged
// as the main window's picture was (by design no longer a copy of that picture: at start-up it
// shows the figure while the main window is blank); the maps are drawn over it on screen only,
// never into the picture that is saved.
TEST_F(Editor, ShowsTheRandomAlgorithmsFigureAtTheMainViewWithTheMapsOverIt) {
    // The drawing takes what the window grows by: 501 more pixels make it 2:1.
    editor->resize(editor->sizeHint() + QSize(501, 501));
    QApplication::processEvents();
    ASSERT_EQ(editor->Drawing->Scale(), 2);
    EXPECT_DOUBLE_EQ(editor->Drawing->View().pixel, 2.0 / 1000);
    NextFrame(true);
    const QImage shown = editor->Drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage settled = Settled();
    const PlaneView view = editor->Drawing->View();
    const int w = editor->Drawing->width(), h = editor->Drawing->height();
    // Inside T2, far from every outline (cells 420 to 490 of the grid): the points' blue on white,
    // each lit pixel within a cell of the settled grid figure.
    int lit = 0, near = 0, other = 0;
    const QPointF from = At(1.68, 0.32), to = At(1.96, 0.04);
    for (int y = static_cast<int>(from.y()); y < static_cast<int>(to.y()); ++y)
        for (int x = static_cast<int>(from.x()); x < static_cast<int>(to.x()); ++x) {
            const QRgb colour = shown.pixel(x, y) & 0xFFFFFF;
            other += colour != 0xFFFFFF && colour != 0x0000FF;
            if (colour != 0x0000FF) continue;
            ++lit;
            const WorldPoint world = PointAt(view, w, h, x, y);
            const long i = std::lround(world.x * 250), j = 500 - std::lround(world.y * 250);
            bool found = false;
            for (long dj = -1; dj <= 1 && !found; ++dj)
                for (long di = -1; di <= 1 && !found; ++di)
                    found = (settled.pixel(static_cast<int>(i + di), static_cast<int>(j + dj)) & 0xFFFFFF) == 0x0000FF;
            near += found;
        }
    EXPECT_GT(lit, 1000);
    EXPECT_GE(near, lit - lit / 100) << lit;
    EXPECT_EQ(other, 0);
    const QImage& picture = form.ShownPicture().Image();
    for (int k = 0; k < 3; ++k) {
        const QRgb color = MapHandles::MapColor(k).rgb();
        EXPECT_GT(PixelsOf(shown, color).size(), 100u) << "T" << k + 1;
        EXPECT_TRUE(PixelsOf(picture, color).empty()) << "T" << k + 1;
    }
}

struct DragCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    double e2, f2;
};

class EditorDrag : public Editor, public testing::WithParamInterface<DragCase> {};

// 13 pixels right and 7 up at 1:1 are 0.052 and 0.028 of the world: snapped to 1/100 of the view
// (0.02), 3 and 1 steps; with Ctrl (or Alt), the distance itself.
TEST_P(EditorDrag, InsideT2MovesItAndNothingElse) {
    const auto& [name, modifiers, e2, f2] = GetParam();
    ASSERT_EQ(editor->Drawing->Scale(), 1);
    const TAffineMap t1 = Maps[0], t2 = Maps[1], t3 = Maps[2];
    Drag(At(1.5, 0.5), At(1.5, 0.5) + QPointF(13, -7), modifiers);

    EXPECT_NEAR(Maps[1].e, e2, 1e-12);
    EXPECT_NEAR(Maps[1].f, f2, 1e-12);
    TAffineMap linear = Maps[1];
    linear.e = t2.e;
    linear.f = t2.f;
    EXPECT_TRUE(Same(linear, t2));
    EXPECT_TRUE(Same(Maps[0], t1));
    EXPECT_TRUE(Same(Maps[2], t3));
    EXPECT_EQ(Fields(), ShortestFields());
    EXPECT_TRUE(errors.isEmpty());

    // The window shows the settled figure of the new maps, and counts its steps.
    const QImage seen = form.ShownPicture().Image().copy();
    const QString counter = form.Label2->text();
    int steps = 0;
    EXPECT_TRUE(seen == Settled(&steps));
    EXPECT_GT(PixelsOf(seen, qRgb(0, 0, 255)).size(), 1000u);
    EXPECT_EQ(counter, QString::number(steps));

    // One drag, one step to undo.
    ASSERT_EQ(Steps().count(), 1);
    EXPECT_EQ(Steps().undoText(), QStringLiteral("trascinamento di T2"));
    Steps().undo();
    EXPECT_TRUE(Same(Maps[1], t2));
    EXPECT_EQ(Fields(), ShortestFields());
    EXPECT_EQ(coefficients.Edits[10]->text(), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Modifiers, EditorDrag,
                         testing::Values(DragCase{"Snapped", Qt::NoModifier, 1.06, 0.02},
                                         DragCase{"CtrlFree", Qt::ControlModifier, 1.052, 0.028},
                                         DragCase{"AltFree", Qt::AltModifier, 1.052, 0.028}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(Editor, SnappedDragGivesShortFields) {
    Drag(At(1.5, 0.5), At(1.5, 0.5) + QPointF(13, -7));
    EXPECT_EQ(coefficients.Edits[10]->text(), QStringLiteral("1,06"));
    EXPECT_EQ(coefficients.Edits[11]->text(), QStringLiteral("0,02"));
}

// T2's handle at the image of (x2, y1), (2, 0), taken to (1.9, 0): a2 alone changes. (At the
// start-up the other handles are shared by two maps, and the map drawn last takes them.)
TEST_F(Editor, HandleMovesItsCornerAlone) {
    Drag(At(2, 0), At(1.9, 0) + QPointF(1, 1));
    EXPECT_TRUE(Same(Maps[1], {0.45, 0, 0, 0.5, 1, 0}));
    EXPECT_EQ(coefficients.Edits[6]->text(), QStringLiteral("0,45"));
    // T3's handle at the image of (x1, y2), (0, 2), taken to (0.2, 2): a shear, typed b = -0.1.
    Drag(At(0, 2), At(0.2, 2));
    EXPECT_TRUE(Same(Maps[2], {0.5, 0.1, 0, 0.5, 0, 1}));
    EXPECT_EQ(coefficients.Edits[13]->text(), QStringLiteral("-0,1"));
    EXPECT_EQ(Steps().count(), 2);
}

// With Shift, T3's handle at (1, 1) taken a quarter turn about the centre (0.5, 1.5), to (1, 2):
// the whole parallelogram turns.
TEST_F(Editor, ShiftHandleTurnsAboutTheCentre) {
    Drag(At(1, 1), At(1, 2), Qt::ShiftModifier);
    EXPECT_TRUE(Same(Maps[2], {0, -0.5, 0.5, 0, 1, 1})) << Maps[2].a << ' ' << Maps[2].b << ' ' << Maps[2].c << ' '
                                                        << Maps[2].d << ' ' << Maps[2].e << ' ' << Maps[2].f;
    const QStringList t3 = Fields().mid(12);
    EXPECT_EQ(t3, (QStringList{"0", "0,5", "0,5", "0", "1", "1"}));
    EXPECT_EQ(editor->Factors[2]->text(), QStringLiteral("0,50"));
}

// At start-up the main picture is blank; the box-counting dimension is that of the settled
// figure of the maps in force all the same.
TEST_F(Editor, FactorsAndDimensionsOfTheStartupFigure) {
    ASSERT_EQ(PixelsOf(form.ShownPicture().Image(), qRgb(0, 0, 255)).size(), 0u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(editor->Factors[k]->text(), QStringLiteral("0,50"));
        EXPECT_FALSE(editor->NotContractive[k]->isVisible());
    }
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: 1,58"));
    EXPECT_EQ(editor->BoxDimension->text(), QStringLiteral("Dimensione box-counting: 1,55"));
}

// New maps give the dimension of their settled figure, as the window then shows it; the
// window's own steps afterwards do not change it.
TEST_F(Editor, BoxCountingFollowsTheMapsNotThePicture) {
    FigureSettings settings = Session().Settings();
    settings.maps[2] = {0.5, 0, 0, 0.5, 0.5, 1};
    Session().Apply(settings);
    QApplication::processEvents();
    const auto shown = BoxCountingDimension(CurrentGrid, GridWidth, GridHeight);
    ASSERT_TRUE(shown.has_value());
    char expected[32];
    std::snprintf(expected, sizeof expected, "%.2f", *shown);
    QString text = QString::fromLatin1(expected).replace(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(editor->BoxDimension->text(), QStringLiteral("Dimensione box-counting: ") + text);
    form.BitBtn1->click();  // the square alone in the window
    QApplication::processEvents();
    EXPECT_EQ(editor->BoxDimension->text(), QStringLiteral("Dimensione box-counting: ") + text);
}

// The original commands reach the editor through the session too: OK in the coefficients dialog,
// and a view applied with Enter, whose new frame the handles then use.
TEST_F(Editor, FollowsTheCoefficientsDialogAndAnAppliedView) {
    coefficients.Edits[0]->setText(QStringLiteral("0,8"));  // a1
    coefficients.OKBtn->click();
    QApplication::processEvents();
    EXPECT_EQ(editor->Factors[0]->text(), QStringLiteral("0,80"));
    EXPECT_NE(editor->BoxDimension->text(), QStringLiteral("Dimensione box-counting: 1,55"));

    form.Edit14->setText(QStringLiteral("4"));
    form.Edit16->setText(QStringLiteral("4"));
    QTest::keyClick(form.Edit16, Qt::Key_Return);
    // The editor shows the new view: [0, 4] at 125 pixels to the unit. T2's inside holds
    // (1.5, 0.5); 12 pixels right are 0,096, snapped to 1/100 of the view (0,04): 0,08.
    EXPECT_DOUBLE_EQ(editor->Drawing->View().pixel, 4.0 / 500);
    const QPointF from = At(1.5, 0.5);
    Drag(from, from + QPointF(12, 0));
    EXPECT_NEAR(Maps[1].e, 1.08, 1e-12);
    EXPECT_EQ(Steps().undoText(), QStringLiteral("trascinamento di T2"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(Editor, NonContractiveMapIsFlaggedAndStretchedMapsGiveAnEstimate) {
    FigureSettings settings = Session().Settings();
    settings.maps[1] = {1.2, 0, 0, 0.3, 0, 0};
    Session().Apply(settings);
    EXPECT_EQ(editor->Factors[1]->text(), QStringLiteral("1,20"));
    EXPECT_TRUE(editor->NotContractive[1]->isVisible());
    EXPECT_EQ(editor->NotContractive[1]->text(), QStringLiteral("non contrattiva"));
    EXPECT_FALSE(editor->NotContractive[0]->isVisible());
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: non definita"));

    // A factor of exactly 1 is not contractive either.
    settings.maps[1] = {1, 0, 0, 0.5, 0, 0};
    Session().Apply(settings);
    EXPECT_EQ(editor->Factors[1]->text(), QStringLiteral("1,00"));
    EXPECT_TRUE(editor->NotContractive[1]->isVisible());

    settings.maps[1] = {0.5, 0, 0, 0.25, 1, 0};
    Session().Apply(settings);
    EXPECT_FALSE(editor->NotContractive[1]->isVisible());
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: 1,58 (stima)"));
}

// A failed recompute shows the error box once and ends the drag; the maps keep the last position.
// (The main window's figure is shown again once the mouse rests: the error comes then.)
TEST_F(Editor, ErrorWhileDraggingEndsTheDrag) {
    // T1 sends the square's cells beyond the largest double: every showing overflows.
    FigureSettings settings = Session().Settings();
    settings.maps[0] = {1E308, 0, 0, 1, 1E308, 0};
    Session().Run([&] { Session().Apply(settings); });
    ASSERT_EQ(errors.size(), 1);
    errors.clear();
    const QPointF from = At(1.5, 0.5);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
    Send(QEvent::MouseMove, from + QPointF(13, -7), Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !errors.isEmpty(); }, 10000));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Floating point overflow.")});
    EXPECT_FALSE(editor->Handles->Dragging());
    Send(QEvent::MouseMove, from + QPointF(60, 0), Qt::NoButton, Qt::NoModifier);
    Send(QEvent::MouseButtonRelease, from + QPointF(60, 0), Qt::LeftButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(Maps[1].e, 1.06);
    EXPECT_EQ(Maps[1].f, 0.02);
    EXPECT_EQ(coefficients.Edits[10]->text(), QStringLiteral("1,06"));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(Steps().count(), 1);
}

// Moves that come while the mouse does not rest are drawn in the editor at once, and shown in
// the main window once it rests: one recompute, at the last one. (By design: until the editor drew
// its own picture, the main window's came as soon as the queue was empty.)
TEST_F(Editor, MovesQueuedTogetherGiveOneRecompute) {
    int resets = 0;
    const auto count = ShowStepCount;
    ShowStepCount = [&resets, count](std::int32_t steps) {
        resets += steps == 0;
        count(steps);
    };
    const QPointF from = At(1.5, 0.5);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
    for (int i = 1; i <= 5; ++i) Send(QEvent::MouseMove, from + QPointF(10 * i, 0), Qt::NoButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(editor->Drawing->JobFor(editor->Drawing->size()).maps[1].e, 1.2);
    EXPECT_TRUE(QTest::qWaitFor([&resets] { return resets > 0; }, 10000));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Maps[1].e, 1.2);
    Send(QEvent::MouseButtonRelease, from + QPointF(50, 0), Qt::LeftButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(resets, 1);
    ShowStepCount = count;
}

// A bound typed in the main window and not applied changes nothing until Enter: the drag works
// in the view in force, the typing stays, and applying it later is a step of its own.
TEST_F(Editor, ViewTypedButNotAppliedLeavesTheDragAlone) {
    form.Edit14->setText(QStringLiteral("3"));
    Drag(At(1.5, 0.5), At(1.5, 0.5) + QPointF(20, 0));
    EXPECT_NEAR(Maps[1].e, 1.08, 1e-12);  // 20 pixels of a view 2 wide: 0,08
    EXPECT_EQ(Maps[1].f, 0.0);
    EXPECT_EQ(coefficients.Edits[10]->text(), QStringLiteral("1,08"));
    EXPECT_EQ(View.x2, 2.0);
    EXPECT_EQ(Session().Settings().view.x2, 2.0);
    EXPECT_EQ(form.Edit14->text(), QStringLiteral("3"));
    ASSERT_EQ(Steps().count(), 1);

    QTest::keyClick(form.Edit14, Qt::Key_Return);
    EXPECT_EQ(View.x2, 3.0);
    EXPECT_EQ(Session().Settings().view.x2, 3.0);
    ASSERT_EQ(Steps().count(), 2);
    EXPECT_EQ(Steps().undoText(), QStringLiteral("vista"));
    EXPECT_EQ(form.Edit14->text(), QStringLiteral("3"));
    EXPECT_NEAR(Maps[1].e, 1.08, 1e-12);

    form.Annulla1->trigger();  // the view alone goes back
    EXPECT_EQ(Session().Settings().view.x2, 2.0);
    EXPECT_EQ(form.Edit14->text(), QStringLiteral("2"));
    EXPECT_NEAR(Maps[1].e, 1.08, 1e-12);
    form.Annulla1->trigger();  // then the drag
    EXPECT_EQ(Maps[1].e, 1.0);
    EXPECT_EQ(form.Edit14->text(), QStringLiteral("2"));
    EXPECT_TRUE(errors.isEmpty());
}

struct FreeCase {
    const char* name;
    TViewWindow view;
    QPointF from;     // world point
    QPointF by;       // pixels at 1:1
    int field;        // the coefficient field that changes
    const char* text; // what it then shows
};

class EditorFree : public Editor, public testing::WithParamInterface<FreeCase> {};

// With Ctrl a position is not snapped, and rounds to the shortest decimal on the same pixel of
// the drawing: the fields stay short enough to read whole.
TEST_P(EditorFree, PositionsRoundToTheShortestDecimalOnTheirPixel) {
    const FreeCase& c = GetParam();
    FigureSettings settings = Session().Settings();
    settings.view = c.view;
    Session().Change(QStringLiteral("vista"), settings);
    ASSERT_EQ(editor->Drawing->Scale(), 1);
    const double perPixel = (c.view.x2 - c.view.x1) / 500;
    ASSERT_DOUBLE_EQ(editor->Drawing->View().pixel, perPixel);
    auto at = [&](QPointF world) { return At(world.x(), world.y()); };
    Drag(at(c.from), at(c.from) + c.by, Qt::ControlModifier);
    const QString shown = coefficients.Edits[c.field]->text();
    EXPECT_EQ(shown, QString::fromUtf8(c.text));
    // Within half a pixel of where the mouse put it.
    const double held = TypedValue(Maps[c.field / 6], c.field % 6);
    const double exact = TypedValue(settings.maps[static_cast<std::size_t>(c.field / 6)], c.field % 6) +
                         (c.field % 6 == 4 ? c.by.x() : -c.by.y()) * perPixel;
    if (c.field % 6 >= 4) {
        EXPECT_LT(std::abs(held - exact), perPixel / 2);
    }
    EXPECT_TRUE(errors.isEmpty());
}

// T2 inside at (1.5, 0.5) of [0, 2] or (2.25, 0.75) of [0, 3]; T2's handle (2.5, 0) of [0, 3]
// taken to 2,434: a2 = 1,434 / 3.
INSTANTIATE_TEST_SUITE_P(
    Views, EditorFree,
    testing::Values(FreeCase{"MoveThirteen", {0, 2, 0, 2}, {1.5, 0.5}, {13, -7}, 10, "1,052"},
                    FreeCase{"MoveInThirds", {0, 3, 0, 3}, {2.25, 0.75}, {7, 0}, 10, "1,04"},
                    FreeCase{"MoveUpInThirds", {0, 3, 0, 3}, {2.25, 0.75}, {0, -11}, 11, "0,066"},
                    FreeCase{"HandleInThirds", {0, 3, 0, 3}, {2.5, 0}, {-11, 0}, 6, "0,478"}),
    [](const testing::TestParamInfo<FreeCase>& info) { return info.param.name; });

// The names T1, T2, T3 have a light halo, readable over a dense figure.
TEST_F(Editor, MapNamesHaveALightHalo) {
    ExampleItemTrigger("felce");
    const QImage shown = editor->Drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(PixelsOf(shown, MapHandles::HaloColor.rgb()).size(), 30u);
}

TEST_F(Editor, FitsA640By480ScreenWithTheWholePictureShown) {
    EXPECT_LE(editor->minimumSizeHint().width(), 640);
    EXPECT_LE(editor->minimumSizeHint().height(), 480);
    editor->resize(640, 480);
    QApplication::processEvents();
    EXPECT_EQ(editor->size(), QSize(640, 480));
    const double scale = editor->Drawing->Scale();
    EXPECT_LT(scale, 1);
    // The main view's corners, (0, 0) and (2, 2), within the drawing.
    const QRectF drawing(QPointF(0, 0), QSizeF(editor->Drawing->size()));
    EXPECT_TRUE(drawing.contains(At(0, 0)));
    EXPECT_TRUE(drawing.contains(At(2, 2)));
    EXPECT_NEAR(At(2, 0).x() - At(0, 0).x(), 500 * scale, 1e-9);
    // The handles follow the shrunk picture: a drag still moves T2 by its distance.
    const QPointF from = At(1.5, 0.5);
    Drag(from, from + QPointF(25 * scale, 0) * 2, Qt::NoModifier);
    EXPECT_NEAR(Maps[1].e, 1.2, 0.021);
}

struct PlaceCase {
    const char* name;
    QRect main, screen;
    QRect place;
};

class EditorPlace : public testing::TestWithParam<PlaceCase> {};

// Beside the main window where there is room, shrunk down to its minimum to fit, and on the
// screen whenever it fits there.
TEST_P(EditorPlace, OpensBesideTheMainWindowOnTheScreen) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlaceBeside(c.main, c.screen, {860, 640}, {620, 420}), c.place);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EditorPlace,
    testing::Values(PlaceCase{"RoomOnTheRight", {100, 100, 580, 560}, {0, 0, 1920, 1080}, {680, 100, 860, 640}},
                    PlaceCase{"ShrunkOnTheRight", {0, 0, 580, 560}, {0, 0, 1280, 1024}, {580, 0, 700, 640}},
                    PlaceCase{"RoomOnTheLeft", {1300, 50, 580, 560}, {0, 0, 1920, 1080}, {440, 50, 860, 640}},
                    PlaceCase{"PushedUpOntoTheScreen", {100, 600, 580, 560}, {0, 0, 1920, 1080}, {680, 440, 860, 640}},
                    PlaceCase{"NoRoomBesideStaysOnScreen", {233, 100, 580, 560}, {0, 0, 1024, 768}, {0, 100, 620, 640}},
                    PlaceCase{"SmallScreen", {0, 0, 580, 560}, {0, 0, 640, 480}, {20, 0, 620, 480}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

struct ClearCase {
    const char* name;
    QRect main;
    QList<QRect> clear;
    QRect place;
};

class EditorPlaceClear : public testing::TestWithParam<ClearCase> {};

// A 1920 x 1080 screen at a scale of 2 is 960 x 540 device-independent pixels: no room beside the
// main window. The editor covers its picture, not its fields and buttons (x 504 to 580 of it), nor
// the detailed view where the screen leaves room; where it cannot, it covers least of them.
TEST_P(EditorPlaceClear, KeepsTheFieldsAndTheOtherWindowsClear) {
    const ClearCase& c = GetParam();
    EXPECT_EQ(PlaceBeside(c.main, {0, 0, 960, 540}, {860, 640}, {634, 420}, c.clear), c.place);
}

INSTANTIATE_TEST_SUITE_P(
    ScaleTwo, EditorPlaceClear,
    testing::Values(ClearCase{"RoomBesideIsKept", {0, 0, 300, 300}, {{204, 56, 76, 200}}, {300, 0, 660, 540}},
                    ClearCase{"OverThePictureNotTheFields", {190, 0, 580, 540}, {{694, 56, 76, 400}}, {0, 0, 694, 540}},
                    ClearCase{"BesideTheDetailedView", {380, 0, 580, 540}, {{884, 56, 76, 400}, {0, 0, 200, 540}},
                              {200, 0, 684, 540}}),
    [](const testing::TestParamInfo<ClearCase>& info) { return info.param.name; });

// The Figura shortcuts work while the editor has the focus.
TEST_F(Editor, ShortcutsWorkWithTheEditorFocused) {
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    editor->Drawing->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), editor);
    Drag(At(1.5, 0.5), At(1.5, 0.5) + QPointF(25, 0));
    ASSERT_NEAR(Maps[1].e, 1.1, 1e-12);
    QTest::keyClick(editor->Drawing, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Maps[1].e, 1.0);
    QTest::keyClick(editor->Drawing, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_NEAR(Maps[1].e, 1.1, 1e-12);
    QTest::keyClick(editor->Drawing, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(editor->Drawing, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_NEAR(Maps[1].e, 1.1, 1e-12);
    QTest::keyClick(editor->Drawing, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(Steps().undoText(), QStringLiteral("adatta la vista"));
    EXPECT_NE(form.Edit14->text(), QStringLiteral("2"));
    QString title;
    WhenModalOpens<QFileDialog>([&title](QFileDialog* dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    QTest::keyClick(editor->Drawing, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(title, QStringLiteral("Apri trasformazioni"));
    EXPECT_TRUE(errors.isEmpty());
}


struct MapsCase {
    const char* name;
    QPushButton* TEditor::*button;
    int selected;                 // chosen in the table first
    std::vector<double> weights;  // given before the click; none when empty
    MapList maps;                 // after the click
    std::vector<double> after;    // the weights given after it
    const char* caption;
    int selectedAfter;
};

class EditorMaps : public Editor, public testing::WithParamInterface<MapsCase> {};

// Each button is one step that changes the count: the maps, the window's count and picture, the
// table and the factors follow it there and back through undo and redo.
TEST_P(EditorMaps, ChangesTheCountInOneStepUndoneAndRedone) {
    const MapsCase& c = GetParam();
    if (!c.weights.empty()) {
        FigureSettings given = Session().Settings();
        given.weights = c.weights;
        Session().Adopt(given);
    }
    const FigureSettings before = Session().Settings();
    editor->Table->setCurrentCell(c.selected, 0);
    ASSERT_EQ(editor->Handles->Selected(), c.selected);
    (editor->*c.button)->click();
    QApplication::processEvents();

    auto expectCount = [&](const MapList& maps, const std::vector<double>& weights) {
        const auto count = static_cast<int>(maps.size());
        ASSERT_EQ(MapCount, count);
        for (int k = 0; k < count; ++k) EXPECT_TRUE(Same(Maps[k], maps[static_cast<std::size_t>(k)])) << "T" << k + 1;
        EXPECT_EQ(Session().Settings().weights, weights);
        EXPECT_TRUE(form.ShownPicture().Image() == Settled());
        EXPECT_EQ(editor->Table->rowCount(), count);
        ASSERT_GE(editor->Factors.size(), maps.size());
        for (std::size_t k = 0; k < editor->Factors.size(); ++k)
            EXPECT_EQ(editor->Factors[k]->isVisible(), k < maps.size()) << "T" << k + 1;
    };
    expectCount(c.maps, c.after);
    EXPECT_EQ(editor->Handles->Selected(), c.selectedAfter);
    EXPECT_EQ(editor->Table->currentRow(), c.selectedAfter);
    ASSERT_EQ(Steps().count(), 1);
    EXPECT_EQ(Steps().undoText(), QString::fromUtf8(c.caption));
    form.Annulla1->trigger();
    expectCount(before.maps, before.weights);
    form.Ripeti1->trigger();
    expectCount(c.maps, c.after);
    EXPECT_TRUE(errors.isEmpty());
}

// T2 of the start-up figure spans [1, 2] x [0, 1] of the view: halved about (1.5, 0.5).
constexpr TAffineMap StartT1{0.5, 0, 0, 0.5, 0, 0}, StartT2{0.5, 0, 0, 0.5, 1, 0}, StartT3{0.5, 0, 0, 0.5, 0, 1};
INSTANTIATE_TEST_SUITE_P(
    Buttons, EditorMaps,
    testing::Values(MapsCase{"AggiungiHalvesAboutTheCentre", &TEditor::Aggiungi, 1, {},
                             {StartT1, StartT2, StartT3, {0.25, 0, 0, 0.25, 1.25, 0.25}}, {}, "aggiungi T4", 3},
                    MapsCase{"AggiungiKeepsGivenWeights", &TEditor::Aggiungi, 2, {0.2, 0.3, 0.5},
                             {StartT1, StartT2, StartT3, {0.25, 0, 0, 0.25, 0.25, 1.25}}, {0.2, 0.3, 0.5, 0.5},
                             "aggiungi T4", 3},
                    MapsCase{"Duplica", &TEditor::Duplica, 0, {0.2, 0.3, 0.5}, {StartT1, StartT2, StartT3, StartT1},
                             {0.2, 0.3, 0.5, 0.2}, "duplica T1", 3},
                    MapsCase{"Elimina", &TEditor::Elimina, 1, {0.2, 0.3, 0.5}, {StartT1, StartT3}, {0.2, 0.5},
                             "elimina T2", 1},
                    MapsCase{"EliminaTheLast", &TEditor::Elimina, 2, {}, {StartT1, StartT2}, {}, "elimina T3", 1}),
    [](const testing::TestParamInfo<MapsCase>& info) { return info.param.name; });

// One map always stays, and a hundred at most.
TEST_F(Editor, ButtonsKeepTheCountBetweenOneAndAHundred) {
    FigureSettings settings = Session().Settings();
    settings.maps.assign(1, StartT2);
    Session().Change(QStringLiteral("prova"), settings);
    EXPECT_FALSE(editor->Elimina->isEnabled());
    EXPECT_TRUE(editor->Aggiungi->isEnabled());
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: 0,00"));
    settings.maps.assign(100, {0.1, 0, 0, 0.1, 0.5, 0.5});
    Session().Change(QStringLiteral("prova"), settings);
    EXPECT_FALSE(editor->Aggiungi->isEnabled());
    EXPECT_FALSE(editor->Duplica->isEnabled());
    EXPECT_TRUE(editor->Elimina->isEnabled());
    EXPECT_EQ(editor->Table->rowCount(), 100);
    EXPECT_EQ(editor->Factors[99]->text(), QStringLiteral("0,10"));
    // 100 maps of factor 1/10: D = 2.
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: 2,00"));
    EXPECT_EQ(editor->Handles->Selected(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

struct CellCase {
    const char* name;
    int row, column;
    const char* typed;
    double TAffineMap::*field;  // the coefficient that changes, or none for p
    double held;                // its new value as held, or the new weight
    const char* error;          // the error box's text, or none: the row is applied
};

class EditorTable : public Editor, public testing::WithParamInterface<CellCase> {};

// Enter applies the row as one step, b typed as the dialog types it; a bad number shows the box
// that the dialog shows and changes nothing, and the cell shows the map's value again, so that
// the next edit of the row is applied without the error coming back.
TEST_P(EditorTable, EnterAppliesTheRow) {
    const CellCase& c = GetParam();
    EXPECT_EQ(Row(1), (QStringList{"0,5", "0", "0", "0,5", "1", "0", "0,3333", "0,5"}));
    const FigureSettings before = Session().Settings();
    const QImage picture = form.ShownPicture().Image().copy();
    const QStringList row = Row(c.row);
    TypeInCell(c.row, c.column, QString::fromUtf8(c.typed));
    if (c.error) {
        EXPECT_EQ(errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(Session().Settings() == before);
        EXPECT_EQ(Steps().count(), 0);
        EXPECT_TRUE(form.ShownPicture().Image() == picture);
        EXPECT_EQ(Row(c.row), row);
        errors.clear();
        TypeInCell(c.row, 5, QStringLiteral("0,25"));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(Maps[c.row].f, 0.25);
        EXPECT_EQ(Steps().count(), 1);
        return;
    }
    EXPECT_EQ(editor->Table->item(c.row, c.column)->text(), QString::fromUtf8(c.typed));
    EXPECT_TRUE(errors.isEmpty());
    FigureSettings expected = before;
    if (c.field) {
        expected.maps[static_cast<std::size_t>(c.row)].*c.field = c.held;
    } else {
        expected.weights = {1.0 / 3, 1.0 / 3, 1.0 / 3};
        expected.weights[static_cast<std::size_t>(c.row)] = c.held;
    }
    EXPECT_TRUE(Session().Settings() == expected);
    EXPECT_TRUE(Same(Maps[c.row], expected.maps[static_cast<std::size_t>(c.row)]));
    EXPECT_EQ(Fields(), ShortestFields());
    EXPECT_TRUE(form.ShownPicture().Image() == Settled());
    ASSERT_EQ(Steps().count(), 1);
    EXPECT_EQ(Steps().undoText(), QStringLiteral("modifica di T%1").arg(c.row + 1));
    form.Annulla1->trigger();
    EXPECT_TRUE(Session().Settings() == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, EditorTable,
    testing::Values(CellCase{"MovesT2", 1, 4, "1,25", &TAffineMap::e, 1.25, nullptr},
                    CellCase{"TypedBIsHeldNegated", 2, 1, "0,25", &TAffineMap::b, -0.25, nullptr},
                    CellCase{"WeightGivesTheWeights", 0, 6, "0,5", nullptr, 0.5, nullptr},
                    CellCase{"FullStopIsNotTheSeparator", 1, 4, "1.25", nullptr, 0,
                             "'1.25' is not a valid floating point value."},
                    CellCase{"NotANumber", 2, 0, "x,5", nullptr, 0, "'x,5' is not a valid floating point value."},
                    CellCase{"NegativeWeight", 0, 6, "-0,1", nullptr, 0, "Il peso p deve essere un numero non negativo."}),
    [](const testing::TestParamInfo<CellCase>& info) { return info.param.name; });

// The p column shows the weights as a saved file holds them (the area rule in steps of 0,0001,
// at least 0,01), the whole text of every cell is its tooltip, and every column is in view at the
// editor's smallest width, widening as the window widens.
TEST_F(Editor, TheTableShowsEveryColumnAndTheWeightsAsSaved) {
    FigureSettings settings = Session().Settings();
    settings.maps[0] = {0.05, 0, 0, 0.1, 0, 0};
    Session().Run([&] { Session().Change(QStringLiteral("piccola"), settings); });
    const std::string saved = IfsEntryText("prova", settings.maps, settings.view);
    QStringList weights;
    for (std::size_t end = saved.find('\n'); end != std::string::npos; end = saved.find('\n', end + 1)) {
        const std::size_t start = saved.rfind('\n', end - 1) + 1;
        const std::string line = saved.substr(start, end - start);
        if (line.empty() || line.find_first_of("{};") != std::string::npos) continue;
        weights << QString::fromStdString(line.substr(line.rfind(' ') + 1)).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    ASSERT_EQ(weights.size(), 3);
    EXPECT_EQ(weights[0], QStringLiteral("0,0100"));
    for (int row = 0; row < 3; ++row) EXPECT_EQ(Row(row)[6], weights[row]) << row;
    // The p shown as it is, Enter in its row changes no weight.
    TypeInCell(0, 6, weights[0]);
    EXPECT_TRUE(Session().Settings().weights.empty());
    EXPECT_EQ(Steps().count(), 1);

    MapTable* table = editor->Table;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            EXPECT_EQ(table->item(row, column)->toolTip(), table->item(row, column)->text()) << row << ' ' << column;
    editor->resize(editor->minimumSizeHint());
    QApplication::processEvents();
    auto inView = [table] {
        const int last = table->columnCount() - 1;
        return table->columnViewportPosition(0) >= 0 &&
               table->columnViewportPosition(last) + table->columnWidth(last) <= table->viewport()->width();
    };
    EXPECT_TRUE(inView());
    const int narrow = table->columnWidth(0);
    editor->resize(editor->minimumSizeHint() + QSize(160, 0));
    QApplication::processEvents();
    EXPECT_TRUE(inView());
    EXPECT_GT(table->columnWidth(0), narrow);
}

// Snapped, a handle gives coefficients on the snap grid, the shortest decimals there, also in a
// view whose sides are no round numbers (d was 0,440727272727 in a view 2,75 high).
TEST_F(Editor, SnappedHandlesGiveShortCoefficientsInAnyView) {
    FigureSettings settings = Session().Settings();
    settings.view = {-0.1, 2.1, -0.1, 2.65};
    Session().Run([&] { Session().Change(QStringLiteral("vista"), settings); });
    ASSERT_TRUE(errors.isEmpty());
    // T2 selected, so that its handles are taken where another map lies too.
    Click(At(1.6, 0.3));
    ASSERT_EQ(editor->Handles->Selected(), 1);
    auto decimals = [](const QString& text) {
        const qsizetype comma = text.indexOf(QLatin1Char(','));
        return comma < 0 ? 0 : static_cast<int>(text.size() - comma - 1);
    };
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (int handle = 0; handle < 3; ++handle) {
            SCOPED_TRACE(handle);
            const CornerImages corners = ImagesOfCorners(Maps[1], settings.view);
            const WorldPoint corner = corners[static_cast<std::size_t>(handle)];
            const TAffineMap before = Maps[1];
            Drag(At(corner.x, corner.y), At(corner.x, corner.y) + QPointF(13, 7 + 3 * handle), modifiers);
            ASSERT_FALSE(Same(Maps[1], before));
            EXPECT_EQ(Steps().undoText(), QStringLiteral("trascinamento di T2"));
            const QStringList t2 = Fields().mid(6, 6);
            for (int field = 0; field < 4; ++field) EXPECT_LE(decimals(t2[field]), 2) << t2.join(' ').toStdString();
            for (int field = 4; field < 6; ++field) EXPECT_LE(decimals(t2[field]), 4) << t2.join(' ').toStdString();
        }
    }
    EXPECT_TRUE(errors.isEmpty());
}

// Escape during a drag puts the map back where the drag took it from, also after the main window
// showed the dragged map, and leaves no step to undo.
TEST_F(Editor, EscapeCancelsADrag) {
    const TAffineMap t2 = Maps[1];
    const QImage picture = form.ShownPicture().Image().copy();
    for (const bool rested : {false, true}) {
        SCOPED_TRACE(rested);
        const QPointF from = At(1.5, 0.5);
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
        Send(QEvent::MouseMove, from + QPointF(30, -20), Qt::NoButton, Qt::NoModifier);
        QApplication::processEvents();
        ASSERT_FALSE(Same(editor->Drawing->JobFor(editor->Drawing->size()).maps[1], t2));
        if (rested) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Same(Maps[1], t2); }, 10000));
        }
        QTest::keyClick(editor->Drawing, Qt::Key_Escape);
        EXPECT_FALSE(editor->Handles->Dragging());
        Send(QEvent::MouseMove, from + QPointF(60, 0), Qt::NoButton, Qt::NoModifier);
        Send(QEvent::MouseButtonRelease, from + QPointF(60, 0), Qt::LeftButton, Qt::NoModifier);
        QApplication::processEvents();
        EXPECT_TRUE(Same(Maps[1], t2));
        EXPECT_TRUE(Same(Session().Settings().maps[1], t2));
        EXPECT_TRUE(Same(editor->Handles->Maps()[1], t2));
        EXPECT_TRUE(Same(editor->Drawing->JobFor(editor->Drawing->size()).maps[1], t2));
        EXPECT_EQ(editor->Table->item(1, 4)->text(), QStringLiteral("1"));
        EXPECT_EQ(Steps().count(), 0);
        EXPECT_TRUE(errors.isEmpty());
    }
}

// Above 2 the copies of the figure overlap: no estimate of a dimension the plane cannot hold.
TEST_F(Editor, SimilarityDimensionAboveTwoSaysTheCopiesOverlap) {
    FigureSettings settings = Session().Settings();
    settings.maps.push_back({0.5, 0, 0, 0.5, 0.5, 0.5});
    settings.maps.push_back({0.5, 0, 0, 0.5, 0.25, 0.25});
    Session().Run([&] { Session().Change(QStringLiteral("cinque"), settings); });
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: \u2265 2 (le copie si sovrappongono)"));
    settings.maps.resize(3);
    Session().Run([&] { Session().Change(QStringLiteral("tre"), settings); });
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: 1,58"));
}

// Tab keeps the typing in its cell; Enter in another cell of the row applies both.
TEST_F(Editor, TypingWaitsForEnter) {
    TypeInCell(1, 4, QStringLiteral("1,5"), Qt::Key_Tab);
    EXPECT_EQ(Maps[1].e, 1.0);
    EXPECT_EQ(Steps().count(), 0);
    TypeInCell(1, 5, QStringLiteral("0,5"));
    EXPECT_TRUE(Same(Maps[1], {0.5, 0, 0, 0.5, 1.5, 0.5}));
    EXPECT_EQ(Steps().count(), 1);
}

// The start-up maps meet at (1, 1): T2's and T3's handles, T1's inside just left of and below it.
// A click takes T3, selected at start and drawn on top; each click again at the same place
// selects the next map under the mouse; the table row and the thicker outline follow.
TEST_F(Editor, ClicksAtTheSamePlaceCycleThroughTheMapsThere) {
    const QPointF shared = At(1, 1) + QPointF(-3, 3);
    auto redPixels = [this] {
        return PixelsOf(editor->Drawing->grab().toImage().convertToFormat(QImage::Format_RGB32), MapHandles::MapColor(0).rgb())
            .size();
    };
    const std::size_t thin = redPixels();
    ASSERT_EQ(editor->Handles->Selected(), 2);
    for (const int expected : {2, 1, 0, 2, 1}) {
        Click(shared);
        EXPECT_EQ(editor->Handles->Selected(), expected);
        EXPECT_EQ(editor->Table->currentRow(), expected);
        if (expected == 0) {
            EXPECT_GT(redPixels(), thin + 200);
        }
    }
    // A click elsewhere, then back: the first click there keeps the map selected.
    Click(At(1.5, 0.5));
    EXPECT_EQ(editor->Handles->Selected(), 1);
    Click(shared);
    EXPECT_EQ(editor->Handles->Selected(), 1);
    EXPECT_EQ(Steps().count(), 0);
    EXPECT_TRUE(errors.isEmpty());
}

// T1's outer handles, at (1, 0) and (0, 1), lie under T2's and T3's: chosen in the table, T1 is
// on top and both can be dragged.
TEST_F(Editor, SelectedT1HasEveryHandle) {
    editor->Table->setCurrentCell(0, 2);
    ASSERT_EQ(editor->Handles->Selected(), 0);
    Drag(At(1, 0), At(0.9, 0) + QPointF(1, 1));
    EXPECT_TRUE(Same(Maps[0], {0.45, 0, 0, 0.5, 0, 0}));
    Drag(At(0, 1), At(0, 1.1));
    EXPECT_TRUE(Same(Maps[0], {0.45, 0, 0, 0.55, 0, 0}));
    EXPECT_TRUE(Same(Maps[1], StartT2));
    EXPECT_TRUE(Same(Maps[2], StartT3));
    EXPECT_EQ(Row(0).mid(0, 6), (QStringList{"0,45", "0", "0", "0,55", "0", "0"}));
    EXPECT_EQ(Steps().undoText(), QStringLiteral("trascinamento di T1"));
}


// Twelve maps side by side, each in its own colour of the palette, none of them the points' blue.
TEST_F(Editor, EveryMapIsDrawnInItsOwnColour) {
    FigureSettings settings = Session().Settings();
    settings.maps.clear();
    for (int k = 0; k < 12; ++k) settings.maps.push_back({0.1, 0, 0, 0.1, 0.3 + 0.5 * (k % 4), 0.3 + 0.5 * (k / 4)});
    Session().Change(QStringLiteral("prova"), settings);
    const QImage shown = editor->Drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> colours;
    for (int k = 0; k < 12; ++k) {
        const QRgb colour = MapHandles::MapColor(k).rgb();
        colours.insert(colour);
        EXPECT_NE(colour, qRgb(0, 0, 255)) << "T" << k + 1;
        EXPECT_GT(PixelsOf(shown, colour).size(), 60u) << "T" << k + 1;
    }
    EXPECT_EQ(colours.size(), 12u);
    EXPECT_EQ(PointColor, 0xFF0000u);  // the points' blue, $00BBGGRR
}

}  // namespace

namespace {

// The editor's own view: the wheel, the middle button, Space with the left one, + and -, and
// Vista principale; the picture redrawn live with the maps dragged; its worker stopped on closing.

TEST_F(Editor, AWheelNotchKeepsThePointUnderTheCursorForThePictureAndTheHandles) {
    struct Case {
        QPointF at;
        int angle;
        double factor;
    };
    const Case cases[] = {{{40, 30}, 120, 1.25}, {{300, 200}, -120, 1 / 1.25}, {{500, 450}, 240, 1.25 * 1.25}};
    for (const Case& c : cases) {
        const QSize size = editor->Drawing->size();
        const PlaneView before = editor->Drawing->View();
        // The picture's pixel under the cursor shows this point; the handles, which put a world
        // point at the centre of its pixel, take one within half a pixel of it.
        const WorldPoint held = PointAt(before, size.width(), size.height(), c.at.x(), c.at.y());
        const auto grabbed = editor->Handles->ToWorld(c.at);
        ASSERT_TRUE(grabbed.has_value());
        Wheel(editor->Drawing, c.at, c.angle);
        const PlaneView after = editor->Drawing->View();
        const WorldPoint now = PointAt(after, size.width(), size.height(), c.at.x(), c.at.y());
        EXPECT_NEAR(now.x, held.x, 1e-12);
        EXPECT_NEAR(now.y, held.y, 1e-12);
        EXPECT_NEAR(before.pixel / after.pixel, c.factor, 1e-12);
        const auto still = editor->Handles->ToWorld(c.at);
        const double half = std::max(before.pixel, after.pixel) / 2;
        EXPECT_LT(std::abs(still->x - grabbed->x), half);
        EXPECT_LT(std::abs(still->y - grabbed->y), half);
    }
    EXPECT_FALSE(editor->Drawing->AtMain());
    EXPECT_EQ(Steps().count(), 0);
}

struct PanCase {
    const char* name;
    Qt::MouseButton button;
    bool space;
};

class EditorPan : public Editor, public testing::WithParamInterface<PanCase> {};

// Started on T2's inside: the picture slides, T2 stays where it was, and nothing is a step.
TEST_P(EditorPan, DragSlidesThePictureAndMovesNoMap) {
    const PanCase& c = GetParam();
    const PlaneView before = editor->Drawing->View();
    const QPointF from = At(1.5, 0.5), to = from + QPointF(30, -10);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : c.button;
        QMouseEvent event(type, at, editor->Drawing->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(editor->Drawing, &event);
    };
    if (c.space) QTest::keyPress(editor->Drawing, Qt::Key_Space);
    send(QEvent::MouseButtonPress, from, c.button);
    send(QEvent::MouseMove, from + QPointF(10, -5), Qt::NoButton);
    send(QEvent::MouseMove, to, Qt::NoButton);
    send(QEvent::MouseButtonRelease, to, c.button);
    if (c.space) QTest::keyRelease(editor->Drawing, Qt::Key_Space);
    QApplication::processEvents();
    const PlaneView after = editor->Drawing->View();
    EXPECT_DOUBLE_EQ(after.cx, before.cx - 30 * before.pixel);
    EXPECT_DOUBLE_EQ(after.cy, before.cy - 10 * before.pixel);
    EXPECT_EQ(after.pixel, before.pixel);
    EXPECT_TRUE(Same(Maps[1], {0.5, 0, 0, 0.5, 1, 0}));
    EXPECT_FALSE(editor->Handles->Dragging());
    EXPECT_EQ(Steps().count(), 0);
    // The point grabbed is under the mouse where it was let go.
    EXPECT_NEAR(editor->Handles->ToWorld(to)->x, 1.5, 1e-12);
    EXPECT_NEAR(editor->Handles->ToWorld(to)->y, 0.5, 1e-12);
    // Space let go: the left button drags maps again.
    Drag(At(1.5, 0.5), At(1.5, 0.5) + QPointF(25, 0));
    EXPECT_NEAR(Maps[1].e, 1.1, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EditorPan,
                         testing::Values(PanCase{"Middle", Qt::MiddleButton, false},
                                         PanCase{"SpaceAndLeft", Qt::LeftButton, true}),
                         [](const testing::TestParamInfo<PanCase>& info) { return info.param.name; });

struct ZoomedCase {
    const char* name;
    int notches;  // about T2's corner (2, 0)
    Qt::KeyboardModifiers modifiers;
    QPointF by;  // screen pixels from the corner
};

class EditorZoomed : public Editor, public testing::WithParamInterface<ZoomedCase> {};

// Zoomed in, T2's handle at (2, 0) is still grabbed where it is drawn and lands where the mouse
// lets it go: snapped to 1/100 of the main view, or with Ctrl within half a pixel of the mouse.
TEST_P(EditorZoomed, HandlesAreGrabbedAndPlacedExactly) {
    const ZoomedCase& c = GetParam();
    Wheel(editor->Drawing, At(2, 0), 120 * c.notches);
    const double pixel = editor->Drawing->View().pixel;
    ASSERT_NEAR(pixel, 0.004 / std::pow(1.25, c.notches), 1e-18);
    Drag(At(2, 0), At(2, 0) + c.by, c.modifiers);
    // The corner (2, 0) is sent to (2 a + 1, 2 c): a and c alone change.
    const WorldPoint corner{2 * Maps[1].a + 1, 2 * Maps[1].c};
    const WorldPoint mouse{2 + c.by.x() * pixel, -c.by.y() * pixel};
    if (c.modifiers == Qt::NoModifier) {
        EXPECT_DOUBLE_EQ(corner.x, std::round(mouse.x / 0.02) * 0.02);
        EXPECT_DOUBLE_EQ(corner.y, std::round(mouse.y / 0.02) * 0.02);
        // 61 pixels of 0,0016384 are 0,0999: the corner on 1,9, a short decimal.
        EXPECT_EQ(Maps[1].a, 0.45);
    } else {
        EXPECT_LT(std::abs(corner.x - mouse.x), pixel / 2);
        EXPECT_LT(std::abs(corner.y - mouse.y), pixel / 2);
    }
    EXPECT_NE(Maps[1].a, 0.5);
    EXPECT_EQ(Maps[1].e, 1.0);
    EXPECT_EQ(Maps[1].f, 0.0);
    EXPECT_EQ(Steps().undoText(), QStringLiteral("trascinamento di T2"));
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, EditorZoomed,
    testing::Values(ZoomedCase{"FourNotchesSnapped", 4, Qt::NoModifier, {-61, 0}},
                    ZoomedCase{"TwelveNotchesFree", 12, Qt::ControlModifier, {-37, 11}},
                    ZoomedCase{"FortyNotchesFree", 40, Qt::ControlModifier, {-23, -9}}),
    [](const testing::TestParamInfo<ZoomedCase>& info) { return info.param.name; });

// Vista principale, the button or Home, brings back the view the editor opened at, after the
// wheel, + and - and a pan; a new view in the main window is shown at once.
TEST_F(Editor, VistaPrincipaleReturnsToTheMainWindowsView) {
    const PlaneView main = editor->Drawing->View();
    EXPECT_TRUE(editor->Drawing->AtMain());
    // At 1:1, 500 pixels wide, centred, as the main picture was shown: 40 pixels in.
    const QPointF centre(editor->Drawing->width() / 2.0, editor->Drawing->height() / 2.0);
    EXPECT_EQ(At(1, 1), centre);
    EXPECT_EQ(At(0, 0).x(), 40.5);
    EXPECT_EQ(At(2, 0).x() - At(0, 0).x(), 500);
    EXPECT_EQ(editor->VistaPrincipale->text(), QStringLiteral("Vista &principale"));
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    editor->Drawing->setFocus();
    QApplication::processEvents();
    QTest::keyClick(editor->Drawing, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(editor->Drawing->View().pixel, main.pixel / 1.25);
    QTest::keyClick(editor->Drawing, Qt::Key_Minus);
    QTest::keyClick(editor->Drawing, Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(editor->Drawing->View().pixel, main.pixel * 1.25);
    Wheel(editor->Drawing, {100, 100}, 360);
    editor->Drawing->Pan(70, -20);
    ASSERT_FALSE(editor->Drawing->View() == main);
    editor->VistaPrincipale->click();
    EXPECT_TRUE(editor->Drawing->View() == main);
    EXPECT_TRUE(editor->Drawing->AtMain());
    editor->Drawing->Zoom(3);
    QTest::keyClick(editor->Drawing, Qt::Key_Home);
    EXPECT_TRUE(editor->Drawing->View() == main);

    // Zoomed away, then the main window's view changes: the editor shows the new one.
    editor->Drawing->Zoom(3);
    form.Edit14->setText(QStringLiteral("4"));
    form.Edit16->setText(QStringLiteral("4"));
    QTest::keyClick(form.Edit16, Qt::Key_Return);
    EXPECT_TRUE(editor->Drawing->AtMain());
    EXPECT_DOUBLE_EQ(editor->Drawing->View().pixel, 4.0 / 500);
    EXPECT_EQ(At(2, 2), centre);
    EXPECT_TRUE(errors.isEmpty());
}

// The lit pixels of a frame whose world points lie beyond the line x + y = 2.1: none on the
// start-up triangle, many once T2 is lifted.
int LitBeyondTheTriangle(const ChaosFrame& frame) {
    const QImage image = frame.image.convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
            const WorldPoint p = PointAt(frame.view, image.width(), image.height(), x, y);
            lit += p.x + p.y > 2.1;
        }
    return lit;
}

// A move of the mouse restarts the picture with the dragged map before the drag ends, and the
// first picture after it shows the new figure: T2 lifted by 0,4 puts points beyond the triangle.
TEST_F(Editor, ADragRestartsThePictureAndTheFirstPictureShowsTheMovedMap) {
    EXPECT_EQ(LitBeyondTheTriangle(NextFrame(false)), 0);
    const QPointF from = At(1.5, 0.5);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
    Send(QEvent::MouseMove, from + QPointF(0, -100), Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(editor->Drawing->Rendering());
    EXPECT_EQ(editor->Drawing->JobFor(editor->Drawing->size()).maps[1].f, 0.4);
    const ChaosFrame& first = NextFrame(false);
    EXPECT_TRUE(editor->Handles->Dragging());
    EXPECT_GT(LitBeyondTheTriangle(first), 100);
    Send(QEvent::MouseButtonRelease, from + QPointF(0, -100), Qt::LeftButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(Maps[1].f, 0.4);
    // Then at the drawing's own pixels.
    const ChaosFrame* fine = &NextFrame(false);
    while (fine->coarse) fine = &NextFrame(false);
    EXPECT_GT(LitBeyondTheTriangle(*fine), 1000);
    // Undone, the picture is the triangle's again.
    Steps().undo();
    EXPECT_EQ(LitBeyondTheTriangle(NextFrame(false)), 0);
}

TEST_F(Editor, ClosingTheEditorWhileItDrawsStopsTheWorkerAtOnce) {
    Wheel(editor->Drawing, At(1, 1), 120);
    ASSERT_TRUE(editor->Drawing->Rendering());
    editor->close();
    EXPECT_FALSE(editor->Drawing->Rendering());
    const std::uint64_t seen = frames;
    QTest::qWait(200);
    EXPECT_EQ(frames, seen);
    // Opened again, it draws again, at the view it had.
    form.Editorgrafico1->trigger();
    EXPECT_TRUE(editor->isVisible());
    NextFrame(false);
    EXPECT_FALSE(editor->Drawing->AtMain());
}

}  // namespace

namespace {

// Weights that are all nought leave nothing to draw: the drawing says so, until maps that can be
// drawn come back.
TEST_F(Editor, MapsThatCannotBeDrawnAreSaidSoOverTheDrawing) {
    FigureSettings settings = Session().Settings();
    settings.weights = {0, 0, 0};
    Session().Run([&] { Session().Change(QStringLiteral("pesi"), settings); });
    ASSERT_TRUE(QTest::qWaitFor([this] { return editor->Failure->isVisible(); }, 10000));
    EXPECT_EQ(editor->Failure->text(), QStringLiteral("La figura non si può disegnare: i pesi sono tutti nulli."));
    Steps().undo();
    NextFrame(false);
    EXPECT_FALSE(editor->Failure->isVisible());
}

}  // namespace

namespace {

// The "colore" column: a map's place in the palette, typed, redraws the palette mode's picture,
// is one step to undo, and is saved with the entry and opened again.
TEST_F(Editor, APlaceTypedInTheColourColumnRecoloursTheFigureAndIsSaved) {
    constexpr int ColourColumn = 7;
    EXPECT_EQ(editor->Table->horizontalHeaderItem(ColourColumn)->text(), QStringLiteral("colore"));
    // Spread evenly until one is typed: 0, 0,5 and 1 for three maps.
    EXPECT_EQ(Row(1)[ColourColumn], QStringLiteral("0,5"));
    ChaosColors colors = editor->Drawing->Colors();
    colors.mode = ColorMode::Palette;
    editor->Drawing->SetColors(colors);
    const QImage before = NextFrame(true).image.copy();

    TypeInCell(0, ColourColumn, QStringLiteral("0,75"));
    ASSERT_EQ(Session().Settings().look.tints.size(), 3u);
    EXPECT_EQ(Session().Settings().look.tints[0].position, 0.75);
    EXPECT_EQ(Session().Settings().look.tints[1].position, 0.5);
    EXPECT_EQ(Steps().count(), 1);
    const QImage after = NextFrame(true).image.copy();
    EXPECT_NE(after, before);
    EXPECT_EQ(Row(0)[ColourColumn], QStringLiteral("0,75"));

    // Outside 0 to 1: refused, the place as it was.
    errors.clear();
    TypeInCell(1, ColourColumn, QStringLiteral("1,5"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Il colore deve essere un numero da 0 a 1.")});
    EXPECT_EQ(Row(1)[ColourColumn], QStringLiteral("0,5"));
    EXPECT_EQ(Session().Settings().look.tints[1].position, 0.5);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("colori.ifs"));
    Session().Run([&] { form.Tools->SaveFile(file, QStringLiteral("colori")); });
    const FigureSettings saved = Session().Settings();
    Steps().undo();
    EXPECT_TRUE(Session().Settings().look.tints.empty());
    EXPECT_EQ(Row(0)[ColourColumn], QStringLiteral("0"));
    Session().Run([&] { form.Tools->OpenFile(file); });
    EXPECT_EQ(Session().Settings().look.tints, saved.look.tints);
    EXPECT_EQ(Row(0)[ColourColumn], QStringLiteral("0,75"));
    // A map added copies the colour of the selected one; the others keep theirs.
    editor->Handles->Select(0);
    editor->Duplica->click();
    QApplication::processEvents();
    ASSERT_EQ(Session().Settings().look.tints.size(), 4u);
    EXPECT_EQ(Session().Settings().look.tints[3].position, 0.75);
    EXPECT_EQ(Session().Settings().look.tints[2].position, 1);
}

}  // namespace
