// How long one step takes on a settled figure: the model alone, and as the arrow button runs it.
// Each BM_NextStep_<Figure> has a BM_PlainStep_<Figure> beside it, so a ratio is read in one run.
#include "figure.h"
#include "picture.h"
#include "sizedset.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace {

using Extended = long double;

// The step's rules written out as a straightforward program would: every point, wx and wy, both
// images, both divisions in the same extended arithmetic, llrintl straight on the quotient. No
// fault is looked for: the figures here meet none. The yardstick for NextStep: written again as
// a program of its own, with the same compiler and flags, the loop runs no faster (the manual, docs/manual/speed.md);
// its time goes to the x87 loads and stores of 80-bit values and to llrintl, a call into libm.
void PlainStep() {
    ++StepCount;
    const TViewWindow v = View;
    const int w = GridWidth, h = GridHeight;
    const Extended spanX = static_cast<Extended>(v.x2) - v.x1, spanY = static_cast<Extended>(v.y2) - v.y1;
    for (int i = 0; i <= w; ++i)
        for (int j = 0; j <= h; ++j) {
            if (CurrentGrid[i][j] != 1) continue;
            const double wx = static_cast<double>((spanX * i) / w + v.x1);
            const double wy = static_cast<double>((spanY * j) / h + v.y1);
            for (int k = 0; k < MapCount; ++k) {
                const TAffineMap& m = Maps[k];
                const double nx = static_cast<double>((static_cast<Extended>(wx) * m.a + static_cast<Extended>(wy) * m.b) + m.e);
                const double ny = static_cast<double>((static_cast<Extended>(wx) * m.c + static_cast<Extended>(wy) * m.d) + m.f);
                const long yi = std::llrintl(((static_cast<Extended>(ny) - v.y1) * h) / spanY);
                const long xi = std::llrintl(((static_cast<Extended>(nx) - v.x1) * w) / spanX);
                if (xi >= 0 && xi <= w && yi >= 0 && yi <= h) NextGrid[xi][yi] = 1;
            }
        }
    std::memcpy(CurrentGrid, NextGrid, sizeof CurrentGrid);
    std::memset(NextGrid, 0, sizeof NextGrid);
}

void Quiet() {
    ShowStepCount = nullptr;
    PlotNewSet = nullptr;
}

// The start-up figure is stable from about step 18 (27,589 points).
void SettleSierpinski() {
    SetStartupValues();
    Quiet();
    for (int s = 0; s < 24; ++s) NextStep();
}

// Three maps of ratio 0.7: about 125,000 points once settled.
void SettleDense() {
    SetStartupValues();
    Quiet();
    Maps[0] = {0.7, 0, 0, 0.7, 0, 0};
    Maps[1] = {0.7, 0, 0, 0.7, 0.6, 0};
    Maps[2] = {0.7, 0, 0, 0.7, 0, 0.6};
    for (int s = 0; s < 40; ++s) NextStep();
}

// Turned and sheared maps: every image coordinate depends on both indices, nothing is shared.
void SettleTurned() {
    SetStartupValues();
    Quiet();
    Maps[0] = {0.5, -0.5, 0.5, 0.5, 0.3, 0};
    Maps[1] = {0.5, 0.2, -0.1, 0.5, 1, 0.1};
    Maps[2] = {0.4, 0, 0.3, 0.5, 0, 1};
    View = {-0.5, 2.5, -0.5, 2.5};
    for (int s = 0; s < 30; ++s) NextStep();
}

// The four-map fern: the cost grows with the count of maps.
void SettleFern() {
    SetStartupValues();
    Quiet();
    MapCount = 4;
    Maps[0] = {0, 0, 0, 0.16, 0, 0};
    Maps[1] = {0.85, -0.04, -0.04, 0.85, 0, 1.6};
    Maps[2] = {0.2, 0.26, 0.23, 0.22, 0, 1.6};
    Maps[3] = {-0.15, -0.28, 0.26, 0.24, 0, 0.44};
    View = {-3, 3, 0, 10};
    for (int s = 0; s < 40; ++s) NextStep();
}

template <void (*Settle)(), void (*Step)()>
void StepBenchmark(benchmark::State& state) {
    Settle();
    for (auto _ : state) Step();
    state.counters["points"] = CountSet(CurrentGrid);
}

BENCHMARK(StepBenchmark<SettleSierpinski, NextStep>)->Name("BM_NextStep_Sierpinski")->Unit(benchmark::kMillisecond);
BENCHMARK(StepBenchmark<SettleSierpinski, PlainStep>)->Name("BM_PlainStep_Sierpinski")->Unit(benchmark::kMillisecond);
BENCHMARK(StepBenchmark<SettleDense, NextStep>)->Name("BM_NextStep_Dense")->Unit(benchmark::kMillisecond);
BENCHMARK(StepBenchmark<SettleDense, PlainStep>)->Name("BM_PlainStep_Dense")->Unit(benchmark::kMillisecond);
BENCHMARK(StepBenchmark<SettleTurned, NextStep>)->Name("BM_NextStep_Turned")->Unit(benchmark::kMillisecond);
BENCHMARK(StepBenchmark<SettleTurned, PlainStep>)->Name("BM_PlainStep_Turned")->Unit(benchmark::kMillisecond);
BENCHMARK(StepBenchmark<SettleFern, NextStep>)->Name("BM_NextStep_Fern")->Unit(benchmark::kMillisecond);
BENCHMARK(StepBenchmark<SettleFern, PlainStep>)->Name("BM_PlainStep_Fern")->Unit(benchmark::kMillisecond);

// One settled step on a 4000 x 4000 grid (tavrel-render --size 4000), with the memory it holds.
template <int Maps0Ratio10>
void SizedStep(benchmark::State& state) {
    SetStartupValues();
    Quiet();
    const double r = Maps0Ratio10 / 10.0, shift = Maps0Ratio10 == 5 ? 1.0 : 0.6;
    Maps[0] = {r, 0, 0, r, 0, 0};
    Maps[1] = {r, 0, 0, r, shift, 0};
    Maps[2] = {r, 0, 0, r, 0, shift};
    SizedSet set(4000);
    set.Reset();
    for (int s = 0; s < (Maps0Ratio10 == 5 ? 30 : 60); ++s) set.Step(nullptr);
    for (auto _ : state) set.Step(nullptr);
    state.counters["points"] = set.Count();
    state.counters["MiB"] = static_cast<double>(set.Bytes()) / (1 << 20);
}
BENCHMARK(SizedStep<5>)->Name("BM_SizedStep4000_Sierpinski")->Unit(benchmark::kMillisecond);
BENCHMARK(SizedStep<7>)->Name("BM_SizedStep4000_Dense")->Unit(benchmark::kMillisecond);

// ClearImage, then NextStep plotting into the picture: the arrow button's whole work.
void BM_ArrowButton_Sierpinski(benchmark::State& state) {
    SettleSierpinski();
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
