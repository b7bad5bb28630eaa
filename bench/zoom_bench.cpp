// The random algorithm at views 1, 10^2, 10^5, 10^9 and 10^12 times narrower than the figure,
// 4M points in the view on a 501 x 501 picture, beside the whole figure drawn by a straightforward
// chaos game: the argument is the depth's power of ten, and depth 1 is the view the program fits
// to the figure (the whole figure's path). Each run counts the lit pixels. The time to read is the
// process's CPU time: the render's pool threads count, and a busy machine's waits do not.
#include "chaosgame.h"
#include "fitview.h"

#include <benchmark/benchmark.h>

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
    WorldPoint point;  // of the figure: the zoomed views' centre
};

const Figure Startup{{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}, {0, 0}};
const Figure Fern{{{0, 0, 0, 0.16, 0, 0},
                   {0.85, 0.04, -0.04, 0.85, 0, 1.6},
                   {0.2, -0.26, 0.23, 0.22, 0, 1.6},
                   {-0.15, 0.28, 0.26, 0.24, 0, 0.44}},
                  {1.9522544872675218, 2.027046903312428}};
const Figure Turned{{{0.45 * std::cos(0.3), -0.45 * std::sin(0.3), 0.45 * std::sin(0.3), 0.45 * std::cos(0.3), 0, 0},
                     {0.5 * std::cos(-0.5), -0.5 * std::sin(-0.5), 0.5 * std::sin(-0.5), 0.5 * std::cos(-0.5), 1, 0.2},
                     {0.4 * std::cos(1.1), -0.4 * std::sin(1.1), 0.4 * std::sin(1.1), 0.4 * std::cos(1.1), 0.3, 1}},
                    {0, 0}};

constexpr int Extent = 500;
constexpr std::uint64_t Points = 4'000'000;

// A point of the figure after a fixed chaos game, where none is given.
WorldPoint Centre(const Figure& figure) {
    if (figure.point.x != 0 || figure.point.y != 0) return figure.point;
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, figure.maps.size() - 1);
    double x = 0, y = 0;
    for (int i = 0; i < 1000; ++i) {
        const TAffineMap& m = figure.maps[pick(random)];
        const double nx = m.a * x + m.b * y + m.e;
        y = m.c * x + m.d * y + m.f;
        x = nx;
    }
    return {x, y};
}

// The fitted view at depth 1, else a square about the figure's point narrower by 10^power.
TViewWindow ViewAt(const Figure& figure, std::int64_t power) {
    const TViewWindow fitted = FittedView(figure.maps);
    if (power == 0) return fitted;
    const WorldPoint c = Centre(figure);
    const double half = (fitted.x2 - fitted.x1) / std::pow(10.0, static_cast<double>(power)) / 2;
    return {c.x - half, c.x + half, c.y - half, c.y + half};
}

std::size_t Lit(const ChaosImage& image) {
    std::size_t n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) n += image.Pixel(x, y) != 0xFFFFFF ? 1 : 0;
    return n;
}

void RunZoom(benchmark::State& state, const Figure& figure) {
    ChaosInput input;
    input.maps = figure.maps;
    input.weights = AreaWeights(figure.maps);
    input.view = ViewAt(figure, state.range(0));
    input.extent = Extent;
    input.points = Points;
    input.threads = 1;
    std::size_t lit = 0;
    double moved = 0;
    for (auto _ : state) {
        ChaosRender render(input);
        lit = Lit(render.Result());
        moved = static_cast<double>(render.WorkTotal());
    }
    state.counters["lit"] = static_cast<double>(lit);
    state.counters["moved"] = moved / Points;  // points moved for each one in the view
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * Points));
}

// The whole figure by the chaos game as a straightforward program writes it.
void RunPlain(benchmark::State& state, const Figure& figure) {
    const std::vector<double> weights = AreaWeights(figure.maps);
    const TViewWindow v = ViewAt(figure, 0);
    const double sx = Extent / (v.x2 - v.x1), sy = Extent / (v.y2 - v.y1);
    for (auto _ : state) {
        std::mt19937_64 random(1);
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        std::vector<std::uint32_t> counts(static_cast<std::size_t>(Extent + 1) * (Extent + 1));
        double x = 0, y = 0;
        for (std::uint64_t i = 0; i < Points + 100; ++i) {
            const TAffineMap& m = figure.maps[pick(random)];
            const double nx = m.a * x + m.b * y + m.e, ny = m.c * x + m.d * y + m.f;
            x = nx;
            y = ny;
            if (i < 100) continue;
            const long col = std::lround((x - v.x1) * sx), row = Extent - std::lround((y - v.y1) * sy);
            if (col >= 0 && col <= Extent && row >= 0 && row <= Extent)
                ++counts[static_cast<std::size_t>(row) * (Extent + 1) + static_cast<std::size_t>(col)];
        }
        benchmark::DoNotOptimize(counts.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(static_cast<std::uint64_t>(state.iterations()) * Points));
}

void BM_PlainChaos_Fern(benchmark::State& state) { RunPlain(state, Fern); }
void BM_Zoom_Fern(benchmark::State& state) { RunZoom(state, Fern); }
void BM_PlainChaos_Startup(benchmark::State& state) { RunPlain(state, Startup); }
void BM_Zoom_Startup(benchmark::State& state) { RunZoom(state, Startup); }
void BM_PlainChaos_Turned(benchmark::State& state) { RunPlain(state, Turned); }
void BM_Zoom_Turned(benchmark::State& state) { RunZoom(state, Turned); }

}  // namespace

BENCHMARK(BM_PlainChaos_Fern)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom_Fern)->Arg(0)->Arg(2)->Arg(5)->Arg(9)->Arg(12)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainChaos_Startup)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom_Startup)->Arg(0)->Arg(2)->Arg(5)->Arg(9)->Arg(12)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainChaos_Turned)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zoom_Turned)->Arg(0)->Arg(2)->Arg(5)->Arg(9)->Arg(12)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
