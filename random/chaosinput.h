// What the random algorithm draws and what it hands back: its input, checked, and its picture.
#pragma once

#include "colourlook.h"
#include "figuretypes.h"
#include "mapgeometry.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

inline constexpr int MaxChaosMaps = 100;
// Pixels 0..extent in each direction: at most 16384 x 16384 pixels.
inline constexpr int MaxChaosExtent = 16383;
inline constexpr std::uint64_t MaxChaosPoints = 1'000'000'000'000ULL;
inline constexpr int MaxChaosThreads = 256;

enum class ColorMode { None, ByMap, Density, Palette };

inline constexpr int MaxSupersample = 4;

struct ChaosInput {
    std::vector<TAffineMap> maps;  // b as held
    std::vector<double> weights;   // one per map, not negative, not all 0; scaled to sum 1
    TViewWindow view{0, 2, 0, 2};
    int extent = 500;  // pixels 0..extent in each direction
    std::uint64_t points = 1'000'000;
    std::uint64_t seed = 1;
    ColorMode color = ColorMode::None;
    bool blackBackground = false;
    TColor pointColor = 0xFF0000;
    // The most threads that count at once; never more than the program's pool has.
    int threads = 1;
    // The memory the counts may take before the picture is drawn in strips.
    std::size_t countBudget = std::size_t{512} << 20;
    // The chains on the processor's vector lanes when it has them (AVX-512); false keeps to the
    // plain instructions. The picture is the same either way.
    bool vectorLanes = true;
    // Density to brightness, for the density, by-map and palette modes.
    ToneSettings tone;
    // The palette mode's gradient and each map's place in it (none: spread evenly).
    Palette palette = *FindPalette(DefaultPalette);
    std::vector<MapTint> tints;
    // Sub-pixels a side: each pixel blends its sub-pixels' counts (1: one point, one pixel).
    int supersample = 1;
    // Pixel rows 0..rows; -1: as many as the columns. The view's y side spans them.
    int rows = -1;
    // The picture's alpha (transparent where nothing was drawn), and 16 bits a channel.
    bool alpha = false;
    bool deep = false;
    int Rows() const { return rows < 0 ? extent : rows; }
};

// An input the renderer cannot draw: the reason, in Italian.
struct ChaosInputError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
// Throws ChaosInputError for any value out of range.
void CheckChaosInput(const ChaosInput& input);

// A picture, rows from the top, 3 bytes (red, green, blue) a pixel, each row padded to 4 bytes.
struct ChaosImage {
    int width = 0, height = 0;
    std::size_t stride = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<std::uint8_t> alpha;   // a byte a pixel, rows unpadded; empty: opaque
    std::vector<std::uint16_t> deep;   // red, green, blue, alpha in 16 bits a pixel; empty: from rgb
    TColor Pixel(int x, int y) const {
        const std::uint8_t* p = rgb.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
        return static_cast<TColor>(p[0]) | static_cast<TColor>(p[1]) << 8 | static_cast<TColor>(p[2]) << 16;
    }
};

// The point every chain starts from: T1's fixed point, the origin when T1 has none.
WorldPoint ChaosStart(const TAffineMap& m);
