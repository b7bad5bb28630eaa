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
