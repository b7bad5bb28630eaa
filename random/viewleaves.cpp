#include "viewleaves.h"

#include "mapweights.h"

#include <algorithm>
#include <cmath>
#include <queue>

namespace chaos {

namespace {

using Real = long double;

// The largest singular value of the linear part: the plain norm.
Real Norm(Real a, Real b, Real c, Real d) {
    const Real p = a * a + b * b + c * c + d * d;
    const Real q = a * d - b * c;
    return std::sqrt((p + std::sqrt(std::max<Real>(0, p * p - 4 * q * q))) / 2);
}

// A composition being walked, with the box around its image of the disc.
struct Node {
    ViewLeaf leaf;
    Real x1, x2, y1, y2;
    Real size;  // the box's longer side
};

struct Larger {
    bool operator()(const Node& one, const Node& other) const { return one.size < other.size; }
};

}  // namespace

Disc InvariantDisc(const std::vector<TAffineMap>& maps) {
    Disc disc;
    Real sx = 0, sy = 0;
    for (const TAffineMap& m : maps) {
        if (!(Norm(m.a, m.b, m.c, m.d) < 1)) return disc;
        // The fixed point: (1 - a) x - b y = e, -c x + (1 - d) y = f; a contraction has one.
        const Real det = (1 - Real{m.a}) * (1 - Real{m.d}) - Real{m.b} * m.c;
        sx += (m.e * (1 - Real{m.d}) + Real{m.b} * m.f) / det;
        sy += ((1 - Real{m.a}) * m.f + Real{m.c} * m.e) / det;
    }
    disc.cx = sx / static_cast<Real>(maps.size());
    disc.cy = sy / static_cast<Real>(maps.size());
    // |T(x) - c| <= L |x - c| + |T(c) - c| <= R once R >= |T(c) - c| / (1 - L).
    Real r = 0;
    for (const TAffineMap& m : maps) {
        const Real tx = m.a * disc.cx + m.b * disc.cy + m.e - disc.cx;
        const Real ty = m.c * disc.cx + m.d * disc.cy + m.f - disc.cy;
        r = std::max(r, std::hypot(tx, ty) / (1 - Norm(m.a, m.b, m.c, m.d)));
    }
    disc.r = r * (1 + 1e-9L) + 1e-300L;  // room for the rounding
    return disc;
}

ViewLeaves FindViewLeaves(const std::vector<TAffineMap>& maps, const std::vector<double>& weights, const TViewWindow& view,
                          std::size_t cap) {
    ViewLeaves result;
    result.leaves.push_back(ViewLeaf{});
    const Disc disc = InvariantDisc(maps);
    if (disc.r < 0) return result;
    result.contracting = true;

    // The weights as the picks use them.
    const double scale = WeightScale(weights);
    Real sum = 0;
    for (const double w : weights) sum += w / scale;
    std::vector<Real> p;
    p.reserve(weights.size());
    for (const double w : weights) p.push_back(w / scale / sum);

    const Real vx1 = std::min(view.x1, view.x2), vx2 = std::max(view.x1, view.x2);
    const Real vy1 = std::min(view.y1, view.y2), vy2 = std::max(view.y1, view.y2);
    const Real small = std::min(vx2 - vx1, vy2 - vy1) / 8;
    auto nodeOf = [&](ViewLeaf leaf) {
        const Real cx = leaf.a * disc.cx + leaf.b * disc.cy + leaf.e, cy = leaf.c * disc.cx + leaf.d * disc.cy + leaf.f;
        const Real hx = disc.r * std::hypot(leaf.a, leaf.b), hy = disc.r * std::hypot(leaf.c, leaf.d);
        return Node{std::move(leaf), cx - hx, cx + hx, cy - hy, cy + hy, 2 * std::max(hx, hy)};
    };
    auto meets = [&](const Node& n) { return n.x2 >= vx1 && n.x1 <= vx2 && n.y2 >= vy1 && n.y1 <= vy2; };
    auto done = [&](const Node& n) { return n.size <= small || (n.x1 >= vx1 && n.x2 <= vx2 && n.y1 >= vy1 && n.y2 <= vy2); };

    std::vector<ViewLeaf> leaves;
    std::priority_queue<Node, std::vector<Node>, Larger> open;
    Node root = nodeOf(ViewLeaf{});
    if (!meets(root)) {
        result.cut = true;
        result.leaves.clear();
        result.share = 0;
        return result;
    }
    if (done(root)) return result;
    open.push(std::move(root));
    // A walk that keeps one child a level of a slowly shrinking map still ends.
    constexpr std::size_t MostSplits = 1'000'000;
    for (std::size_t splits = 0; !open.empty() && splits < MostSplits; ++splits) {
        if (leaves.size() + open.size() + maps.size() - 1 > cap) {
            result.capped = true;
            break;
        }
        const Node node = open.top();
        open.pop();
        const ViewLeaf& w = node.leaf;
        for (std::size_t k = 0; k < maps.size(); ++k) {
            if (p[k] == 0) continue;
            const TAffineMap& m = maps[k];
            ViewLeaf child;
            child.a = w.a * m.a + w.b * m.c;
            child.b = w.a * m.b + w.b * m.d;
            child.c = w.c * m.a + w.d * m.c;
            child.d = w.c * m.b + w.d * m.d;
            child.e = w.a * m.e + w.b * m.f + w.e;
            child.f = w.c * m.e + w.d * m.f + w.f;
            child.weight = w.weight * p[k];
            child.outer = w.outer < 0 ? static_cast<int>(k) : w.outer;
            child.word = w.word;
            child.word.push_back(static_cast<std::uint8_t>(k));
            Node next = nodeOf(std::move(child));
            if (!meets(next)) {
                result.cut = true;
                continue;
            }
            if (done(next))
                leaves.push_back(std::move(next.leaf));
            else
                open.push(std::move(next));
        }
    }
    while (!open.empty()) {
        leaves.push_back(open.top().leaf);
        open.pop();
    }
    // Nothing left out: the whole figure, drawn as it always was.
    if (!result.cut) return result;
    result.share = 0;
    for (const ViewLeaf& leaf : leaves) {
        result.share += leaf.weight;
        result.depth = std::max(result.depth, static_cast<int>(leaf.word.size()));
    }
    result.leaves = std::move(leaves);
    return result;
}

double SmallestPlaceablePixel(double cx, double cy) {
    const double most = std::max(std::abs(cx), std::abs(cy));
    // A little past four steps, for the corners beyond the centre.
    return 4.25 * (std::nextafter(most, HUGE_VAL) - most);
}

}  // namespace chaos
