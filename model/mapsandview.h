// The maps and the view set together: by an example, by an entry of an IFS file, by the Figura
// tools of either program.
#pragma once

#include "figure.h"
#include "fitview.h"

struct MapsAndView {
    MapTriple maps{};  // as held (b negated from the dialog's)
    TViewWindow view{};
};
