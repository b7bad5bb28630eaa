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
        weights.push_back(std::isfinite(area) ? std::max(area, LeastArea) : LeastArea);
        sum += weights.back();
    }
    for (double& w : weights) w /= sum;
    return weights;
}

std::vector<double> EqualWeights(std::size_t count) {
    return std::vector<double>(count, 1.0 / static_cast<double>(count));
}
