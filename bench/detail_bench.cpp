// The detailed view's first picture after a change of maps: from the new job handed to the
// worker to its first frame in the window's thread, at a window's size, on every core. The first
// look is taken 20 ms after the start; the goal is the frame within 50 ms.
#include "chaosworker.h"
#include "examples.h"
#include "figure.h"
#include "fitview.h"
#include "mapsandview.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

namespace {

// The example's maps, or the start-up ones for none.
MapList MapsOf(const char* example) {
    if (example) return HeldMaps(*FindExample(example));
    SetStartupValues();
    return {Maps, Maps + MapCount};
}

ChaosJob JobOf(const char* example, int width, int height, ColorMode color) {
    const MapList maps = MapsOf(example);
    ChaosJob job;
    job.maps.assign(maps.begin(), maps.end());
    job.weights = AreaWeights(job.maps);
    job.view = ViewShowing(FittedView(maps), width, height);
    job.width = width;
    job.height = height;
    job.color = color;
    job.threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    return job;
}

// Each round moves T1 a little, as a drag does, and waits for the new job's first frame.
void FirstPicture(benchmark::State& state, const char* example, ColorMode color) {
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    ChaosJob job = JobOf(example, width, height, color);
    ChaosWorker worker;
    std::uint64_t expected = 0, lit = 0, points = 0;
    bool arrived = false;
    QObject::connect(&worker, &ChaosWorker::frameReady, [&](const ChaosFrame& frame) {
        if (frame.generation != expected || arrived) return;
        arrived = true;
        points = frame.points;
        lit = 0;
        for (int y = 0; y < frame.image.height(); ++y)
            for (int x = 0; x < frame.image.width(); ++x) lit += (frame.image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    });
    double sign = 1;
    for (auto _ : state) {
        job.maps[0].e += sign * 1e-3;
        sign = -sign;
        arrived = false;
        QElapsedTimer timer;
        timer.start();
        expected = worker.Render(job);
        while (!arrived) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        worker.Stop();
        state.ResumeTiming();
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["lit"] = static_cast<double>(lit);
}

}  // namespace

BENCHMARK_CAPTURE(FirstPicture, startup, nullptr, ColorMode::None)->Arg(720)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPicture, felce, "felce", ColorMode::None)->Arg(720)->Arg(1280)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPicture, felce_bymap, "felce", ColorMode::ByMap)->Arg(720)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPicture, felce_density, "felce", ColorMode::Density)->Arg(720)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
