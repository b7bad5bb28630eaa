#include "leafplot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace chaos {

LeafTable::LeafTable(const ViewLeaves& leaves, const TViewWindow& view, int extent, int rows, int sub) {
    using Real = long double;
    // Relative to the counted grid's corner, in extended precision, so the doubles kept are its
    // pixels: the view's corner, moved back by the sub-pixels' shift as the plain frame is.
    const Real width = static_cast<Real>(view.x2) - view.x1, height = static_cast<Real>(view.y2) - view.y1;
    const Real px = extent / width, py = rows / height;
    const Real shift = static_cast<Real>(sub - 1) / (2 * sub);
    const Real x1 = view.x1 - (sub == 1 ? 0 : shift / px), y1 = view.y1 - (sub == 1 ? 0 : shift / py);
    const Real sx = px * sub, sy = py * sub;
    Real total = 0;
    // Each leaf made where it stays: a 64-byte temporary on the stack may lie on a 32-byte line
    // (the address sanitizer's stack does that).
    moves_.reserve(std::max<std::size_t>(leaves.leaves.size(), 1));
    for (const ViewLeaf& leaf : leaves.leaves) {
        LeafMove& m = moves_.emplace_back();
        m.a = static_cast<double>(sx * leaf.a);
        m.c = static_cast<double>(sy * leaf.c);
        m.b = static_cast<double>(sx * leaf.b);
        m.d = static_cast<double>(sy * leaf.d);
        m.e = static_cast<double>(sx * (leaf.e - x1));
        m.f = static_cast<double>(sy * (leaf.f - y1));
        m.map = leaf.outer < 0 ? NoMap : static_cast<std::uint32_t>(leaf.outer);
        total += leaf.weight;
    }
    if (moves_.empty()) {
        // Every point to the left of the picture.
        LeafMove& m = moves_.emplace_back();
        m.e = m.f = -2;
        m.map = NoMap;
        total = 1;
    }
    const std::size_t count = moves_.size();
    // A bucket keeps its leaves in 16 bits each.
    static_assert(LeafCap <= MostLeaves);
    if (count > MostLeaves) throw std::length_error("Troppe foglie per la tabella della vista.");
    const std::size_t buckets = std::bit_ceil(count);
    shift_ = 32 - std::countr_zero(buckets);
    low_ = shift_ == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << shift_) - 1;
    // Walker's alias table: a bucket keeps its own leaf below the threshold, its alias above.
    std::vector<Real> scaled(buckets, 0);
    std::vector<std::size_t> small, large;
    for (std::size_t b = 0; b < buckets; ++b) {
        scaled[b] = b < count ? (leaves.leaves.empty() ? 1 : leaves.leaves[b].weight) / total * static_cast<Real>(buckets) : 0;
        (scaled[b] < 1 ? small : large).push_back(b);
    }
    std::vector<std::size_t> alias(buckets);
    for (std::size_t b = 0; b < buckets; ++b) alias[b] = b;
    while (!small.empty() && !large.empty()) {
        const std::size_t s = small.back(), l = large.back();
        small.pop_back();
        alias[s] = l;
        scaled[l] -= 1 - scaled[s];
        if (scaled[l] < 1) {
            large.pop_back();
            small.push_back(l);
        }
    }
    for (const std::size_t b : large) scaled[b] = 1;
    for (const std::size_t b : small) scaled[b] = 1;  // rounding leftovers
    const Real span = std::ldexp(Real{1}, shift_);
    for (std::size_t b = 0; b < buckets; ++b) {
        auto threshold = static_cast<std::uint64_t>(std::llround(scaled[b] * span));
        std::size_t own = b, other = alias[b];
        // A bucket past the leaves must never pick itself.
        if (b >= count) {
            threshold = 0;
            if (other >= count) other = 0;
            own = other;
        }
        // The whole bucket its own: a threshold past every low part.
        entries_.push_back(std::min<std::uint64_t>(threshold, 0xFFFFFFFFULL) | std::uint64_t{own} << 32 | std::uint64_t{other} << 48);
    }
}

}  // namespace chaos
