// What the editor does for each position of a drag: reset, then steps clearing first until the
// set stops changing or 40, into the picture. The live figure needs this well under 50 ms.
#include "commands.h"
#include "figure.h"
#include "picture.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void Recompute(benchmark::State& state, void (*setMaps)()) {
    SetStartupValues();
    setMaps();
    const TViewWindow view = View;
    Picture picture;
    ShowStepCount = nullptr;
    PlotNewSet = [&picture](const TPointGrid& grid) { picture.PlotGrid(grid); };
    int steps = 0;
    for (auto _ : state) steps = commands::ShowFigure(picture, false, [&view] { View = view; });
    PlotNewSet = nullptr;
    state.counters["steps"] = steps;
    state.counters["points"] = CountSet(CurrentGrid);
}

void StartupMaps() {}

// The turned maps of step_bench: every image coordinate depends on both indices.
void TurnedMaps() {
    Maps[0] = {0.5, -0.5, 0.5, 0.5, 0.3, 0};
    Maps[1] = {0.5, 0.2, -0.1, 0.5, 1, 0.1};
    Maps[2] = {0.4, 0, 0.3, 0.5, 0, 1};
    View = {-0.5, 2.5, -0.5, 2.5};
}

BENCHMARK_CAPTURE(Recompute, Startup, StartupMaps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recompute, Turned, TurnedMaps)->Unit(benchmark::kMillisecond);

}  // namespace

// The reset draws the view caption in the picture's font: that needs an application.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
