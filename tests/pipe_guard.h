// A hang guard for a pipe the program must never wait on: if the test is still running after 10 s,
// the pipe is opened for reading and writing and closed again, which lets go of an open or a read
// or write held on it, so that the test goes on to fail instead of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

class PipeGuard {
public:
    explicit PipeGuard(std::string fifo)
        : fifo_(std::move(fifo)), thread_([this] {
              std::unique_lock lock(mutex_);
              if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) return;
              freed_ = true;
              // Each open lets go of one waiter; a reader or writer blocked since is let go next time.
              while (!done_) {
                  const int fd = open(fifo_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
                  lock.unlock();
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  if (fd >= 0) close(fd);
                  lock.lock();
              }
          }) {}
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;
    ~PipeGuard() { Stop(); }
    // Whether the program had to be let go: it waited on the pipe for 10 s.
    bool Stop() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
        return freed_;
    }

private:
    std::string fifo_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::atomic<bool> freed_{false};
    std::thread thread_;
};
