/*
 * Makes weights that sum to 1 up to rounding, dividing by WeightScale first so that the sum stays
 * finite.
 */
#include "mapweights.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double LeastArea = 0.01;
}  // namespace

std::vector<double> AreaWeights(std::span<const TAffineMap> maps) {
    std::vector<double> weights;
    weights.reserve(maps.size());
    double sum = 0;
    for (const TAffineMap& m : maps) {
        const double area = std::fabs(m.a * m.d - m.b * m.c);
        // An infinite or NaN area would spoil the sum, so that map gets the least weight.
        weights.push_back(std::isfinite(area) ? std::max(area, LeastArea) : LeastArea);
    }
    const double scale = WeightScale(weights);
    for (double& w : weights) sum += w /= scale;
    for (double& w : weights) w /= sum;
    return weights;
}

std::vector<double> EqualWeights(std::size_t count) {
    return std::vector<double>(count, 1.0 / static_cast<double>(count));
}

double LargestWeight(std::span<const double> weights) {
    double largest = 0;
    for (const double w : weights) largest = std::max(largest, w);
    return largest;
}

double WeightScale(std::span<const double> weights) {
    double sum = 0;
    for (const double w : weights) sum += w;
    // Two weights of 1e308 add up to infinity, so the scale is 1e308; divided by it they become 1
    // and 1, with sum 2.
    return std::isfinite(sum) ? 1.0 : LargestWeight(weights);
}
