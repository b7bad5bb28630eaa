// The view that frames a figure: the attractor's extent computed from the maps, not from the grid.
#pragma once

#include "figuretypes.h"

#include <array>
#include <optional>
#include <span>
#include <string>

// The three maps of the coefficients dialog.
using MapTriple = std::array<TAffineMap, 3>;
// Maps T1..TK as the figure applies them.
using MapSpan = std::span<const TAffineMap>;

struct Extent {
    double xmin, xmax, ymin, ymax;
};

// Every map shrinks every distance (the largest singular value of its linear part is below 1).
bool AllContractive(MapSpan maps);

// A box that holds the attractor, or nothing when the maps are not all contractive. The hull of
// the maps' fixed points lies inside the attractor's hull; K <- hull(T1(K) u ... u TK(K)) grows
// from it to that hull, and the box is the last K's widened by how far the hull may still grow.
// The rounds are bounded: where they converge slowly, the bound is looser but still holds. A
// figure beyond the doubles gives an infinite box.
std::optional<Extent> AttractorExtent(MapSpan maps);

// The box with a margin of 5 % of its larger side on every side, made square about its centre,
// each bound rounded outward to a multiple of the side's third significant digit, so that the
// figure fills at least 85 % of the view wherever it lies. Throws NotFiniteMessage when the view
// is beyond the doubles.
TViewWindow FramingView(const Extent& extent);

// The bound as the view fields show it: the shortest text of the value.
std::array<std::string, 4> ViewTexts(const TViewWindow& view, char separator);

// The message when the maps have no finite extent.
inline constexpr const char* NotContractiveMessage =
    "Le trasformazioni non sono tutte contrattive: la figura non ha un contorno finito";

// The message when the figure's box is beyond the doubles.
inline constexpr const char* NotFiniteMessage =
    "La figura è troppo grande: il suo contorno va oltre i numeri rappresentabili";

// AttractorExtent then FramingView; throws std::runtime_error(NotContractiveMessage or
// NotFiniteMessage), and nothing has changed.
TViewWindow FittedView(MapSpan maps);
