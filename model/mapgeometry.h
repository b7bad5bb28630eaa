// The geometry of the maps as the graphical editor shows them: each map as the image of the view
// rectangle, its contraction, and the dimensions of the figure. Maps are held (b negated), so
// x' = a x + b y + e and y' = c x + d y + f.
#pragma once

#include "figuretypes.h"

#include <array>
#include <optional>
#include <span>

struct WorldPoint {
    double x, y;
    bool operator==(const WorldPoint&) const = default;
};

// The images of the view's corners (x1, y1), (x2, y1), (x1, y2): the three handles of a map.
using CornerImages = std::array<WorldPoint, 3>;

CornerImages ImagesOfCorners(const TAffineMap& map, const TViewWindow& view);

// The map that sends the corners (x1, y1), (x2, y1), (x1, y2) to `images`; none when the view
// has no width or no height. Images on one line give a degenerate (singular) map, still a map.
std::optional<TAffineMap> MapFromCorners(const CornerImages& images, const TViewWindow& view);

// The value with at most 12 significant digits: undoes the last-bit noise of snapped arithmetic,
// so that 0.1 + 0.2 is stored as 0.3 and the dialog shows "0,3".
double Tidy(double value);

// The largest singular value of the linear part: how much the map stretches at most.
double ContractionFactor(const TAffineMap& map);
// Turn, scale and perhaps mirror, nothing else: both singular values equal.
bool IsSimilarity(const TAffineMap& map);

// D with r1^D + ... + rK^D = 1; none when a factor is 1 or more, or all are 0.
std::optional<double> SimilarityDimension(std::span<const double> factors);

// The box-counting dimension of the set in `grid` (cells 0..width x 0..height): the points are
// counted in boxes of 1, 2, 4, 8 and 16 cells aligned to cell 0, and the dimension is the
// least-squares slope of log(count) against log(1 / size). None for an empty set.
inline constexpr std::array<int, 5> BoxSizes = {1, 2, 4, 8, 16};
std::optional<double> BoxCountingDimension(const TPointGrid& grid, int width, int height);
// The same, measured on the figure the window settles on for these maps and view (the initial
// square, then steps until the set repeats, at most 40) on a grid of its own: the figure's
// state is not touched. None for an empty set or when a step faults.
std::optional<double> SettledBoxCountingDimension(std::span<const TAffineMap> maps, const TViewWindow& view);
// The counts themselves, one per size of BoxSizes.
std::array<int, BoxSizes.size()> BoxCounts(const TPointGrid& grid, int width, int height);
