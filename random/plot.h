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
    std::uint16_t red, green, blue;
    std::uint64_t packed;  // a hit of this colour in a packed cell (PackedSums), ready to add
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

// What a cell of the counts holds: a sub-pixel's hits in 16 bits (HitsOnly), a sub-pixel's hits
// and the sums of its maps' red, green and blue in 4 x 32 bits (WideSums), or, with two sub-pixels
// a side, a whole pixel's hits and sums packed in 64 bits beside a bit for each of its four
// sub-pixels hit (PackedSums): a quarter of the cells at half the size, so the counts of a
// coloured picture take what its density's do and stay as near the processor.
constexpr int HitsOnly = 1, PackedSums = 2, WideSums = 4;

// The packed cell: red, green and blue sums in 16 bits each from bit 0, 16, 32; the hits from
// bit 48; bit 57 once the cell has moved counts to the spill; the sub-pixels hit from bit 60. A sum of at most PackedSpillAt colours of 255 fits
// its 16 bits (255 x 257 = 65535), so one 64-bit addition adds every field without a carry.
constexpr int PackedHitsShift = 48, PackedCoverShift = 60;
constexpr std::uint64_t PackedSpillAt = 257;
constexpr std::uint64_t PackedCover = std::uint64_t{0xF} << PackedCoverShift;
constexpr std::uint64_t PackedHits = std::uint64_t{0x1FF} << PackedHitsShift;
constexpr std::uint64_t PackedSpilt = std::uint64_t{1} << 57;

// A move of colour `rgb` (red in the low byte) with its packed hit.
inline Move Coloured(Move m, std::uint32_t rgb) {
    m.red = static_cast<std::uint16_t>(rgb & 0xFF);
    m.green = static_cast<std::uint16_t>(rgb >> 8 & 0xFF);
    m.blue = static_cast<std::uint16_t>(rgb >> 16 & 0xFF);
    m.packed = m.red | std::uint64_t{m.green} << 16 | std::uint64_t{m.blue} << 32 | std::uint64_t{1} << PackedHitsShift;
    return m;
}

// The packed cell of a sub-pixel's tiled index (TiledIndex below), and its sub-pixel's bit: a
// tile of 8 x 4 sub-pixels is 4 x 2 pixels, one cache line of packed cells.
inline std::size_t PackedCell(std::size_t subPixel) {
    const std::size_t local = subPixel & 31;  // row in tile << 3 | column in tile
    return (subPixel >> 5) << 3 | (local >> 2 & 4) | (local >> 1 & 3);
}
inline unsigned PackedBit(std::size_t subPixel) { return static_cast<unsigned>((subPixel >> 2 & 2) | (subPixel & 1)); }

// A pixel of the strip, or none: 32 bits index every pixel of the largest picture.
constexpr std::uint32_t NoPixel = ~std::uint32_t{0};

// The counts of one thread. A count about to outgrow its cell is moved to the shared spill, so
// none ever wraps.
template <int Lanes>
struct Counter {
    using Cell = std::conditional_t<Lanes == HitsOnly, std::uint16_t, std::conditional_t<Lanes == PackedSums, std::uint64_t, std::uint32_t>>;
    static constexpr Cell SpillAt = Lanes == HitsOnly ? 0xFFFF : 1U << 24;
    static constexpr bool Colours = Lanes != HitsOnly;
    Cell* counts;
    void (*spill)(void* owner, std::size_t pixel, void* cell);
    void* owner;

    // What the counts are addressed by: a sub-pixel's tiled index, or with packed cells the cell
    // and the sub-pixel's bit in it (cell << 2 | bit), which the vector lanes work out eight at a
    // time. NoPixel stays NoPixel.
    static std::uint32_t SlotOf(std::uint32_t pixel) {
        if constexpr (Lanes == PackedSums)
            return pixel == NoPixel ? NoPixel : static_cast<std::uint32_t>(PackedCell(pixel) << 2 | PackedBit(pixel));
        else
            return pixel;
    }
    // Where a slot's count lies, to fetch it early.
    const Cell* Where(std::size_t slot) const {
        if constexpr (Lanes == PackedSums)
            return counts + (slot >> 5 << 3);
        else
            return counts + slot * Lanes;
    }
    [[gnu::always_inline]] void Add(std::size_t slot, const Move& m) const {
        if constexpr (Lanes == PackedSums) {
            const std::size_t at = slot >> 2;
            std::atomic_ref<Cell> ref(counts[at]);
            const std::uint64_t value = (ref.load(std::memory_order_relaxed) + m.packed) | std::uint64_t{1} << (PackedCoverShift + (slot & 3));
            ref.store(value, std::memory_order_relaxed);
            if ((value & PackedHits) == PackedSpillAt << PackedHitsShift) [[unlikely]]
                spill(owner, at, counts + at);
            return;
        }
        Cell* cell = counts + slot * Lanes;
        const Cell hits = Bump(cell[0], 1);
        if constexpr (Lanes == WideSums) {
            Bump(cell[1], m.red);
            Bump(cell[2], m.green);
            Bump(cell[3], m.blue);
        }
        if (hits == SpillAt) [[unlikely]]
            spill(owner, slot, cell);
    }
    // The owner alone writes; a snapshot may read at any time.
    static Cell Bump(Cell& cell, std::uint32_t by) {
        std::atomic_ref<Cell> ref(cell);
        const auto value = static_cast<Cell>(ref.load(std::memory_order_relaxed) + by);
        ref.store(value, std::memory_order_relaxed);
        return value;
    }
};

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
