// The program's threads: one a core, started once and kept for the program's life. Work comes to
// them as jobs cut into pieces; every thread with nothing to do takes the next piece of a job, the
// jobs in turn, so that several jobs move on together and none starts threads of its own.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A job the pool runs a piece at a time. Both calls come from any thread, several at once, and
// what they hold lives as long as the pool holds the job.
struct PoolJob {
    // Takes one piece and runs it; false when none could be taken now (all taken, or the pieces
    // in hand must end before more are handed out). A job that hands out pieces again once it has
    // said false calls ThreadPool::Wake.
    std::function<bool()> runPiece;
    // No piece will ever be handed out again: the pool lets go of the job.
    std::function<bool()> over;
};

class ThreadPool {
public:
    explicit ThreadPool(int threads);
    ~ThreadPool();  // waits for the pieces running, then ends the threads
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The program's pool: one thread a core, at least one.
    static ThreadPool& Shared();

    int Size() const { return static_cast<int>(threads_.size()); }
    // The threads start taking the job's pieces.
    void Add(PoolJob job);
    // Some job has pieces again.
    void Wake();
    // body(i) for every i in [0, count), in chunks of consecutive i, on the pool's threads and
    // this one; returns once every call has returned.
    void ParallelFor(std::size_t count, std::size_t chunk, const std::function<void(std::size_t)>& body);
    // The pieces run so far by the pool's own threads, over all jobs.
    std::uint64_t PiecesRun() const;

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<PoolJob> jobs_;
    std::uint64_t wakes_ = 0;  // counts Add and Wake, so that no call is missed between scans
    std::size_t turn_ = 0;     // the job looked at first, in turn
    std::uint64_t pieces_ = 0;
    bool quit_ = false;
    std::vector<std::thread> threads_;
};
