// The part of the figure a view shows, as compositions of the maps: the figure is the union of its
// images under every T_w = T_w1 o ... o T_wn, each with weight p_w (the product of the maps'
// weights). The leaves are a cut of that tree kept to the compositions whose image of a disc that
// every map sends into itself meets the view. A chain of the whole figure's chaos game moved by a
// leaf picked with probability p_w falls in the view as the whole figure's points would.
#pragma once

#include "figuretypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace chaos {

// Past this many leaves the walk stops splitting and keeps coarser ones.
inline constexpr std::size_t LeafCap = 4096;

// One composition T_w, in extended precision: x' = a x + b y + e, y' = c x + d y + f.
struct ViewLeaf {
    long double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    long double weight = 1;         // p_w, the weights scaled to sum 1
    int outer = -1;                 // w1, the map that colours T_w(x) by map; -1 for the root
    std::vector<std::uint8_t> word;  // w1 .. wn
};

struct ViewLeaves {
    // Every map a contraction in the plain norm; otherwise the root alone, and zooming adds nothing.
    bool contracting = false;
    // Some composition missed the view and was left out; false: the root alone, the whole figure's path.
    bool cut = false;
    bool capped = false;  // the cap stopped the walk
    std::vector<ViewLeaf> leaves;
    long double share = 1;  // the leaves' weights summed: the view's share of the measure, at most
    int depth = 0;          // the longest word
};

// The disc every map sends into itself: centre and radius. Radius < 0 when some map is no
// contraction.
struct Disc {
    long double cx = 0, cy = 0, r = -1;
};
Disc InvariantDisc(const std::vector<TAffineMap>& maps);

// The cut for `view`. The weights as ChaosInput's (not negative, not all 0).
ViewLeaves FindViewLeaves(const std::vector<TAffineMap>& maps, const std::vector<double>& weights, const TViewWindow& view,
                          std::size_t cap = LeafCap);

// The narrowest pixel a view about (cx, cy) can have: four steps of the doubles that hold its
// corners, so that the view's pixels are still told apart.
double SmallestPlaceablePixel(double cx, double cy);

}  // namespace chaos
