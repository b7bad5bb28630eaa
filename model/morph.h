// Blending one figure into another for an animation. Each map's linear part is split into a turn
// and a symmetric stretch, so that a turning map turns through the blend instead of shrinking;
// the view's centre moves in a line and its size changes geometrically (a steady zoom).
#pragma once

#include "colourlook.h"
#include "figuretypes.h"
#include "mapsandview.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

struct Keyframe {
    Keyframe() = default;
    // The colours are set apart: most keyframes give none.
    Keyframe(MapList maps, std::vector<double> weights, const TViewWindow& view)
        : maps(std::move(maps)), weights(std::move(weights)), view(view) {}

    MapList maps;                 // as held (b negated)
    std::vector<double> weights;  // one per map
    TViewWindow view{0, 2, 0, 2};
    // The colours: each map's place and speed in the gradient (none: spread evenly), the gradient
    // and the tone; none of either when the keyframe gives none (the command line's then).
    std::vector<MapTint> tints;
    std::optional<Palette> palette;
    std::optional<ToneSettings> tone;
};

// L = R(angle) S, S symmetric (a negative eigenvalue when L mirrors).
struct TurnAndStretch {
    double angle;           // radians
    double sxx, sxy, syy;   // S
};
TurnAndStretch SplitLinear(const TAffineMap& m);

// The map at t (0..1) between `from` and `to`: the turn the short way round, the stretch and the
// translation in a line. t = 0 and t = 1 give the maps themselves, bit for bit.
TAffineMap BlendMaps(const TAffineMap& from, const TAffineMap& to, double t);

// The view at t: centre in a line, width and height geometrically. The ends give the views.
TViewWindow BlendViews(const TViewWindow& from, const TViewWindow& to, double t);

// A map that has no partner on the other side: the point it sends its fixed point to (the
// origin's image when it has none), with no linear part.
TAffineMap CollapsedMap(const TAffineMap& m);

// The keyframe at t between two: maps paired in order; a map without a partner grows from (or
// shrinks to) its collapsed map with weight 0. Weights, the maps' places and speeds in the
// gradient (a map without a partner keeping its own) and the tone's values are blended in a line,
// two gradients entry by entry in red, green and blue; a keyframe without a gradient or tone
// counts as having the default one when the other has its own.
Keyframe BlendKeyframes(const Keyframe& from, const Keyframe& to, double t);

// 3t² − 2t³: the blend starts and stops smoothly at the keyframes.
double Eased(double t);

// Where frame `frame` of `frames` falls: the pair of keyframes (first index) and t between them.
// Without a loop frame 0 is the first keyframe and the last frame the last; with one the frames
// go round back towards the first. Each pair has the same share of the frames.
struct FramePlace {
    std::size_t pair;
    double t;
};
FramePlace PlaceOfFrame(std::size_t frame, std::size_t frames, std::size_t keyframes, bool loop);

// The figure of that frame (the easing applied unless `linear`).
Keyframe FrameFigure(const std::vector<Keyframe>& keyframes, std::size_t frame, std::size_t frames, bool loop,
                     bool linear);
