// Points per second of the random algorithm. Each BM_Chaos_<Figure> has a BM_PlainChaos_<Figure>
// beside it, so a ratio is read in one run: the argument is the picture's side in pixels, and
// for the renderer the number of threads.
#include "chaosgame.h"
#include "threadpool.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// The programs keep a render's memory for the next (KeepRenderMemory, called first in main).
const bool RenderMemoryKept = (KeepRenderMemory(), true);

struct Figure {
    std::vector<TAffineMap> maps;
    TViewWindow view;
};

const Figure Startup{{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}, {0, 2, 0, 2}};
const Figure Fern{{{0, 0, 0, 0.16, 0, 0},
                   {0.85, 0.04, -0.04, 0.85, 0, 1.6},
                   {0.2, -0.26, 0.23, 0.22, 0, 1.6},
                   {-0.15, 0.28, 0.26, 0.24, 0, 0.44}},
                  {-5.25, 5.25, -0.25, 10.25}};

// About 20 points a pixel at 1024 x 1024, 3 at 4096 x 4096.
std::uint64_t Points(std::int64_t side) { return side <= 1024 ? 20'000'000 : 50'000'000; }

// The chaos game as a straightforward program writes it: the standard engine and distribution,
// one point moved and counted at a time.
std::vector<std::uint32_t> PlainChaos(const Figure& figure, int side, std::uint64_t points) {
    const std::vector<double> weights = AreaWeights(figure.maps);
    std::mt19937_64 random(1);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    const int extent = side - 1;
    const TViewWindow& v = figure.view;
    const double sx = extent / (v.x2 - v.x1), sy = extent / (v.y2 - v.y1);
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    const WorldPoint start = ChaosStart(figure.maps.front());
    double x = start.x, y = start.y;
    for (std::uint64_t i = 0; i < points + 100; ++i) {
        const TAffineMap& m = figure.maps[pick(random)];
        const double nx = m.a * x + m.b * y + m.e, ny = m.c * x + m.d * y + m.f;
        x = nx;
        y = ny;
        if (i < 100) continue;
        const long col = std::lround((x - v.x1) * sx), row = extent - std::lround((y - v.y1) * sy);
        if (col >= 0 && col <= extent && row >= 0 && row <= extent)
            ++counts[static_cast<std::size_t>(row) * static_cast<std::size_t>(side) + static_cast<std::size_t>(col)];
    }
    return counts;
}

void RunPlain(benchmark::State& state, const Figure& figure) {
    const std::uint64_t points = Points(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(PlainChaos(figure, static_cast<int>(state.range(0)), points));
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * points));
}

// The whole render: threads, counts and the picture made from them.
void RunChaos(benchmark::State& state, const Figure& figure, bool vectorLanes = true) {
    ChaosInput input;
    input.maps = figure.maps;
    input.weights = AreaWeights(figure.maps);
    input.view = figure.view;
    input.extent = static_cast<int>(state.range(0)) - 1;
    input.points = Points(state.range(0));
    input.color = ColorMode::Density;
    input.threads = static_cast<int>(state.range(1));
    input.vectorLanes = vectorLanes;
    for (auto _ : state) benchmark::DoNotOptimize(RenderChaos(input));
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * input.points));
}

void BM_PlainChaos_Startup(benchmark::State& state) { RunPlain(state, Startup); }
void BM_Chaos_Startup(benchmark::State& state) { RunChaos(state, Startup); }
void BM_PlainChaos_Fern(benchmark::State& state) { RunPlain(state, Fern); }
void BM_Chaos_Fern(benchmark::State& state) { RunChaos(state, Fern); }
// What a processor without AVX-512 gets: the same picture from the plain instructions.
void BM_ChaosNoVector_Startup(benchmark::State& state) { RunChaos(state, Startup, false); }
void BM_ChaosNoVector_Fern(benchmark::State& state) { RunChaos(state, Fern, false); }

// One thread against the plain loop: the time is the processor time of the whole process, which
// other programs on the machine disturb least.
BENCHMARK(BM_PlainChaos_Startup)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Chaos_Startup)->Args({1024, 1})->Args({4096, 1})->Args({1024, 2})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_PlainChaos_Fern)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_Chaos_Fern)->Args({1024, 1})->Args({4096, 1})->Args({1024, 2})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ChaosNoVector_Startup)->Args({1024, 1})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_ChaosNoVector_Fern)->Args({1024, 1})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The fern's maps, area weights and view, for the benchmarks that set the rest.
ChaosInput FernInput() {
    ChaosInput input;
    input.maps = Fern.maps;
    input.weights = AreaWeights(Fern.maps);
    input.view = Fern.view;
    return input;
}

