#include "fitview.h"

#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};

Point Apply(const TAffineMap& m, Point p) { return {m.a * p.x + m.b * p.y + m.e, m.c * p.x + m.d * p.y + m.f}; }

// In extended precision, whose exponent reaches far past the doubles': products of tiny
// differences would underflow to 0 in doubles and take a corner for a point on a line.
long double Cross(Point o, Point a, Point b) {
    const long double ax = static_cast<long double>(a.x) - o.x, ay = static_cast<long double>(a.y) - o.y;
    const long double bx = static_cast<long double>(b.x) - o.x, by = static_cast<long double>(b.y) - o.y;
    return ax * by - ay * bx;
}

// Andrew's monotone chain; collinear points are dropped, so a segment keeps its two ends.
std::vector<Point> Hull(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), [](Point p, Point q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Point> hull(2 * points.size());
    std::size_t k = 0;
    for (const Point& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

Extent BoxOf(const std::vector<Point>& points) {
    Extent box{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const Point& p : points) {
        box.xmin = std::min(box.xmin, p.x);
        box.xmax = std::max(box.xmax, p.x);
        box.ymin = std::min(box.ymin, p.y);
        box.ymax = std::max(box.ymax, p.y);
    }
    return box;
}

// How far the farthest point of `points` lies outside the convex polygon `hull` (counter-clockwise).
double FarthestOutside(const std::vector<Point>& points, const std::vector<Point>& hull) {
    double farthest = 0;
    for (const Point& p : points) {
        bool inside = hull.size() >= 3;
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const Point a = hull[i], b = hull[(i + 1) % hull.size()];
            if (Cross(a, b, p) < 0) inside = false;
            // Distance to the segment ab.
            const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
            const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
            nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
        }
        if (!inside) farthest = std::max(farthest, nearest);
    }
    return farthest;
}

// The distance between two convex polygons: how far the farthest corner of either lies from the other.
double Distance(const std::vector<Point>& p, const std::vector<Point>& q) {
    return std::max(FarthestOutside(p, q), FarthestOutside(q, p));
}

// The fixed point of a contraction: (I - L) p = t, solvable since 1 is no eigenvalue of L.
Point FixedPoint(const TAffineMap& m) {
    const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    return {((1 - m.d) * m.e + m.b * m.f) / det, (m.c * m.e + (1 - m.a) * m.f) / det};
}

// k * 10^exponent as the decimal text reads: exact for the bounds the fields show.
double Decimal(long long k, int exponent) {
    char text[48];
    std::snprintf(text, sizeof text, "%lldE%d", k, exponent);
    try {
        return ParseNumber(text, '.');
    } catch (const std::runtime_error&) {
        throw std::runtime_error(NotFiniteMessage);  // beyond the largest double
    }
}

// The nearest multiple of 10^exponent on the side `up` (or down) of v. Within `slack` counts as on
// that side: -0.1 for -0.10000000000000009, as 5 % of 2 leaves it. Where the grain is finer than
// v's own digits, v itself.
double RoundOutward(double v, int exponent, bool up, double slack) {
    const double count = v / std::pow(10.0, exponent);
    if (!(std::fabs(count) < 1e15)) return v;
    long long k = std::llround(count);
    const double limit = up ? v - slack : v + slack;
    // llround lands within one grain: at most two steps each way settle it.
    if (up) {
        while (Decimal(k, exponent) < limit) ++k;
        while (Decimal(k - 1, exponent) >= limit) --k;
    } else {
        while (Decimal(k, exponent) > limit) --k;
        while (Decimal(k + 1, exponent) <= limit) ++k;
    }
    return Decimal(k, exponent) + 0.0;  // never "-0"
}
}  // namespace

bool AllContractive(MapSpan maps) {
    return std::all_of(maps.begin(), maps.end(), [](const TAffineMap& m) {
        // Squared singular values s1, s2: s1 + s2 = trace(M^T M), s1 s2 = det(M)^2; both below 1
        // exactly when their sum is below 2 and (1 - s1)(1 - s2) is positive.
        const double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
        const double det = m.a * m.d - m.b * m.c;
        return std::isfinite(sum) && std::isfinite(m.e) && std::isfinite(m.f) && sum < 2 && 1 - sum + det * det > 0;
    });
}

