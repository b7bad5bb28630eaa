#include "background.h"

#include "threadpool.h"

#include <atomic>
#include <memory>
#include <utility>

// A job of one piece on the program's pool: no thread of its own.
void RunInBackground(std::function<void()> work) {
    auto taken = std::make_shared<std::atomic<bool>>(false);
    auto task = std::make_shared<std::function<void()>>(std::move(work));
    ThreadPool::Shared().Add({[taken, task] {
                                  if (taken->exchange(true)) return false;
                                  (*task)();
                                  return true;
                              },
                              [taken] { return taken->load(); }});
}
