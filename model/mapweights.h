// How often each map is picked when the figure is drawn at random: the weights a file gives, or
// these rules.
#pragma once

#include "figuretypes.h"

#include <cstddef>
#include <span>
#include <vector>

// In proportion to |det| of each linear part, each at least 0.01, then scaled to sum 1.
std::vector<double> AreaWeights(std::span<const TAffineMap> maps);
std::vector<double> EqualWeights(std::size_t count);

// The largest weight (0 for none).
double LargestWeight(std::span<const double> weights);
// What weights are divided by before they are summed: 1 (no change at all), unless they are so
// near the largest number that their sum goes past it; then the largest of them.
double WeightScale(std::span<const double> weights);
