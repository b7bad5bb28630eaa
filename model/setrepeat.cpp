/*
 * Finds when a sequence of sets starts to repeat, in two stages: a cheap fingerprint match
 * proposes a cycle length, then a full comparison one cycle later confirms or drops it. It expects
 * one call per step, in order, since the wait is counted in calls.
 */
#include "setrepeat.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t CellCount(const SizedSet& set) {
    return static_cast<std::size_t>(set.Stride()) * static_cast<std::size_t>(set.Extent() + 1);
}

}  // namespace

std::uint64_t SetRepeat::Fingerprint(const SizedSet& set) {
    const std::size_t size = CellCount(set);
    const std::uint8_t* cells = set.Cells();
    std::uint64_t hash = 0x9E3779B97F4A7C15U;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, cells + i, 8);
        hash = (hash ^ word) * 0x100000001B3U;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ cells[i]) * 0x100000001B3U;
    return hash;
}

int SetRepeat::Seen(const SizedSet& set, int step) {
    if (confirmed_) return period_;
    // A match two sets back at step 10 keeps that set with a wait of 2; step 12 compares it and
    // becomes the value of Since.
    if (period_ != 0 && --wait_ == 0) {
        // The set the kept one would be, were the sets to go round a cycle of that length.
        confirmed_ = std::equal(kept_.begin(), kept_.end(), set.Cells());
        if (confirmed_) {
            since_ = step;
            return period_;
        }
        // The current set goes on below and may propose a new cycle in this same call.
        period_ = 0;
        kept_ = {};
    }
    const std::uint64_t print = Fingerprint(set);
    const auto same = std::find(recent_.begin(), recent_.end(), print);
    // One candidate is tested at a time; the search starts from the newest, so the shortest
    // matching cycle wins.
    if (period_ == 0 && same != recent_.end()) {
        period_ = wait_ = static_cast<int>(same - recent_.begin()) + 1;
        kept_.assign(set.Cells(), set.Cells() + CellCount(set));
    }
    recent_.push_front(print);
    if (recent_.size() > static_cast<std::size_t>(Longest)) recent_.pop_back();
    return 0;
}
