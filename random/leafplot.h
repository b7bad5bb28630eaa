// The leaves as the chains use them: each leaf's map from a point of the whole figure straight to
// pixel coordinates, rounded to doubles from the extended precision it was composed in, and the
// alias table that picks a leaf with its weight from 32 random bits.
#pragma once

#include "plot.h"
#include "viewleaves.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chaos {

// u = a x + b y + e is the column, v = c x + d y + f the row counted up from the view's bottom.
// `map` is the one that colours the point by map: the leaf's outermost, or NoMap for the root.
// A leaf to a cache line, its coefficients in the order (a, c, b, d, e, f): the vector lanes
// gather each coefficient of their eight leaves once a run of rounds.
struct alignas(64) LeafMove {
    double a, c, b, d, e, f;
    std::uint32_t map;
};
constexpr std::uint32_t NoMap = ~std::uint32_t{0};
static_assert(sizeof(LeafMove) == 64);

// An alias table's bucket in one word, so the lanes fetch it with one gather: the threshold in
// the low 32 bits, the bucket's own leaf in the next 16, its alias in the top 16.
using LeafEntry = std::uint64_t;
inline constexpr std::size_t MostLeaves = std::size_t{1} << 16;

class LeafTable {
public:
    // For a picture of `view` with pixels 0..extent across and 0..rows down, each cut into sub x
    // sub counted sub-pixels whose centres lie around the pixel's. No leaves: no point lands.
    LeafTable(const ViewLeaves& leaves, const TViewWindow& view, int extent, int rows, int sub);

    // The leaf that `bits` pick, with its weight.
    std::uint32_t Pick(std::uint32_t bits) const {
        const LeafEntry entry = entries_[static_cast<std::size_t>(std::uint64_t{bits} >> shift_)];
        // Without a branch: the pick is a coin toss the processor cannot foresee.
        const auto keep = static_cast<unsigned>((bits & low_) < static_cast<std::uint32_t>(entry));
        return static_cast<std::uint32_t>((entry >> (48 - 16 * keep)) & 0xFFFF);
    }
    // The one step of the deep zoom: the chain's new point (x, y) taken through `leaf` to its
    // pixel of the strip (NoPixel outside it). `map` holds the map that moved the point, and is
    // given the one that colours it.
    std::uint32_t Through(std::uint32_t leaf, double x, double y, const Frame& f, std::uint32_t& map) const {
        const LeafMove& m = moves_[leaf];
        const double u = std::min(std::max(-1.0, m.a * x + m.b * y + m.e), f.upper);
        const double v = std::min(std::max(-1.0, m.c * x + m.d * y + m.f), f.upper);
        map = m.map == NoMap ? map : m.map;
        const int col = Rounded(u), row = f.rowBase - Rounded(v);
        if (static_cast<unsigned>(col) > static_cast<unsigned>(f.extent) || static_cast<unsigned>(row) >= static_cast<unsigned>(f.rows))
            return NoPixel;
        return static_cast<std::uint32_t>(TiledIndex(row, col, f.tilesPerRow));
    }
    std::size_t Count() const { return moves_.size(); }
    // For the vector lanes, which take the same step.
    const LeafMove* Moves() const { return moves_.data(); }
    const LeafEntry* Entries() const { return entries_.data(); }
    int Shift() const { return shift_; }
    std::uint32_t Low() const { return low_; }

private:
    std::vector<LeafMove> moves_;
    std::vector<LeafEntry> entries_;
    int shift_ = 32;
    std::uint32_t low_ = ~std::uint32_t{0};
};

}  // namespace chaos
