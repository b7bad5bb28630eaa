// The maps and the view set together: by an example, by an entry of an IFS file, by the Figura
// tools of either program.
#pragma once

#include "colourlook.h"
#include "figuretypes.h"
#include "fitview.h"

#include <utility>
#include <vector>

using MapList = std::vector<TAffineMap>;

struct MapsAndView {
    MapsAndView() = default;
    // The look last, so that the figures of before are written as they were.
    MapsAndView(MapList maps, std::vector<double> weights, const TViewWindow& view, ColourLook look = {})
        : maps(std::move(maps)), weights(std::move(weights)), view(view), look(std::move(look)) {}

    MapList maps;  // T1..TK, 1 <= K <= MaxMapCount, as held (b negated from the dialog's)
    // The weights p given with the maps (by a file or typed), one per map; empty when none were:
    // the maps then weigh in proportion to their area (WeightsOf).
    std::vector<double> weights;
    TViewWindow view{};
    // The colours that go with the figure; the default look (no palette, no tints) is the figure of
    // before, whose maps spread evenly over the gradient.
    ColourLook look{};

    // Bit for bit: -0 and 0 differ, as they do in the dialog's fields.
    bool operator==(const MapsAndView& other) const;
};

// The same four bounds bit for bit.
bool SameView(const TViewWindow& one, const TViewWindow& other);

// The look's tints when there is one for each map, else the maps spread evenly (SpreadTints).
std::vector<MapTint> TintsOf(const MapsAndView& settings);

// The weights in force: those given, else AreaWeights.
std::vector<double> WeightsOf(const MapsAndView& settings);
