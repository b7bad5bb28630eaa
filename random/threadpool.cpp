/*
 * Worker threads loop over a shared list of jobs, copying it under one mutex and running a piece
 * with the mutex released. A thread that finds no piece sleeps until a counter raised by Add and
 * Wake moves on. ParallelFor adds its loop as such a job, takes chunks itself beside the workers,
 * then blocks until the last chunk has ended.
 */
#include "threadpool.h"

#include <algorithm>
#include <atomic>
#include <memory>

ThreadPool::ThreadPool(int threads) {
    threads_.reserve(static_cast<std::size_t>(std::max(threads, 1)));
    for (int t = 0; t < std::max(threads, 1); ++t) threads_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool(static_cast<int>(std::max(1U, std::thread::hardware_concurrency())));
    return pool;
}

void ThreadPool::Add(PoolJob job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++wakes_;
    }
    wake_.notify_all();
}

void ThreadPool::Wake() {
    {
        const std::lock_guard lock(mutex_);
        ++wakes_;
    }
    wake_.notify_all();
}

std::uint64_t ThreadPool::PiecesRun() const {
    const std::lock_guard lock(mutex_);
    return pieces_;
}

void ThreadPool::Work() {
    std::unique_lock lock(mutex_);
    std::vector<PoolJob> jobs;
    while (!quit_) {
        std::erase_if(jobs_, [](const PoolJob& job) { return job.over(); });
        // Read under the mutex before the scan: an Add or Wake during the scan makes wakes_
        // differ, so the wait below returns at once instead of sleeping past new work.
        const std::uint64_t seen = wakes_;
        jobs.assign(jobs_.begin(), jobs_.end());
        // With three jobs and turn_ at 4, the scan tries jobs 1, 2, 0.
        const std::size_t first = jobs.empty() ? 0 : turn_++ % jobs.size();
        lock.unlock();
        bool ran = false;
        for (std::size_t k = 0; k < jobs.size() && !ran; ++k) ran = jobs[(first + k) % jobs.size()].runPiece();
        jobs.clear();  // a job ended meanwhile is let go of here, not kept until the next piece
        lock.lock();
        if (ran)
            ++pieces_;
        else
            wake_.wait(lock, [&] { return quit_ || wakes_ != seen; });
    }
}

namespace {

// Consecutive indices handed out a chunk at a time; the caller waits for the last to end.
class ForLoop {
public:
    ForLoop(std::size_t count, std::size_t chunk, const std::function<void(std::size_t)>& body)
        : count_(count), chunk_(std::max<std::size_t>(chunk, 1)), body_(body) {}
    bool TakeChunk() {
        // With count 10 and chunk 4, calls get 0, 4 and 8, the last covering only 8 and 9; the
        // next gets 12 and fails.
        const std::size_t first = next_.fetch_add(chunk_);
        if (first >= count_) return false;
        const std::size_t last = std::min(count_, first + chunk_);
        for (std::size_t i = first; i < last; ++i) body_(i);
        const std::lock_guard lock(mutex_);
        ended_ += last - first;
        if (ended_ == count_) done_.notify_all();
        return true;
    }
    bool AllTaken() const { return next_.load() >= count_; }
    void Wait() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return ended_ == count_; });
    }

private:
    const std::size_t count_, chunk_;
    // Borrowed from ParallelFor's caller: a worker arriving after the loop has ended finds no
    // index left and returns before touching it.
    const std::function<void(std::size_t)>& body_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable done_;
    std::size_t ended_ = 0;
};

}  // namespace

void ThreadPool::ParallelFor(std::size_t count, std::size_t chunk, const std::function<void(std::size_t)>& body) {
    if (count == 0) return;
    // Shared, because a worker's copy of the job can outlive this call.
    auto loop = std::make_shared<ForLoop>(count, chunk, body);
    Add({[loop] { return loop->TakeChunk(); }, [loop] { return loop->AllTaken(); }});
    while (loop->TakeChunk()) {
    }
    // The last chunks may still be running on workers.
    loop->Wait();
}
