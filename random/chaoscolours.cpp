#include "chaoscolours.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Red, green, orange as the editor draws T1, T2, T3; then clearly different colours, none of
// them the default point colour (pure blue). $00BBGGRR.
constexpr std::array<TColor, 12> MapPalette = {
    0x0000E6,  // T1 red        (230, 0, 0)
    0x00A000,  // T2 green      (0, 160, 0)
    0x008CFF,  // T3 orange     (255, 140, 0)
    0xC80096,  // violet        (150, 0, 200)
    0xAAAA00,  // teal          (0, 170, 170)
    0xA000E6,  // magenta       (230, 0, 160)
    0x14508C,  // brown         (140, 80, 20)
    0x007878,  // olive         (120, 120, 0)
    0xE68C00,  // sky blue      (0, 140, 230)
    0x646464,  // grey          (100, 100, 100)
    0x0096BE,  // ochre         (190, 150, 0)
    0x8C2846,  // indigo        (70, 40, 140)
};

struct Stop {
    double t;
    int r, g, b;
};
// Dark to light on black; on white the light end comes first.
constexpr std::array<Stop, 5> OnBlack = {{{0, 0, 0, 0}, {0.25, 60, 10, 110}, {0.5, 180, 40, 90},
                                          {0.75, 250, 140, 20}, {1, 255, 250, 190}}};
constexpr std::array<Stop, 5> OnWhite = {{{0, 255, 255, 255}, {0.25, 250, 220, 90}, {0.5, 240, 120, 20},
                                          {0.75, 150, 20, 90}, {1, 30, 0, 60}}};

TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

}  // namespace

TColor MapColor(int map) { return MapPalette[static_cast<std::size_t>(map) % MapPalette.size()]; }

TColor DensityColor(double t, bool blackBackground) {
    const auto& stops = blackBackground ? OnBlack : OnWhite;
    t = std::clamp(t, 0.0, 1.0);
    std::size_t k = 1;
    while (k + 1 < stops.size() && t > stops[k].t) ++k;
    const Stop& lo = stops[k - 1];
    const Stop& hi = stops[k];
    const double s = (t - lo.t) / (hi.t - lo.t);
    auto mix = [s](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * s)); };
    return Rgb(mix(lo.r, hi.r), mix(lo.g, hi.g), mix(lo.b, hi.b));
}

std::array<TColor, 256> DensityPalette(bool blackBackground) {
    std::array<TColor, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = DensityColor(static_cast<double>(i) / 255, blackBackground);
    return palette;
}
