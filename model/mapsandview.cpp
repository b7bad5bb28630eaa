#include "mapsandview.h"

#include "chaosgame.h"

#include <cstring>

namespace {
template <typename T>
bool SameBits(const std::vector<T>& one, const std::vector<T>& other) {
    return one.size() == other.size() && (one.empty() || std::memcmp(one.data(), other.data(), sizeof(T) * one.size()) == 0);
}
}  // namespace

bool MapsAndView::operator==(const MapsAndView& other) const {
    return SameBits(maps, other.maps) && SameBits(weights, other.weights) &&
           std::memcmp(&view, &other.view, sizeof view) == 0;
}

std::vector<double> WeightsOf(const MapsAndView& settings) {
    if (settings.weights.size() == settings.maps.size()) return settings.weights;
    return AreaWeights(settings.maps);
}
