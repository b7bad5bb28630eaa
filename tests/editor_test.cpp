// The graphical editor of the maps, driven with mouse events as the user drags.
#include "Principale2.h"
#include "coefficienti.h"
#include "commands.h"
#include "editor.h"
#include "figure.h"
#include "maphandles.h"
#include "numbertext.h"
#include "qt_helpers.h"
#include "typedmap.h"
#include "zoomview.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

class Editor : public ::testing::Test, protected ProgramWindows {
protected:
    void SetUp() override {
        std::setlocale(LC_NUMERIC, "it_IT.UTF-8");
        form.show();
        form.Editorgrafico1->trigger();
        editor = form.findChild<TEditor*>();
        ASSERT_NE(editor, nullptr);
        QApplication::processEvents();
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }

    // The widget point of a world point of the view [0, 2] x [0, 2]: 250 pixels to the unit,
    // world y upwards, each world point at the centre of its pixel.
    QPointF At(double x, double y) const {
        const double scale = editor->Drawing->Scale();
        return QPointF(editor->Drawing->Origin()) + QPointF(x * 250 + 0.5, 500 - y * 250 + 0.5) * scale;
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

    TEditor* editor = nullptr;
};

TEST_F(Editor, OpensFromTheMenuOnceAndStaysBesideTheWindow) {
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editor delle trasformazioni"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isWindow());
    EXPECT_FALSE(editor->isModal());
    EXPECT_EQ(editor->parentWidget(), &form);
    EXPECT_LT(editor->minimumWidth(), editor->maximumWidth());
    editor->hide();
    form.Editorgrafico1->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(form.findChildren<TEditor*>().size(), 1);
    EXPECT_TRUE(form.Editorgrafico1->isEnabled());
}

// The drawing is the window's picture, enlarged by whole factors; the maps are drawn over it on
// screen only, never into the picture that is saved.
TEST_F(Editor, ShowsThePictureEnlargedWithTheMapsOverIt) {
    form.ShowFigure();
    editor->resize(2 * 501 + 400, 2 * 501 + 120);
    QApplication::processEvents();
    ASSERT_EQ(editor->Drawing->Scale(), 2);
    const QImage shown = editor->Drawing->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& picture = form.ShownPicture().Image();
    const QPoint origin = editor->Drawing->Origin();
    // A corner of the picture far from every outline: each pixel a 2 x 2 block of the same colour.
    int differ = 0;
    for (int y = 420; y < 490; ++y)
        for (int x = 420; x < 490; ++x)
            for (int d = 0; d < 4; ++d)
                differ += shown.pixel(origin.x() + 2 * x + d % 2, origin.y() + 2 * y + d / 2) != picture.pixel(x, y);
    EXPECT_EQ(differ, 0);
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
// (0.02), 3 and 1 steps; with Alt, the distance itself.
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
    Picture reference;
    const TViewWindow view = View;
    const auto plot = PlotNewSet;
    PlotNewSet = [&reference](const TPointGrid& grid) { reference.PlotGrid(grid); };
    const int steps = commands::ShowFigure(reference, false, [&view] { View = view; });
    PlotNewSet = plot;
    EXPECT_TRUE(seen == reference.Image());
    EXPECT_GT(PixelsOf(seen, qRgb(0, 0, 255)).size(), 1000u);
    EXPECT_EQ(counter, QString::number(steps));

    // One drag, one step to undo.
    ASSERT_EQ(form.UndoStack->count(), 1);
    EXPECT_EQ(form.UndoStack->undoText(), QStringLiteral("trascinamento di T2"));
    form.UndoStack->undo();
    EXPECT_TRUE(Same(Maps[1], t2));
    EXPECT_EQ(Fields(), ShortestFields());
    EXPECT_EQ(coefficients.Edits[10]->text(), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(Modifiers, EditorDrag,
                         testing::Values(DragCase{"Snapped", Qt::NoModifier, 1.06, 0.02},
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
    EXPECT_EQ(form.UndoStack->count(), 2);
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

TEST_F(Editor, FactorsAndDimensionsOfTheStartupFigure) {
    form.ShowFigure();
    editor->Refresh();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(editor->Factors[k]->text(), QStringLiteral("0,50"));
        EXPECT_FALSE(editor->NotContractive[k]->isVisible());
    }
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: 1,58"));
    EXPECT_EQ(editor->BoxDimension->text(), QStringLiteral("Dimensione box-counting: 1,55"));
}

TEST_F(Editor, NonContractiveMapIsFlaggedAndStretchedMapsGiveAnEstimate) {
    FigureSettings settings = form.Settings();
    settings.maps[1] = {1.2, 0, 0, 0.3, 0, 0};
    form.ApplySettings(settings);
    editor->Refresh();
    EXPECT_EQ(editor->Factors[1]->text(), QStringLiteral("1,20"));
    EXPECT_TRUE(editor->NotContractive[1]->isVisible());
    EXPECT_EQ(editor->NotContractive[1]->text(), QStringLiteral("non contrattiva"));
    EXPECT_FALSE(editor->NotContractive[0]->isVisible());
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: non definita"));

    // A factor of exactly 1 is not contractive either.
    settings.maps[1] = {1, 0, 0, 0.5, 0, 0};
    form.ApplySettings(settings);
    editor->Refresh();
    EXPECT_EQ(editor->Factors[1]->text(), QStringLiteral("1,00"));
    EXPECT_TRUE(editor->NotContractive[1]->isVisible());

    settings.maps[1] = {0.5, 0, 0, 0.25, 1, 0};
    form.ApplySettings(settings);
    editor->Refresh();
    EXPECT_FALSE(editor->NotContractive[1]->isVisible());
    EXPECT_EQ(editor->SimilarityDimension->text(), QStringLiteral("Dimensione di similitudine: 1,58 (stima)"));
}

// A failed recompute shows the error box once and ends the drag; the maps keep the last position.
TEST_F(Editor, ErrorWhileDraggingEndsTheDrag) {
    form.Edit13->setText(QStringLiteral("x"));
    const QPointF from = At(1.5, 0.5);
    Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::NoModifier);
    Send(QEvent::MouseMove, from + QPointF(13, -7), Qt::NoButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(errors, QStringList{QStringLiteral("'x' is not a valid floating point value.")});
    EXPECT_FALSE(editor->Handles->Dragging());
    Send(QEvent::MouseMove, from + QPointF(60, 0), Qt::NoButton, Qt::NoModifier);
    Send(QEvent::MouseButtonRelease, from + QPointF(60, 0), Qt::LeftButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(Maps[1].e, 1.06);
    EXPECT_EQ(Maps[1].f, 0.02);
    EXPECT_EQ(coefficients.Edits[10]->text(), QStringLiteral("1,06"));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(form.UndoStack->count(), 1);
}

// Moves that arrive faster than the figure is shown are dropped: one recompute, at the last one.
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
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Maps[1].e, 1.2);
    Send(QEvent::MouseButtonRelease, from + QPointF(50, 0), Qt::LeftButton, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(resets, 1);
    ShowStepCount = count;
}

}  // namespace
