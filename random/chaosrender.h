// One render of the random algorithm, on the program's pool of threads. A view that shows part of
// the figure is drawn through its leaves (viewleaves.h), so that nearly every point lands in it;
// the input's points count those that land. The points are cut into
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

// For a program that renders again and again: memory a render gives back (its picture, density
// codes and coverage, a few megabytes) is kept for the next instead of going back to the system
// and being faulted in again a page at a time, which cost more than a tenth of a render. Buffers
// of 32 MB and more still come from the system and go back to it. Called once, at start.
void KeepRenderMemory() noexcept;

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
    // Of `moved` points, about how many land in the picture: all of them for a view that holds
    // the whole figure, about the input's points once every point is moved.
    std::uint64_t InView(std::uint64_t moved) const;
    // Every map a contraction: the points are taken into the view through its leaves, so a zoom
    // keeps its detail. Otherwise the whole figure's points are drawn, and a zoom thins them.
    bool ZoomAddsDetail() const;
    // The longest composition of maps a point is taken through; 0 for the whole figure.
    int Depth() const;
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