// The look: each colour mode toned with two sub-pixels a side at 1024 x 1024, against the plain
// loop above (BM_PlainChaos_Fern/1024); the second argument is the threads, so two against one
// shows how they scale.
void BM_ChaosLook_Fern(benchmark::State& state, ColorMode mode) {
    ChaosInput input = FernInput();
    input.extent = static_cast<int>(state.range(0)) - 1;
    input.points = Points(state.range(0));
    input.color = mode;
    input.tone.on = true;
    input.supersample = 2;
    input.threads = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(RenderChaos(input));
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * input.points));
}
BENCHMARK_CAPTURE(BM_ChaosLook_Fern, density, ColorMode::Density)->Args({1024, 1})->Args({1024, 2})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosLook_Fern, map, ColorMode::ByMap)->Args({1024, 1})->Args({1024, 2})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosLook_Fern, palette, ColorMode::Palette)->Args({1024, 1})->Args({1024, 2})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosLook_Fern, none, ColorMode::None)->Args({1024, 1})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The largest picture, 16384 x 16384 with two sub-pixels a side, toned: its counts go in strips
// within the count budget, and the process's peak resident memory shows what the picture costs on
// top (its colours, density codes and coverage). The peak is the process's since it began: run
// one mode at a time (--benchmark_filter=BM_ChaosMemory_Fern/map) to read that mode's own.
void BM_ChaosMemory_Fern(benchmark::State& state, ColorMode mode) {
    ChaosInput input = FernInput();
    input.extent = 16383;
    input.points = 20'000'000;
    input.color = mode;
    input.tone.on = mode != ColorMode::None;
    input.supersample = 2;
    input.threads = 2;
    int strips = 0;
    for (auto _ : state) {
        ChaosRender render(input);
        benchmark::DoNotOptimize(render.Result());
        strips = render.Strips();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
    state.counters["strips"] = strips;
}
BENCHMARK_CAPTURE(BM_ChaosMemory_Fern, density, ColorMode::Density)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosMemory_Fern, map, ColorMode::ByMap)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosMemory_Fern, palette, ColorMode::Palette)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosMemory_Fern, none, ColorMode::None)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The yardstick of two threads against one: what two threads of this machine give when they share
// nothing at all. Two straightforward loops, or two one-thread renders, at once on the pool's
// threads: two pictures in the time shown, so one thread's time (BM_PlainChaos_Fern/1024,
// BM_ChaosLook_Fern/<mode>/1024/1) twice over, divided by it, is the most that two threads of one
// render could gain here. Virtual machines often give the second core less than the first.
void BM_PlainPair_Fern(benchmark::State& state) {
    const std::uint64_t points = Points(1024);
    for (auto _ : state)
        ThreadPool::Shared().ParallelFor(2, 1, [&](std::size_t) { benchmark::DoNotOptimize(PlainChaos(Fern, 1024, points)); });
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * points * 2));
}
BENCHMARK(BM_PlainPair_Fern)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChaosLookPair_Fern(benchmark::State& state, ColorMode mode) {
    ChaosInput input = FernInput();
    input.extent = 1023;
    input.points = Points(1024);
    input.color = mode;
    input.tone.on = true;
    input.supersample = 2;
    input.threads = 1;
    for (auto _ : state) {
        ChaosRender first(input), second(input);
        benchmark::DoNotOptimize(first.Result());
        benchmark::DoNotOptimize(second.Result());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * input.points * 2));
}
BENCHMARK_CAPTURE(BM_ChaosLookPair_Fern, density, ColorMode::Density)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosLookPair_Fern, map, ColorMode::ByMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ChaosLookPair_Fern, palette, ColorMode::Palette)->Unit(benchmark::kMillisecond)->UseRealTime();

// More threads asked for than the machine has cores (32 against 2 on two cores): the same time and
// memory, since they share the pool's threads and its arrays of counts. A picture drawn in strips
// (a 4096 x 4096 fern by map on a count budget of 64 MB) shows what thinner strips would cost.
void BM_ChaosThreads_Fern(benchmark::State& state) {
    ChaosInput input = FernInput();
    input.extent = 4095;
    input.points = 20'000'000;
    input.color = ColorMode::ByMap;
    input.countBudget = std::size_t{64} << 20;
    input.threads = static_cast<int>(state.range(0));
    int strips = 0, arrays = 0;
    for (auto _ : state) {
        ChaosRender render(input);
        benchmark::DoNotOptimize(render.Result());
        strips = render.Strips();
        arrays = render.Counters();
    }
    state.counters["strips"] = strips;
    state.counters["arrays"] = arrays;
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * input.points));
}
BENCHMARK(BM_ChaosThreads_Fern)->Arg(2)->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two threads against one: only the time on the clock shows it, on an otherwise idle machine.
// (In processor time above, two threads costing what one does means that they scale.)
BENCHMARK(BM_Chaos_Startup)->Name("BM_ChaosWall_Startup")->Args({1024, 1})->Args({1024, 2})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Chaos_Fern)->Name("BM_ChaosWall_Fern")->Args({1024, 1})->Args({1024, 2})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