namespace {

// Points taken through the hull in all rounds, and the most corners a round keeps: a fit that
// converges slowly (rotations of ratio near 1) stops within a few milliseconds, and its box is
// then widened by the bounds below, which hold however far the rounds got.
constexpr std::size_t PointBudget = 100000;
constexpr std::size_t MostCorners = 512;

// The largest factor by which the maps shrink a distance: the largest singular value of all.
double ContractionFactor(MapSpan maps) {
    double s = 0;
    for (const TAffineMap& m : maps) {
        const double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d, det = m.a * m.d - m.b * m.c;
        s = std::max(s, std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
    }
    return s;
}

bool Finite(const std::vector<Point>& points) {
    return std::all_of(points.begin(), points.end(), [](Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

std::vector<Point> Next(MapSpan maps, const std::vector<Point>& hull) {
    std::vector<Point> points;
    points.reserve(maps.size() * hull.size());
    for (const TAffineMap& m : maps)
        for (const Point& p : hull) points.push_back(Apply(m, p));
    return points;
}

// At most MostCorners of the hull's corners, evenly taken, and those that make its box: a smaller
// polygon inside it, still inside the attractor's hull and with the same box.
std::vector<Point> Thinned(std::vector<Point> hull) {
    if (hull.size() <= MostCorners) return hull;
    const Extent box = BoxOf(hull);
    const std::size_t step = (hull.size() + MostCorners - 5) / (MostCorners - 4);
    std::vector<Point> kept;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Point p = hull[i];
        if (i % step == 0 || p.x == box.xmin || p.x == box.xmax || p.y == box.ymin || p.y == box.ymax)
            kept.push_back(p);
    }
    return kept;
}

// Every point x of the attractor is some T_k(y), so |x - c| <= s |y - c| + |T_k(c) - c|: the
// attractor lies within max |T_k(c) - c| / (1 - s) of any point c.
Extent AprioriBox(MapSpan maps, double s, Point c) {
    double farthest = 0;
    for (const TAffineMap& m : maps) {
        const Point moved = Apply(m, c);
        farthest = std::max(farthest, std::hypot(moved.x - c.x, moved.y - c.y));
    }
    const double radius = farthest / (1 - s);
    return {c.x - radius, c.x + radius, c.y - radius, c.y + radius};
}

}  // namespace

std::optional<Extent> AttractorExtent(MapSpan maps) {
    if (maps.empty() || !AllContractive(maps)) return std::nullopt;
    // K0, the hull of the fixed points, lies in the attractor's hull H, and so does every
    // F(K) = hull(T1(K) u ... u TK(K)) and every part of it: the rounds approach H from inside.
    const double s = ContractionFactor(maps);
    if (!(s < 1)) return std::nullopt;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const Extent endless{-Infinity, Infinity, -Infinity, Infinity};
    std::vector<Point> hull;
    for (const TAffineMap& m : maps) hull.push_back(FixedPoint(m));
    // Beyond the doubles the figure has no box to show (and no order to sort its points by).
    if (!Finite(hull)) return endless;
    hull = Hull(std::move(hull));
    // F contracts the distance between convex sets by s, so H is within d / (1 - s) of K, d the
    // distance from K to F(K), and within d s / (1 - s) of F(K). Measuring d costs as much as
    // |K| rounds: it is measured once the rounds since the last time have cost as much.
    Extent box{};
    double reach = Infinity;
    for (std::size_t work = 0, unmeasured = 0;; unmeasured += hull.size()) {
        std::vector<Point> next = Next(maps, hull);
        work += next.size();
        if (!Finite(next)) return endless;
        next = Hull(std::move(next));
        box = BoxOf(next);
        const double size = std::max(box.xmax - box.xmin, box.ymax - box.ymin);
        const bool last = work >= PointBudget;
        if (last || unmeasured >= hull.size() * next.size()) {
            reach = Distance(hull, next) * s / (1 - s);
            unmeasured = 0;
            if (last || reach <= size * 1e-13) break;
        }
        hull = Thinned(std::move(next));
    }
    const Extent outer{box.xmin - reach, box.xmax + reach, box.ymin - reach, box.ymax + reach};
    const Extent apriori = AprioriBox(maps, s, {box.xmin / 2 + box.xmax / 2, box.ymin / 2 + box.ymax / 2});
    return Extent{std::max(outer.xmin, apriori.xmin), std::min(outer.xmax, apriori.xmax),
                  std::max(outer.ymin, apriori.ymin), std::min(outer.ymax, apriori.ymax)};
}

constexpr double SmallestSide = 1e-300;

TViewWindow FramingView(const Extent& extent) {
    const double width = extent.xmax - extent.xmin, height = extent.ymax - extent.ymin;
    double side = std::max(width, height) * 1.1;
    // A single point still needs a view of some size around it.
    if (!(side > 0)) side = std::max({std::fabs(extent.xmin), std::fabs(extent.ymin), 1.0}) * 0.1;
    if (!std::isfinite(side)) throw std::runtime_error(NotFiniteMessage);
    // Below this the grain of three digits is no double any more (the bounds would meet): a figure
    // this small shows as a point at the centre of the smallest view.
    side = std::max(side, SmallestSide);
    const double cx = extent.xmin + width / 2, cy = extent.ymin + height / 2;
    // Three significant digits of the side, wherever the figure lies: it fills the view alike.
    const int exponent = static_cast<int>(std::floor(std::log10(side))) - 2;
    // Far below the margin: rounding errors of the centre and side, not of the figure.
    const double slack = side * 1e-12;
    const TViewWindow view{RoundOutward(cx - side / 2, exponent, false, slack),
                           RoundOutward(cx + side / 2, exponent, true, slack),
                           RoundOutward(cy - side / 2, exponent, false, slack),
                           RoundOutward(cy + side / 2, exponent, true, slack)};
    if (!std::isfinite(view.x2 - view.x1) || !std::isfinite(view.y2 - view.y1)) throw std::runtime_error(NotFiniteMessage);
    return view;
}

std::array<std::string, 4> ViewTexts(const TViewWindow& view, char separator) {
    return {ShortestText(view.x1, separator), ShortestText(view.x2, separator), ShortestText(view.y1, separator),
            ShortestText(view.y2, separator)};
}

TViewWindow FittedView(MapSpan maps) {
    const std::optional<Extent> extent = AttractorExtent(maps);
    if (!extent) throw std::runtime_error(NotContractiveMessage);
    if (!std::isfinite(extent->xmin) || !std::isfinite(extent->xmax) || !std::isfinite(extent->ymin) ||
        !std::isfinite(extent->ymax))
        throw std::runtime_error(NotFiniteMessage);
    return FramingView(*extent);
}
