// How long one step takes on a settled figure: the model alone, and as the arrow button runs it.
#include "figure.h"
#include "picture.h"

#include <benchmark/benchmark.h>

namespace {

// The start-up figure is stable from about step 18 (27,589 points).
void SettleStartupFigure() {
    SetStartupValues();
    ShowStepCount = nullptr;
    PlotNewSet = nullptr;
    for (int s = 0; s < 24; ++s) NextStep();
}

// Three maps of ratio 0.7: about 125,000 points once settled.
void SettleDenseFigure() {
    SetStartupValues();
    ShowStepCount = nullptr;
    PlotNewSet = nullptr;
    Maps[0] = {0.7, 0, 0, 0.7, 0, 0};
    Maps[1] = {0.7, 0, 0, 0.7, 0.6, 0};
    Maps[2] = {0.7, 0, 0, 0.7, 0, 0.6};
    for (int s = 0; s < 40; ++s) NextStep();
}

void BM_NextStep_Sierpinski(benchmark::State& state) {
    SettleStartupFigure();
    for (auto _ : state) NextStep();
    state.counters["points"] = CountSet(CurrentGrid);
}
BENCHMARK(BM_NextStep_Sierpinski)->Unit(benchmark::kMillisecond);

void BM_NextStep_Dense(benchmark::State& state) {
    SettleDenseFigure();
    for (auto _ : state) NextStep();
    state.counters["points"] = CountSet(CurrentGrid);
}
BENCHMARK(BM_NextStep_Dense)->Unit(benchmark::kMillisecond);

// Turned maps: every image coordinate depends on both indices, so nothing is shared per column.
void BM_NextStep_Turned(benchmark::State& state) {
    SetStartupValues();
    ShowStepCount = nullptr;
    PlotNewSet = nullptr;
    Maps[0] = {0.5, -0.5, 0.5, 0.5, 0.3, 0};
    Maps[1] = {0.5, 0.2, -0.1, 0.5, 1, 0.1};
    Maps[2] = {0.4, 0, 0.3, 0.5, 0, 1};
    View = {-0.5, 2.5, -0.5, 2.5};
    for (int s = 0; s < 30; ++s) NextStep();
    for (auto _ : state) NextStep();
    state.counters["points"] = CountSet(CurrentGrid);
}
BENCHMARK(BM_NextStep_Turned)->Unit(benchmark::kMillisecond);

// ClearImage, then NextStep plotting into the picture: the arrow button's whole work.
void BM_ArrowButton_Sierpinski(benchmark::State& state) {
    SettleStartupFigure();
    Picture picture;
    PlotNewSet = [&picture](const TPointGrid& grid) { picture.PlotGrid(grid); };
    for (auto _ : state) {
        picture.ClearImage(false);
        NextStep();
    }
    PlotNewSet = nullptr;
    state.counters["points"] = CountSet(CurrentGrid);
}
BENCHMARK(BM_ArrowButton_Sierpinski)->Unit(benchmark::kMillisecond);

}  // namespace
