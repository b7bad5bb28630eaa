// An animation's cost: the goal's video, 10 seconds (300 frames) of the fern at 1280 x 720 and 20
// points a pixel, drawn on every core and encoded as H.264 as the export does (the next frame
// drawn on the pool while the one before is encoded); the goal is the whole video within a minute
// on two cores. The parts apart: drawing a frame, and converting and encoding one. The preview's
// coarse frame (PreviewOf) within 66 ms, for 15 frames a second.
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
#include <memory>
#include <thread>

#include <sys/resource.h>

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

// The fern's video: the whole fern, then slowly closer to its tip.
std::vector<Keyframe> FernKeys() {
    const MapList maps = HeldMaps(*FindExample("felce-barnsley"));
    const TViewWindow whole = FittedView(maps);
    const double cx = (whole.x1 + whole.x2) / 2, top = whole.y2, w = whole.x2 - whole.x1, h = whole.y2 - whole.y1;
    const TViewWindow tip{cx - w / 4, cx + w / 4, top - h / 2, top};
    return {{maps, AreaWeights(maps), whole}, {maps, AreaWeights(maps), tip}};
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

constexpr int Frames = 300;
// Every Step-th frame of the video: a slice through the whole of it, its time multiplied by Step.
constexpr int Step = 10, Sample = Frames / Step;

// The process's processor time so far, over all its threads, in seconds.
double ProcessSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Inverted rates, shown as times: a frame's, and the whole video's (its 300 frames); and the
// processor time a frame took on all threads, which a busy machine does not stretch: on two idle
// cores a frame takes about half of it.
void TimeCounters(benchmark::State& state, double processSeconds) {
    const auto Inverted = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
    state.counters["frame"] = benchmark::Counter(Sample, Inverted);
    state.counters["video_10s"] = benchmark::Counter(static_cast<double>(Sample) / Frames, Inverted);
    state.counters["cpu_frame"] = processSeconds / static_cast<double>(state.iterations() * Sample);
    state.SetItemsProcessed(state.iterations() * Sample);
}

// The video's slice drawn and encoded, each frame drawn on the pool while the one before is encoded.
void BM_FernVideo720p(benchmark::State& state) {
    const std::vector<Keyframe> keys = FernKeys();
    const std::string path = (std::filesystem::temp_directory_path() / "tavrel-animation-bench.mp4").string();
    const double started = ProcessSeconds();
    for (auto _ : state) {
        VideoFile video(path, 30);
        auto next = std::make_unique<ChaosRender>(InputOf(FrameJob(keys, 0, Frames, Width, Height)));
        for (int i = 0; i < Sample; ++i) {
            const std::unique_ptr<ChaosRender> render = std::move(next);
            const ChaosImage picture = render->Result();
            if (i + 1 < Sample) next = std::make_unique<ChaosRender>(InputOf(FrameJob(keys, (i + 1) * Step, Frames, Width, Height)));
            video.Add(picture);
        }
        video.Save();
    }
    std::filesystem::remove(path);
    TimeCounters(state, ProcessSeconds() - started);
}
BENCHMARK(BM_FernVideo720p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The slice's frames drawn alone.
void BM_FernFramesDrawn(benchmark::State& state) {
    const std::vector<Keyframe> keys = FernKeys();
    const double started = ProcessSeconds();
    for (auto _ : state)
        for (int i = 0; i < Sample; ++i) benchmark::DoNotOptimize(RenderChaos(InputOf(FrameJob(keys, i * Step, Frames, Width, Height))));
    TimeCounters(state, ProcessSeconds() - started);
}
BENCHMARK(BM_FernFramesDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The slice's frames, drawn beforehand, converted to YUV and encoded alone, on this one thread.
void BM_FernFramesEncoded(benchmark::State& state) {
    const std::vector<Keyframe> keys = FernKeys();
    std::vector<ChaosImage> pictures;
    for (int i = 0; i < Sample; ++i) pictures.push_back(RenderChaos(InputOf(FrameJob(keys, i * Step, Frames, Width, Height))));
    const std::string path = (std::filesystem::temp_directory_path() / "tavrel-animation-bench.mp4").string();
    const double started = ProcessSeconds();
    for (auto _ : state) {
        VideoFile video(path, 30);
        for (const ChaosImage& picture : pictures) video.Add(picture);
        video.Save();
    }
    std::filesystem::remove(path);
    TimeCounters(state, ProcessSeconds() - started);
}
BENCHMARK(BM_FernFramesEncoded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
