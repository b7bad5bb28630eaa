/*
 * Decides when two groups of settings count as the same, and supplies tints and weights where the
 * settings have no fitting list. Comparison goes by bits, so a NaN equals itself. TintsOf and
 * WeightsOf leave the settings unchanged and return a list by value.
 */
#include "mapsandview.h"

#include "mapweights.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }
}  // namespace

bool SameView(const TViewWindow& one, const TViewWindow& other) {
    return Bits(one.x1) == Bits(other.x1) && Bits(one.x2) == Bits(other.x2) && Bits(one.y1) == Bits(other.y1) &&
           Bits(one.y2) == Bits(other.y2);
}

bool MapsAndView::operator==(const MapsAndView& other) const {
    // Passing both ends makes lists of different length unequal instead of reading past the
    // shorter.
    return std::equal(maps.begin(), maps.end(), other.maps.begin(), other.maps.end(), SameMap) &&
           std::equal(weights.begin(), weights.end(), other.weights.begin(), other.weights.end(),
                      [](double one, double two) { return Bits(one) == Bits(two); }) &&
           SameView(view, other.view) && look == other.look;
}

std::vector<MapTint> TintsOf(const MapsAndView& settings) {
    return settings.look.tints.size() == settings.maps.size() ? settings.look.tints : SpreadTints(settings.maps.size());
}

std::vector<double> WeightsOf(const MapsAndView& settings) {
    if (settings.weights.size() == settings.maps.size()) return settings.weights;
    return AreaWeights(settings.maps);
}
