// tavrel-render's options of an animation, taken out of the command line before the rest is read.
#pragma once

#include "keyframes.h"
#include "options.h"
#include "randomoptions.h"

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t MaxFrames = 1'000'000;

struct AnimateOptions {
    std::string file;  // --animate: the keyframes are its entries, in order
    std::size_t frames = 0;
    bool loop = false;
    bool linear = false;  // no easing at the keyframes
    std::size_t first = 0, last = 0;  // --frame-range, both drawn; the whole run when not given
    bool rangeGiven = false;
    int fps = 30;
    bool tuned = false;  // an option other than --animate given
};

struct AnimateSplit {
    AnimateOptions animate;
    std::vector<std::string> rest;
};

// Takes --animate, --frames, --loop, --linear, --frame-range and --fps out of the arguments.
// Throws UsageError with a one-line Italian reason.
AnimateSplit TakeAnimateOptions(const std::vector<std::string>& args);

// The checks that need the other options: the figure and the grid's own options refused, the
// range inside the frames. Throws UsageError.
void CheckAnimateOptions(const AnimateOptions& animate, const RenderOptions& options, const RandomOptions& random);

extern const char* const AnimateUsageText;
