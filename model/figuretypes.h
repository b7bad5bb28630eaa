// The figure's values as every tool passes them: a map, a view, a colour, the limit on the maps,
// and how a computed number is stored. No state: the window's figure is in figure.h.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

// $00BBGGRR: red in the lowest byte, blue in the third.
using TColor = std::uint32_t;

struct TAffineMap {
    double a, b, c, d, e, f;  // b as held: the negative of what the user types
};

struct TViewWindow {
    double x1, x2, y1, y2;
};

inline constexpr int GridExtentX = 551;
inline constexpr int GridExtentY = 511;
// First index x (0..550), second y (0..510); a cell holding 1 is in the set.
using TPointGrid = std::int32_t[GridExtentX][GridExtentY];

// Index k = 0..20 of the initial lattice on a grid of extent N: floor(0.4 N + 0.01 N k), in
// integers so that it is exactly 200 + 5k at 500.
inline int InitialSquareCell(int extent, int k) { return extent * (40 + k) / 100; }

// A figure has 1 to MaxMapCount maps, applied in their order.
inline constexpr int MaxMapCount = 100;

// The same map as held: every coefficient the same to the bit. -0 and 0 differ (a file and the
// fields write them apart), and a map equals itself even when it holds a NaN, so a change that
// changes nothing is never taken for one.
inline bool SameMap(const TAffineMap& one, const TAffineMap& other) {
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    return bits(one.a) == bits(other.a) && bits(one.b) == bits(other.b) && bits(one.c) == bits(other.c) &&
           bits(one.d) == bits(other.d) && bits(one.e) == bits(other.e) && bits(one.f) == bits(other.f);
}

// The figure at start-up: three halvings towards (0, 0), (1, 0) and (0, 1), drawn in red.
inline constexpr std::array<TAffineMap, 3> StartupMaps = {
    {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}};
inline constexpr TViewWindow StartupView = {0, 2, 0, 2};
inline constexpr TColor StartupPointColor = 0xFF0000;

[[noreturn]] void RaiseOverflow();
// Stores an extended value as a double; "Floating point overflow" beyond the double range.
inline double StoreDouble(long double value) {
    const double stored = static_cast<double>(value);
    if (std::isinf(stored) && !std::isinf(value)) [[unlikely]]
        RaiseOverflow();
    return stored;
}
