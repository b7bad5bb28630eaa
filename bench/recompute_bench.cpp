// What the editor does for each position of a drag: reset, then steps clearing first until the
// set stops changing or 40, into the picture. The live figure needs this well under 50 ms.
#include "commands.h"
#include "figure.h"
#include "picture.h"

#include <benchmark/benchmark.h>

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
