// Steps of the same maps and view are a function of the set alone: once a set equals one of the
// sets a few steps before it, the sets go round the same cycle from there on, and the set after any
// later step follows from the number of steps left.
#pragma once

#include "sizedset.h"

#include <cstdint>
#include <deque>
#include <vector>

class SetRepeat {
public:
    // The longest cycle looked for, in steps.
    static constexpr int Longest = 64;

    // After each step, with the new set and the step count: once the sets are known to repeat, the
    // cycle's length (1 when the set stays as it is, 2 when it alternates, ...), 0 before. A set
    // that looks like one before it (an equal fingerprint) is kept and compared in full when the
    // cycle should bring it back.
    int Seen(const SizedSet& set, int step);
    // The step count at which the repeat was known: the set of any later step a whole number of
    // cycles on is this one.
    int Since() const { return since_; }

private:
    static std::uint64_t Fingerprint(const SizedSet& set);

    std::deque<std::uint64_t> recent_;  // the latest sets' fingerprints, the newest first
    std::vector<std::uint8_t> kept_;
    int period_ = 0, wait_ = 0;  // the kept set's possible cycle, steps until it is compared
    bool confirmed_ = false;
    int since_ = 0;
};
