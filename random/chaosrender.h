// One render of the random algorithm, on the program's pool of threads. The points are cut into
// fixed chunks, each with its own random stream from (seed, chunk number); the chunks' counts are
// added, so the picture is the same byte for byte on any number of threads. Pictures whose counts
// would not fit in the input's count budget are drawn in horizontal strips, each strip running the
// same chains and keeping the points that fall in it.
#pragma once

#include "chaosinput.h"

#include <cstdint>
#include <memory>

// The points a thread plots between two looks at the cancel flag.
inline constexpr std::uint64_t ChaosBlockPoints = 16384;

// Where a render is: the passes in the order they come (clearing and counting once a strip).
enum class ChaosPass { Background, Clearing, Counting, StripPixels, DensityColours, Done };

class ChaosRender {
public:
    // Starts at once and returns: the pool's threads do the work. Throws ChaosInputError as
    // CheckChaosInput.
    explicit ChaosRender(const ChaosInput& input);
    ~ChaosRender();  // cancels and waits
    ChaosRender(const ChaosRender&) = delete;
    ChaosRender& operator=(const ChaosRender&) = delete;

    // Asks the threads to stop; each finishes at most the block of work it is doing.
    void Cancel();
    // Until the render is finished or, cancelled, no thread works on it; this thread helps.
    void Wait();
    // Every point of every strip plotted and the picture made.
    bool Finished() const;
    ChaosPass Pass() const;
    // Points moved so far over all strips, and how many there are in all (points x strips).
    std::uint64_t WorkDone() const;
    std::uint64_t WorkTotal() const;
    int Strips() const;
    // The counts' arrays: threads that count at once, never more than the pool has.
    int Counters() const;
    // The blocks of work (points, rows, a megabyte of counts) that ended after Cancel: at most
    // one for each thread then working on the render.
    std::uint64_t BlocksAfterCancel() const;
    // The picture so far: safe at any moment, from any thread.
    ChaosImage Snapshot() const;
    // Waits, then the picture (as far as it got when cancelled). Once: a finished picture is
    // handed over, not copied.
    ChaosImage Result();

private:
    class Job;
    std::shared_ptr<Job> job_;
};

// Renders and waits.
ChaosImage RenderChaos(const ChaosInput& input);
