/*
 * Turns the parsed options into the input of the random renderer, runs it and saves the picture.
 * RandomInput settles the defaults that depend on several options and checks the result;
 * RenderRandom then takes that input, reports progress while the work runs, and writes the file.
 */
#include "randomrender.h"

#include "imagefile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unistd.h>

ChaosInput RandomInput(const RenderOptions& options, const RandomOptions& random, std::span<const TAffineMap> maps,
                       TColor pointColor) {
    ChaosInput input;
    input.maps.assign(maps.begin(), maps.end());
    switch (random.weights) {
    case WeightRule::Area: input.weights = AreaWeights(maps); break;
    case WeightRule::Equal: input.weights = EqualWeights(maps.size()); break;
    case WeightRule::File: input.weights = options.weights; break;
    }
    input.view = options.view;
    input.extent = random.size > 0 ? random.size : options.size;
    // A side not given comes from the extent: with extent 500, --width 801 alone makes 801 x 501
    // pixels, so extent 800 and rows 500. The view is widened to match.
    if (random.width > 0 || random.height > 0) {
        const int width = random.width > 0 ? random.width : input.extent + 1;
        const int height = random.height > 0 ? random.height : input.extent + 1;
        input.extent = width - 1;
        input.rows = height - 1;
        input.view = WidenedView(options.view, width, height);
    }
    input.tone = random.tone;
    // With no --tone, the palette mode or any tone setting turns it on; an explicit on or off is
    // left alone.
    if (!random.toneGiven) input.tone.on = random.colorBy == ColorMode::Palette || random.toneTouched;
    // A name given with --palette beats the flame's own gradient. FindPalette can be dereferenced
    // because Apply has checked the name.
    input.palette = random.ownPalette && !random.paletteGiven ? *random.ownPalette : *FindPalette(random.palette);
    input.supersample = random.supersample;
    // Tints belong to maps by position, so a list of another length is left out and the places are
    // spread evenly.
    if (random.tints.size() == maps.size()) input.tints = random.tints;
    input.alpha = random.transparent;
    input.deep = random.bits == 16;
    input.points = random.points;
    input.seed = random.seed;
    input.color = random.colorBy;
    input.blackBackground = random.blackBackground;
    input.pointColor = pointColor;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    input.threads = random.threads > 0 ? random.threads : static_cast<int>(std::clamp<unsigned>(cores, 1, MaxChaosThreads));
    CheckChaosInput(input);
    return input;
}

namespace {

// One line rewritten in place: points done, of how many, and the rate so far.
void ShowProgress(const ChaosRender& render, std::chrono::steady_clock::time_point started) {
    // The carriage return goes back over the previous line, and the spaces at the end cover what a
    // longer one left behind.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto done = static_cast<double>(render.WorkDone());
    std::fprintf(stderr, "\rpunti: %.0f di %.0f (%.1f milioni al secondo)  ", done, static_cast<double>(render.WorkTotal()),
                 seconds > 0 ? done / seconds / 1e6 : 0.0);
    std::fflush(stderr);
}

}  // namespace

namespace {

// When standard error is a file or a pipe the polling is skipped, so no progress text ends up in
// logs.
ChaosImage Rendered(const ChaosInput& input) {
    ChaosRender render(input);
    if (isatty(STDERR_FILENO) == 1) {
        const auto started = std::chrono::steady_clock::now();
        while (!render.Finished()) {
            ShowProgress(render, started);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        // Drawn once more after the loop, since the last line shown can be 200 ms old.
        ShowProgress(render, started);
        std::fputc('\n', stderr);
    }
    return render.Result();
}

}  // namespace

void RenderRandom(const ChaosInput& input, const std::string& output, const std::string& ifsText, int bits) {
    // The counts are gone before the file is encoded: the picture and its file alone share the memory.
    const ChaosImage image = Rendered(input);
    SaveChaosImage(image, output, ifsText, bits);
}

// For the view 0..2 by 0..2 at 801 x 401, the pixel sizes are 2/800 = 0.0025 and 2/400 = 0.005.
// The larger is kept, so the half sides are 2 and 1 and the view becomes -1..3 by 0..2. Both sides
// must be at least 2 pixels, or the division is by zero.
TViewWindow WidenedView(const TViewWindow& view, int width, int height) {
    const double w = view.x2 - view.x1, h = view.y2 - view.y1;
    // The larger of the two pixel sizes, each side stretched to it.
    const double pixel = std::max(std::abs(w) / (width - 1), std::abs(h) / (height - 1));
    const double cx = (view.x1 + view.x2) / 2, cy = (view.y1 + view.y2) / 2;
    // copysign keeps the direction of an axis that runs backwards, with x2 below x1 or y2 below
    // y1.
    const double hw = std::copysign(pixel * (width - 1) / 2, w), hh = std::copysign(pixel * (height - 1) / 2, h);
    return {cx - hw, cx + hw, cy - hh, cy + hh};
}
