// The command line of tavrel-render, read into the commands it stands for.
#pragma once

#include "figuretypes.h"
#include "flamefile.h"
#include "mapsandview.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be run as written; the program ends with status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The grid extents --size accepts.
inline constexpr int MinSize = 100, MaxSize = 8000;

struct RenderOptions {
    bool help = false;
    // Maps as held by the model (b already negated); unset ones keep their start-up values.
    std::array<std::optional<TAffineMap>, 3> maps;
    // The maps of the example or IFS entry opened (any count), which replace the start-up ones,
    // and the weights its file gives.
    MapList loaded;
    std::vector<double> weights;
    std::string ifsFile;
    std::string ifsName;
    TViewWindow view{0, 2, 0, 2};
    int steps = 8;
    int size = 500;  // grid extent N: an (N + 1) x (N + 1) picture
    bool drawOver = false;
    bool gridOverlay = false;
    std::optional<TColor> color;
    std::string everyStepPrefix;
    std::string output;
    // The figure tools of the Figura menu.
    bool stepsGiven = false;
    bool viewGiven = false;
    bool fit = false;
    bool untilStable = false;
    bool listExamples = false;
    std::string example;
    std::string saveIfs;
    std::string saveFlame;
    bool sizeGiven = false;
    // The palette and the maps' places in it, from a flame opened: written back by --save-flame.
    FlameColors flameColors;
};

// Arguments without the program name. Numbers always take a full stop, whatever the locale.
// Throws UsageError with a one-line reason.
RenderOptions ParseOptions(const std::vector<std::string>& args);

// "RRGGBB" (an optional leading '#') as a TColor ($00BBGGRR). Throws UsageError.
TColor ParseColor(const std::string& text);

std::string UsageText();
