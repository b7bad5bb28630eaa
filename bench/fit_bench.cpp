// The Figura menu's fit runs on the window's thread: any maps must fit within a frame or two,
// also those whose hull converges slowly (rotations of ratio near 1).
#include "fitview.h"

#include <benchmark/benchmark.h>

namespace {

MapTriple Turns(double ratio) {
    MapTriple maps{{{0.539762, -0.840630, 0.840630, 0.539762, 0, 0},
                    {-0.415731, -0.908388, 0.908388, -0.415731, 1, 0},
                    {0.155788, -0.986778, 0.986778, 0.155788, 0, 1}}};
    for (TAffineMap& m : maps) m = {m.a * ratio, m.b * ratio, m.c * ratio, m.d * ratio, m.e, m.f};
    return maps;
}

void Fit(benchmark::State& state, MapTriple maps) {
    for (auto _ : state) benchmark::DoNotOptimize(FittedView(maps));
}

BENCHMARK_CAPTURE(Fit, StartupTriangle,
                  MapTriple{{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fit, RotationsOfRatioNear1, Turns(1))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fit, RotationsOfRatio099, Turns(0.99))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Fit, RotationsOfRatio098, Turns(0.98))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
