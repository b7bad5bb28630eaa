#include "background.h"

#include <QThreadPool>

#include <utility>

// One place hands the work to threads, so that it can move to the program's one pool.
void RunInBackground(std::function<void()> work) { QThreadPool::globalInstance()->start(std::move(work)); }
