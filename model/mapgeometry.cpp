/*
 * Converts between a map and the images of three view corners, and measures maps and the sets they
 * draw. The similarity dimension needs only the contraction factors and is found by bisection. The
 * box-counting one needs a grid, which SettledBoxCountingDimension first fills by repeated steps
 * before BoxCounts and a line fit turn it into a slope. Where no answer exists, the functions with
 * an optional result return nullopt.
 */
#include "mapgeometry.h"

#include "setstep.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

CornerImages ImagesOfCorners(const TAffineMap& map, const TViewWindow& view) {
    const auto image = [&map](double x, double y) {
        return WorldPoint{map.a * x + map.b * y + map.e, map.c * x + map.d * y + map.f};
    };
    return {image(view.x1, view.y1), image(view.x2, view.y1), image(view.x1, view.y2)};
}

std::optional<TAffineMap> MapFromCorners(const CornerImages& images, const TViewWindow& view) {
    const double width = view.x2 - view.x1, height = view.y2 - view.y1;
    // Both sides are divisors below, and an infinite one would quietly turn the coefficients into
    // 0.
    if (width == 0 || height == 0 || !std::isfinite(width) || !std::isfinite(height)) return std::nullopt;
    const auto& [p00, p10, p01] = images;
    TAffineMap m{};
    // Between p00 and p10 only x changes, by the width, so their difference is (a, c) times the
    // width: with a view 2 wide and images 1 apart in x, a = 1 / 2 = 0.5.
    m.a = (p10.x - p00.x) / width;
    m.c = (p10.y - p00.y) / width;
    m.b = (p01.x - p00.x) / height;
    m.d = (p01.y - p00.y) / height;
    // The shift is what remains of p00 once the linear part at (x1, y1) is taken away, so a to d
    // must be set first.
    m.e = p00.x - (m.a * view.x1 + m.b * view.y1);
    m.f = p00.y - (m.c * view.x1 + m.d * view.y1);
    return m;
}

double Tidy(double value) {
    if (!std::isfinite(value)) return value;
    char text[40];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
    // Starts as the value itself, because from_chars leaves its target untouched when it fails.
    double tidy = value;
    std::from_chars(text, written.ptr, tidy);
    return tidy == 0 ? 0.0 : tidy;  // no "-0" from a handle dragged back to an axis
}

namespace {
// The two singular values are (p + q) / 2 and |p - q| / 2.
std::pair<double, double> SingularParts(const TAffineMap& m) {
    // For the diagonal map 3, 1 this gives p = 4 and q = 2, hence (4 + 2) / 2 = 3 and (4 - 2) / 2
    // = 1.
    return {std::hypot(m.a + m.d, m.c - m.b), std::hypot(m.a - m.d, m.b + m.c)};
}
}  // namespace

double ContractionFactor(const TAffineMap& map) {
    const auto [p, q] = SingularParts(map);
    return (p + q) / 2;
}

bool IsSimilarity(const TAffineMap& map) {
    const auto [p, q] = SingularParts(map);
    // The singular values are equal when p or q is 0: q for a turn, p for a mirror. The tolerance
    // is relative, so the size of the map does not matter, and the zero map passes too.
    return std::min(p, q) <= 1e-12 * std::max(p, q);
}

std::optional<double> SimilarityDimension(std::span<const double> factors) {
    int nonZero = 0;
    for (const double r : factors) {
        // Written as a negation so that a NaN is refused as well.
        if (!(r < 1) || r < 0) return std::nullopt;
        nonZero += r > 0;
    }
    if (nonZero == 0) return std::nullopt;
    // The sum falls from nonZero at D = 0 towards 0: bracket the root, then halve the bracket.
    const auto excess = [factors](double d) {
        // Starting at -1 gives the sum less 1, whose sign tells the side of the root. Factors of 0
        // are skipped, since pow(0, 0) is 1 and would count at d = 0.
        double sum = -1;
        for (const double r : factors)
            if (r > 0) sum += std::pow(r, d);
        return sum;
    };
    // Three factors of 0.5 give 0.5 at d = 1 and -0.25 at d = 2, so the bracket becomes 1 to 2
    // around 1.585.
    double lo = 0, hi = 1;
    while (excess(hi) > 0) {
        lo = hi;
        hi *= 2;
        if (hi > 1e12) return std::nullopt;
    }
    // With a single nonzero factor the root is 0 and lo stays there, so the relative test never
    // ends the loop; the limit of 200 rounds does.
    for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
        const double mid = (lo + hi) / 2;
        (excess(mid) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

std::array<int, BoxSizes.size()> BoxCounts(const TPointGrid& grid, int width, int height) {
    std::array<int, BoxSizes.size()> counts{};
    std::vector<char> box;
    for (std::size_t n = 0; n < BoxSizes.size(); ++n) {
        const int size = BoxSizes[n];
        // Cells run from 0 to width inclusive, hence the extra box: 500 / 16 + 1 = 32 boxes,
        // numbered 0 to 31.
        const int across = width / size + 1, down = height / size + 1;
        box.assign(static_cast<std::size_t>(across) * down, 0);
        for (int i = 0; i <= width; ++i)
            for (int j = 0; j <= height; ++j)
                if (grid[i][j] == 1) box[static_cast<std::size_t>(i / size) * down + j / size] = 1;
        for (const char held : box) counts[n] += held;
    }
    return counts;
}

std::optional<double> BoxCountingDimension(const TPointGrid& grid, int width, int height) {
    const auto counts = BoxCounts(grid, width, height);
    // Once one cell is set, every box size counts at least 1, so the logarithms below stay finite.
    if (counts[0] == 0) return std::nullopt;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(counts.size());
    for (std::size_t k = 0; k < counts.size(); ++k) {
        const double x = -std::log(static_cast<double>(BoxSizes[k]));
        const double y = std::log(static_cast<double>(counts[k]));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

std::optional<double> SettledBoxCountingDimension(std::span<const TAffineMap> maps, const TViewWindow& view) {
    constexpr int Extent = 500, MostSteps = 40;
    struct Grids {
        TPointGrid current, next;
    };
    // The two grids take over 2 MB, too much to put on the stack without care; make_unique also
    // zeroes them, so the lattice is set on an empty grid.
    const auto grids = std::make_unique<Grids>();
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) grids->current[InitialSquareCell(Extent, i)][InitialSquareCell(Extent, j)] = 1;
    SetStep step(Extent, Extent);
    try {
        for (int n = 0; n < MostSteps; ++n) {
            // After the copy below, next still holds the previous set, which must not leak into
            // the new one.
            std::memset(grids->next, 0, sizeof grids->next);
            step.Run(&grids->current[0][0], &grids->next[0][0], GridExtentY, Extent, Extent, maps, view);
            // Compared before the copy, which would make the two grids equal every time.
            const bool same = std::memcmp(grids->current, grids->next, sizeof grids->next) == 0;
            std::memcpy(grids->current, grids->next, sizeof grids->next);
            if (same) break;
        }
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    return BoxCountingDimension(grids->current, Extent, Extent);
}
