// A drag's redraw in the graphical editor: the real editor on the four-map fern at the size it
// opens at, a map dragged with the mouse one pixel at a time; each round times from the mouse move
// to the first picture of the moved maps shown in the drawing. In between, the main window's
// grid figure is computed again on the window's thread, as it is during every drag. 30 pictures
// a second ask for under 33 ms.
#include "Principale2.h"
#include "editor.h"
#include "editordrawing.h"
#include "examples.h"
#include "figuresession.h"
#include "figuretools.h"
#include "maphandles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void Send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // Ctrl: placed freely, so that every pixel moves the map.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::ControlModifier);
    QApplication::sendEvent(widget, &event);
}

// The widget point inside the map: the image of the main view's centre.
QPointF InsideOf(const TEditor& editor, int map) {
    const TViewWindow& view = editor.Drawing->Main();
    const TAffineMap& m = editor.Handles->Maps()[static_cast<std::size_t>(map)];
    const double x = (view.x1 + view.x2) / 2, y = (view.y1 + view.y2) / 2;
    return *editor.Handles->ToWidget({m.a * x + m.b * y + m.e, m.c * x + m.d * y + m.f});
}

void DragRedraw(benchmark::State& state) {
    TForm1 form;
    form.SetEditorMaker([&form] { return new TEditor(form.Session, &form); });
    form.show();
    form.Tools->ShowExample(*FindExample("felce-barnsley"));
    form.Editorgrafico1->trigger();
    auto* editor = form.findChild<TEditor*>();
    editor->resize(editor->sizeHint());
    QApplication::processEvents();
    EditorDrawing* drawing = editor->Drawing;
    bool shown = false, coarse = false;
    QObject::connect(drawing, &ChaosView::frameShown, [&](const ChaosFrame& frame) {
        if (shown) return;
        shown = true;
        coarse = frame.coarse;
    });
    // T1, the stalk's map, the largest on screen of the fern's.
    const QPointF from = InsideOf(*editor, 1);
    Send(drawing, QEvent::MouseButtonPress, from, Qt::LeftButton);
    int step = 0, coarseFrames = 0;
    for (auto _ : state) {
        step = (step + 1) % 20;
        shown = false;
        QElapsedTimer timer;
        timer.start();
        Send(drawing, QEvent::MouseMove, from + QPointF(step, step / 2), Qt::NoButton);
        while (!shown) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        coarseFrames += coarse;
    }
    Send(drawing, QEvent::MouseButtonRelease, from, Qt::LeftButton);
    state.counters["width"] = drawing->width();
    state.counters["height"] = drawing->height();
    state.counters["coarse"] = benchmark::Counter(coarseFrames, benchmark::Counter::kAvgIterations);
}

// The main window's part of each position: its settled grid figure of the fern, shown again.
void MainFigure(benchmark::State& state) {
    TForm1 form;
    form.show();
    form.Tools->ShowExample(*FindExample("felce-barnsley"));
    FigureSettings settings = form.Session->Settings();
    int steps = 0;
    for (auto _ : state) {
        settings.maps[1].e = settings.maps[1].e == 0 ? 0.001 : 0;
        steps = form.Session->Apply(settings);
    }
    state.counters["steps"] = steps;
}

}  // namespace

BENCHMARK(MainFigure)->Unit(benchmark::kMillisecond);
BENCHMARK(DragRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
