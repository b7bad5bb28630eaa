// An animation's cost: frames of the fern turning into the dragon at 1280 x 720, 20 points a
// pixel, drawn and encoded as H.264 as the export does, on every core. The goal: a 10-second video
// (300 frames) within a minute on two cores; the preview's coarse frame (PreviewOf) within 66 ms,
// for 15 frames a second.
#include "chaosworker.h"
#include "examples.h"
#include "fitview.h"
#include "mapweights.h"
#include "morph.h"
#include "videofile.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

constexpr int Width = 1280, Height = 720;

std::vector<Keyframe> Keys() {
    std::vector<Keyframe> keys;
    for (const char* name : {"felce-barnsley", "drago"}) {
        const MapList maps = HeldMaps(*FindExample(name));
        keys.push_back({maps, AreaWeights(maps), FittedView(maps)});
    }
    return keys;
}

ChaosJob FrameJob(const std::vector<Keyframe>& keys, int frame, int frames, int width, int height) {
    const Keyframe figure = FrameFigure(keys, static_cast<std::size_t>(frame), static_cast<std::size_t>(frames), false, false);
    ChaosJob job;
    job.maps = figure.maps;
    job.weights = figure.weights;
    job.view = ViewShowing(figure.view, width, height);
    job.width = width;
    job.height = height;
    job.color = ColorMode::ByMap;
    job.blackBackground = true;
    job.threads = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    job.pointsPerPixel = 20;
    return job;
}

// Frames of a 300-frame video, drawn and encoded; the counter is the whole video's time.
void BM_VideoFrames720p(benchmark::State& state) {
    const std::vector<Keyframe> keys = Keys();
    const std::string path = (std::filesystem::temp_directory_path() / "tavrel-animation-bench.mp4").string();
    constexpr int Frames = 300, Sample = 12;
    for (auto _ : state) {
        VideoFile video(path, 30);
        for (int i = 0; i < Sample; ++i) {
            const ChaosJob job = FrameJob(keys, i * (Frames / Sample), Frames, Width, Height);
            const ChaosImage square = RenderChaos(InputOf(job));
            video.Add(JobPicture(job, square));
        }
        video.Save();
    }
    std::filesystem::remove(path);
    // Inverted rates, shown as times: a frame's, and the whole video's (its 300 frames).
    const auto Inverted = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["frame"] = benchmark::Counter(Sample, Inverted);
    state.counters["video_10s"] = benchmark::Counter(static_cast<double>(Sample) / Frames, Inverted);
    state.SetItemsProcessed(state.iterations() * Sample);
}
BENCHMARK(BM_VideoFrames720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The preview's coarse frame of a playing animation in a 640 x 480 view.
void BM_PreviewFrame(benchmark::State& state) {
    const std::vector<Keyframe> keys = Keys();
    int frame = 0;
    for (auto _ : state) {
        const ChaosJob job = PreviewOf(FrameJob(keys, frame++ % 300, 300, 640, 480));
        benchmark::DoNotOptimize(RenderChaos(InputOf(job)));
    }
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PreviewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication::setAttribute(Qt::AA_Use96Dpi);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
