// A view of the plane on a picture of any size: its centre and the width of a pixel. Zoom, pan
// and the view's bounds for a picture of W x H pixels, by the grid's rule (pixel centres on the
// bounds, x to the right, y up).
#pragma once

#include "figuretypes.h"
#include "mapgeometry.h"

struct PlaneView {
    double cx = 1, cy = 1;  // the centre
    double pixel = 0.004;   // the width (and height) of a pixel

    bool operator==(const PlaneView&) const = default;
};

// The world point of pixel (column, row) of a W x H picture; fractional pixels in between.
WorldPoint PointAt(const PlaneView& view, int width, int height, double column, double row);

// The view's bounds on a W x H picture: x1 at column 0, x2 at column W - 1, y2 at row 0, y1 at
// row H - 1.
TViewWindow BoundsOf(const PlaneView& view, int width, int height);

// The view that shows `bounds` whole on a W x H picture, centred.
PlaneView ViewShowing(const TViewWindow& bounds, int width, int height);

// Zoomed by `factor` (above 1: closer) about pixel (column, row), which keeps showing the same
// point. The pixel stays at least `smallest` wide.
PlaneView ZoomedAbout(const PlaneView& view, int width, int height, double column, double row, double factor,
                      double smallest);

// Moved so that the picture slides by (dx, dy) pixels (right and down).
PlaneView Panned(const PlaneView& view, double dx, double dy);
