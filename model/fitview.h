// The view that frames a figure: the attractor's extent computed from the maps, not from the grid.
#pragma once

#include "figure.h"

#include <array>
#include <optional>
#include <string>

using MapTriple = std::array<TAffineMap, 3>;

struct Extent {
    double xmin, xmax, ymin, ymax;
};

// Every map shrinks every distance (the largest singular value of its linear part is below 1).
bool AllContractive(const MapTriple& maps);

// The bounding box of the attractor, or nothing when the maps are not all contractive. The hull of
// the maps' fixed points lies inside the attractor's hull; K <- hull(T1(K) u T2(K) u T3(K)) grows
// from it to that hull, so the box is approached from inside and never overshoots.
std::optional<Extent> AttractorExtent(const MapTriple& maps);

// The box with a margin of 5 % of its larger side on every side, made square about its centre,
// each bound rounded outward to at most 3 significant digits.
TViewWindow FramingView(const Extent& extent);

// The bound as the view fields show it: the shortest text of the value.
std::array<std::string, 4> ViewTexts(const TViewWindow& view, char separator);

// The message when the maps have no finite extent.
inline constexpr const char* NotContractiveMessage =
    "Le trasformazioni non sono tutte contrattive: la figura non ha un contorno finito";

// AttractorExtent then FramingView; throws std::runtime_error(NotContractiveMessage).
TViewWindow FittedView(const MapTriple& maps);
