// The program's pool of threads: every index of a parallel loop run once, loops inside loops on a
// single thread, and renders that share the pool's threads instead of starting their own.
#include "chaosgame.h"
#include "threadpool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(ThreadPool, ParallelForRunsEveryIndexOnceWhateverTheChunk) {
    ThreadPool pool(3);
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{5000}}) {
        std::vector<std::atomic<int>> runs(2001);
        pool.ParallelFor(runs.size(), chunk, [&](std::size_t i) { runs[i].fetch_add(1); });
        for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << "index " << i << ", chunk " << chunk;
    }
    pool.ParallelFor(0, 1, [](std::size_t) { ADD_FAILURE() << "no index to run"; });
}

// The caller takes pieces too, so a loop inside a loop ends even where the pool's one thread is
// busy with the outer one.
TEST(ThreadPool, ALoopInsideALoopEndsOnAPoolOfOneThread) {
    ThreadPool pool(1);
    std::atomic<int> inner{0};
    pool.ParallelFor(8, 1, [&](std::size_t) { pool.ParallelFor(50, 3, [&](std::size_t) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 8 * 50);
}

int ThreadsOfThisProcess() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    return -1;
}

ChaosInput SomeInput(std::uint64_t seed) {
    ChaosInput input;
    input.maps = {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}};
    input.weights = AreaWeights(input.maps);
    input.extent = 400;
    input.points = 6'000'000;
    input.seed = seed;
    input.color = ColorMode::Density;
    input.threads = 2;
    return input;
}

// Several renders at once, more than the pool has threads: no thread is started for any of them,
// the pool's threads move them all on, and each picture is the one it has alone.
TEST(ThreadPool, RendersAtOnceShareThePoolsThreads) {
    std::vector<ChaosImage> alone;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) alone.push_back(RenderChaos(SomeInput(seed)));
    const int before = ThreadsOfThisProcess();
    ASSERT_GT(before, ThreadPool::Shared().Size());
    std::vector<std::unique_ptr<ChaosRender>> renders;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) renders.push_back(std::make_unique<ChaosRender>(SomeInput(seed)));
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    for (std::size_t k = 0; k < renders.size(); ++k) {
        EXPECT_EQ(renders[k]->Result().rgb, alone[k].rgb) << "seed " << k + 1;
        EXPECT_TRUE(renders[k]->Finished());
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
