/*
 * Maps pixels to points of the plane and moves or scales the view, returning new views and
 * changing none. Offsets are counted from the picture's middle, (W - 1) / 2 and (H - 1) / 2, and
 * row terms have the opposite sign because rows run down while y runs up.
 */
#include "planeview.h"

#include <algorithm>

WorldPoint PointAt(const PlaneView& view, int width, int height, double column, double row) {
    return {view.cx + (column - (width - 1) / 2.0) * view.pixel, view.cy - (row - (height - 1) / 2.0) * view.pixel};
}

TViewWindow BoundsOf(const PlaneView& view, int width, int height) {
    const WorldPoint topLeft = PointAt(view, width, height, 0, 0);
    const WorldPoint bottomRight = PointAt(view, width, height, width - 1, height - 1);
    return {topLeft.x, bottomRight.x, bottomRight.y, topLeft.y};
}

PlaneView ViewShowing(const TViewWindow& bounds, int width, int height) {
    // The larger ratio lets both sides fit: bounds 2 by 2 on 201 x 101 pixels need 0.01 and 0.02,
    // so 0.02 is used. The inner max avoids dividing by zero for a single column or row.
    const double pixel = std::max((bounds.x2 - bounds.x1) / std::max(width - 1, 1),
                                  (bounds.y2 - bounds.y1) / std::max(height - 1, 1));
    return {(bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2, pixel};
}

PlaneView ZoomedAbout(const PlaneView& view, int width, int height, double column, double row, double factor,
                      double smallest) {
    const WorldPoint held = PointAt(view, width, height, column, row);
    PlaneView zoomed = view;
    // The centre below uses this limited width, so the held point stays put at the limit too.
    zoomed.pixel = std::max(view.pixel / factor, smallest);
    // The held point where the pixel is: the centre moves with the new pixel width.
    zoomed.cx = held.x - (column - (width - 1) / 2.0) * zoomed.pixel;
    zoomed.cy = held.y + (row - (height - 1) / 2.0) * zoomed.pixel;
    return zoomed;
}

PlaneView Panned(const PlaneView& view, double dx, double dy) {
    return {view.cx - dx * view.pixel, view.cy + dy * view.pixel, view.pixel};
}
