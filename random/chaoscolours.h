// The random algorithm's colours: each map's, and the density scale.
#pragma once

#include "figuretypes.h"

#include <array>
#include <cstdint>

// A map's colour: T1 red, T2 green, T3 orange as the editor draws them, then a fixed palette,
// repeated from the fourth map on after the twelfth.
TColor MapColor(int map);
// The density scale at t in [0, 1] (0: fewest hits, 1: most), on a white or a black background.
TColor DensityColor(double t, bool blackBackground);
// The density scale in 256 steps.
std::array<TColor, 256> DensityPalette(bool blackBackground);

inline void PutRgb(std::uint8_t* p, TColor color) {
    p[0] = static_cast<std::uint8_t>(color & 0xFF);
    p[1] = static_cast<std::uint8_t>(color >> 8 & 0xFF);
    p[2] = static_cast<std::uint8_t>(color >> 16 & 0xFF);
}
