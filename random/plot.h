// Where a moved point is counted: the pixel of the strip it falls in, and the counts of one
// array, which never wrap.
#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace chaos {

constexpr double RoundingMagic = 0x1.8p52;  // adding it leaves round-half-even(v) in the low bits

struct alignas(64) Move {
    double a, b, c, d, e, f;
    std::uint32_t red, green, blue;
};

class LeafTable;

// Where the points go: the view's rule and the strip of rows being counted.
struct Frame {
    double x1, y1, sx, sy, upper;
    int extent, tilesPerRow, row0, rows;
    int rowBase;  // extent - row0: the strip's row of v = 0
    // The view's leaves, each point taken through one; none: the points are plotted as they are.
    const LeafTable* leaves = nullptr;
};

inline int Rounded(double v) { return static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(v + RoundingMagic)); }

// The counts of one thread: a pixel's hits in 16 bits, or its hits and the sums of its maps'
// red, green and blue in 32. A count about to outgrow them is moved to the shared spill, so none
// ever wraps.
template <int Lanes>
struct Counter {
    using Cell = std::conditional_t<Lanes == 1, std::uint16_t, std::uint32_t>;
    static constexpr Cell SpillAt = Lanes == 1 ? 0xFFFF : 1U << 24;
    Cell* counts;
    void (*spill)(void* owner, std::size_t pixel, void* cell);
    void* owner;

    void Add(std::size_t pixel, const Move& m) const {
        Cell* cell = counts + pixel * Lanes;
        const Cell hits = Bump(cell[0], 1);
        if constexpr (Lanes == 4) {
            Bump(cell[1], m.red);
            Bump(cell[2], m.green);
            Bump(cell[3], m.blue);
        }
        if (hits == SpillAt) [[unlikely]]
            spill(owner, pixel, cell);
    }
    // The owner alone writes; a snapshot may read at any time.
    static Cell Bump(Cell& cell, std::uint32_t by) {
        std::atomic_ref<Cell> ref(cell);
        const auto value = static_cast<Cell>(ref.load(std::memory_order_relaxed) + by);
        ref.store(value, std::memory_order_relaxed);
        return value;
    }
};

// A pixel of the strip, or none: 32 bits index every pixel of the largest picture.
constexpr std::uint32_t NoPixel = ~std::uint32_t{0};

// Counts in tiles of 8 x 4 pixels, one cache line of 16-bit counts each: a figure's neighbouring
// points share lines, so far fewer lines hold its counts than in rows.
constexpr int TileWidth = 8, TileHeight = 4, TilePixels = TileWidth * TileHeight;
inline std::size_t TiledIndex(int row, int col, int tilesPerRow) {
    const auto tile = static_cast<std::size_t>(row >> 2) * static_cast<std::size_t>(tilesPerRow) + static_cast<std::size_t>(col >> 3);
    return tile << 5 | static_cast<std::size_t>((row & 3) << 3 | (col & 7));
}

// The pixel of a point in the strip, by the grid's rule; NoPixel outside it. Coordinates are
// first held to [-1, extent + 0.75] (a NaN to -1), where the rounding trick is exact, and then
// checked as integers, with no branch on the way.
inline std::uint32_t PixelOf(double x, double y, const Frame& f) {
    const double u = std::min(std::max(-1.0, (x - f.x1) * f.sx), f.upper);
    const double v = std::min(std::max(-1.0, (y - f.y1) * f.sy), f.upper);
    const int col = Rounded(u), row = f.rowBase - Rounded(v);
    if (static_cast<unsigned>(col) > static_cast<unsigned>(f.extent) || static_cast<unsigned>(row) >= static_cast<unsigned>(f.rows))
        return NoPixel;
    return static_cast<std::uint32_t>(TiledIndex(row, col, f.tilesPerRow));
}

// The chains of one chunk, a round at a time: three 64-bit draws give the eight chains'

}  // namespace chaos
