// tavrel-render's options of the random algorithm, taken out of the command line before the rest
// is read, so that each part reads only its own options.
#pragma once

#include "chaosgame.h"
#include "options.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class WeightRule { Area, Equal, File };

// Grouped by option, not by size: one a run.
struct RandomOptions {  // NOLINT(clang-analyzer-optin.performance.Padding)
    std::uint64_t points = 0;  // --random; 0 when the grid algorithm draws
    ColorMode colorBy = ColorMode::None;
    bool blackBackground = false;
    WeightRule weights = WeightRule::Area;
    std::uint64_t seed = 1;
    int threads = 0;  // 0: one a core
    int size = 0;     // --size with --random, up to MaxChaosExtent; 0 when not given
    bool tuned = false;  // one of the options above other than --random given
    // The look: tone (on with the palette mode or any of its settings), gradient, sub-pixels,
    // the picture's shape and format.
    ToneSettings tone;
    bool toneGiven = false;    // --tone
    bool toneTouched = false;  // --gamma, --brightness or --vibrancy
    std::string palette = DefaultPalette;
    bool paletteGiven = false;
    std::vector<MapTint> tints;  // from the entry opened; none: spread evenly
    std::optional<Palette> ownPalette;  // a flame's own gradient, unless --palette names one
    int supersample = 1;
    int width = 0, height = 0;  // pixels; 0: from the size
    bool transparent = false;
    int bits = 8;
    bool listPalettes = false;
    bool looked = false;  // one of the look's options given
};

struct SplitCommandLine {
    RandomOptions random;
    std::vector<std::string> rest;  // for ParseOptions
};

// Takes --random, --color-by, --background, --weights, --seed, --threads, the look's options and
// --list-palettes (and --size, when --random is given, since the random algorithm draws larger
// pictures) out of the arguments.
// Throws UsageError with a one-line Italian reason.
SplitCommandLine TakeRandomOptions(const std::vector<std::string>& args);

// The checks that need both parts: the grid's own options refused with --random, --weights file
// without --ifs. Throws UsageError.
void CheckRandomOptions(const RandomOptions& random, const RenderOptions& options);

// "200M" and the like: digits with k, M or G. Throws UsageError naming `option`.
std::uint64_t PointsFrom(const std::string& option, const std::string& text);

// The help's part on the random algorithm: the pattern (or its translation) with the largest --size.
extern const char* const RandomUsagePattern;
std::string RandomUsageText(std::string pattern = RandomUsagePattern);
