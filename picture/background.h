// Work that must not hold up the window (a picture's save), run on the program's threads.
#pragma once

#include <functional>

// Runs `work` on a thread of the program's pool and returns at once. `work` owns what it uses and
// lets no exception out.
void RunInBackground(std::function<void()> work);
