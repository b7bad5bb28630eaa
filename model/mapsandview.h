// The maps and the view set together: by an example, by an entry of an IFS file, by the Figura
// tools of either program.
#pragma once

#include "figuretypes.h"
#include "fitview.h"

#include <vector>

using MapList = std::vector<TAffineMap>;

struct MapsAndView {
    MapList maps;  // T1..TK, 1 <= K <= MaxMapCount, as held (b negated from the dialog's)
    // The weights p given with the maps (by a file or typed), one per map; empty when none were:
    // the maps then weigh in proportion to their area (WeightsOf).
    std::vector<double> weights;
    TViewWindow view{};

    // Bit for bit: -0 and 0 differ, as they do in the dialog's fields.
    bool operator==(const MapsAndView& other) const;
};

// The same four bounds bit for bit.
bool SameView(const TViewWindow& one, const TViewWindow& other);

// The weights in force: those given, else AreaWeights.
std::vector<double> WeightsOf(const MapsAndView& settings);
