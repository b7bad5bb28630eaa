#include "fitview.h"

#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
};

Point Apply(const TAffineMap& m, Point p) { return {m.a * p.x + m.b * p.y + m.e, m.c * p.x + m.d * p.y + m.f}; }

double Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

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

// The fixed point of a contraction: (I - L) p = t, solvable since 1 is no eigenvalue of L.
Point FixedPoint(const TAffineMap& m) {
    const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    return {((1 - m.d) * m.e + m.b * m.f) / det, (m.c * m.e + (1 - m.a) * m.f) / det};
}

// A value with 3 significant digits: mantissa (100..999 in magnitude, or 0) times 10^exponent.
double Decimal(int mantissa, int exponent) {
    char text[32];
    std::snprintf(text, sizeof text, "%dE%d", mantissa, exponent);
    return ParseNumber(text, '.');
}

// The nearest value of at most 3 significant digits on the side `up` (or down) of v. Within
// `slack` counts as on that side: -0.1 for -0.10000000000000009, as 5 % of 2 leaves it.
double RoundOutward(double v, bool up, double slack) {
    if (v == 0) return 0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2e", v);  // d.dde±x, correctly rounded
    const char* e = std::strchr(text, 'e');
    int mantissa = std::atoi(text) * 100, exponent = std::atoi(e + 1) - 2;
    const int sign = v < 0 ? -1 : 1;
    mantissa += sign * ((text[v < 0 ? 3 : 2] - '0') * 10 + (text[v < 0 ? 4 : 3] - '0'));
    double rounded = Decimal(mantissa, exponent);
    if (up ? rounded < v - slack : rounded > v + slack) {
        mantissa += up ? 1 : -1;
        if (std::abs(mantissa) == 1000) {
            mantissa /= 10;
            ++exponent;
        } else if (std::abs(mantissa) == 99) {
            mantissa = mantissa * 10 + (mantissa > 0 ? 9 : -9);
            --exponent;
        }
        rounded = mantissa == 0 ? 0 : Decimal(mantissa, exponent);
    }
    return rounded + 0.0;  // never "-0"
}

}  // namespace

bool AllContractive(const MapTriple& maps) {
    return std::all_of(maps.begin(), maps.end(), [](const TAffineMap& m) {
        // Squared singular values s1, s2: s1 + s2 = trace(M^T M), s1 s2 = det(M)^2; both below 1
        // exactly when their sum is below 2 and (1 - s1)(1 - s2) is positive.
        const double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
        const double det = m.a * m.d - m.b * m.c;
        return std::isfinite(sum) && std::isfinite(m.e) && std::isfinite(m.f) && sum < 2 && 1 - sum + det * det > 0;
    });
}

std::optional<Extent> AttractorExtent(const MapTriple& maps) {
    if (!AllContractive(maps)) return std::nullopt;
    // K0 holds the fixed points and each T_k(K) holds its own, so hull(T1(K) u T2(K) u T3(K)) only
    // grows; the operator contracts by the largest factor s, so once a round moves the hull by d,
    // the hull in the limit is within d s / (1 - s) of it.
    double s = 0;
    for (const TAffineMap& m : maps) {
        const double sum = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d, det = m.a * m.d - m.b * m.c;
        s = std::max(s, std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2));
    }
    std::vector<Point> hull = Hull({FixedPoint(maps[0]), FixedPoint(maps[1]), FixedPoint(maps[2])});
    for (int round = 0; round < 5000; ++round) {
        std::vector<Point> points;
        for (const TAffineMap& m : maps)
            for (const Point& p : hull) points.push_back(Apply(m, p));
        std::vector<Point> next = Hull(std::move(points));
        const Extent box = BoxOf(next);
        const double size = std::max({box.xmax - box.xmin, box.ymax - box.ymin, 1e-300});
        const double moved = FarthestOutside(next, hull);
        hull = std::move(next);
        if (moved * s / (1 - s) <= size * 1e-10) break;
    }
    return BoxOf(hull);
}

TViewWindow FramingView(const Extent& extent) {
    const double width = extent.xmax - extent.xmin, height = extent.ymax - extent.ymin;
    double side = std::max(width, height) * 1.1;
    // A single point still needs a view of some size around it.
    if (!(side > 0)) side = std::max({std::fabs(extent.xmin), std::fabs(extent.ymin), 1.0}) * 0.1;
    const double cx = extent.xmin + width / 2, cy = extent.ymin + height / 2;
    // Far below the margin: rounding errors of the centre and side, not of the figure.
    const double slack = side * 1e-12;
    return {RoundOutward(cx - side / 2, false, slack), RoundOutward(cx + side / 2, true, slack),
            RoundOutward(cy - side / 2, false, slack), RoundOutward(cy + side / 2, true, slack)};
}

std::array<std::string, 4> ViewTexts(const TViewWindow& view, char separator) {
    return {ShortestText(view.x1, separator), ShortestText(view.x2, separator), ShortestText(view.y1, separator),
            ShortestText(view.y2, separator)};
}

TViewWindow FittedView(const MapTriple& maps) {
    const std::optional<Extent> extent = AttractorExtent(maps);
    if (!extent) throw std::runtime_error(NotContractiveMessage);
    return FramingView(*extent);
}
