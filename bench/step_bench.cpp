// How long one step takes on a settled figure: the model alone, and as the arrow button runs it.
// Each BM_NextStep_<Figure> has a BM_PlainStep_<Figure> beside it, so a ratio is read in one run.
#include "figure.h"
#include "picture.h"
#include "sizedset.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

using Extended = long double;

// The step's rules written out with no shortcut: every point, wx and wy, both images, both
// divisions, the conversions, one after the other. The yardstick for NextStep.
std::int32_t PlainIndex(Extended num, Extended span) {
    if (span == 0) throw std::runtime_error(num == 0 ? "Invalid floating point operation" : "Floating point division by zero");
    // Below 2^63 - 0.5 the rounding (to nearest, ties to even) fits a 64-bit integer.
    const Extended q = num / span;
    if (!(q >= -0x1p63L && q < 0x1p63L - 0.5L)) throw std::runtime_error("Invalid floating point operation");
    const long long r = std::llrint(q);
    return r >= 0 && r <= 0x7FFFFFFF ? static_cast<std::int32_t>(r) : -1;
}

void PlainStep() {
    ++StepCount;
    const TViewWindow v = View;
    const int w = GridWidth, h = GridHeight;
    for (int i = 0; i <= w; ++i)
        for (int j = 0; j <= h; ++j) {
            if (CurrentGrid[i][j] != 1) continue;
            const double wx = StoreDouble(((static_cast<Extended>(v.x2) - v.x1) * i) / w + v.x1);
            const double wy = StoreDouble(((static_cast<Extended>(v.y2) - v.y1) * j) / h + v.y1);
            for (int k = 0; k < MapCount; ++k) {
                const TAffineMap& m = Maps[k];
                const double nx = StoreDouble((static_cast<Extended>(wx) * m.a + static_cast<Extended>(wy) * m.b) + m.e);
                const double ny = StoreDouble((static_cast<Extended>(wx) * m.c + static_cast<Extended>(wy) * m.d) + m.f);
                const std::int32_t yi = PlainIndex((static_cast<Extended>(ny) - v.y1) * h, static_cast<Extended>(v.y2) - v.y1);
                const std::int32_t xi = PlainIndex((static_cast<Extended>(nx) - v.x1) * w, static_cast<Extended>(v.x2) - v.x1);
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
