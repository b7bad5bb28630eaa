/*
 * Computes the figure shown at one frame of an animation through keyframes. FrameFigure gets a
 * pair of keyframes and a position t between them from PlaceOfFrame, eases t unless the motion is
 * linear, and passes it to BlendKeyframes, which blends the view, then maps and weights, then
 * colours. Linear parts are blended as a turn and a symmetric stretch, so that a turning map does
 * not shrink halfway as it would entry by entry. Outside 0 < t < 1 a keyframe is returned as it
 * stands, free of rounding.
 */
#include "morph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TurnAndStretch SplitLinear(const TAffineMap& m) {
    // The angle that makes R(-angle) L symmetric; for a map with det > 0, S is then positive.
    const double angle = std::atan2(m.c - m.b, m.a + m.d);
    const double cs = std::cos(angle), sn = std::sin(angle);
    // S = R(-angle) L
    const double s11 = cs * m.a + sn * m.c, s12 = cs * m.b + sn * m.d;
    const double s21 = -sn * m.a + cs * m.c, s22 = -sn * m.b + cs * m.d;
    // With this angle s12 and s21 are equal but for rounding; their mean makes S exactly
    // symmetric.
    return {angle, s11, 0.5 * (s12 + s21), s22};
}

static double Lerp(double a, double b, double t) { return a + (b - a) * t; }

TAffineMap BlendMaps(const TAffineMap& from, const TAffineMap& to, double t) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    const TurnAndStretch p = SplitLinear(from), q = SplitLinear(to);
    // Brings the turn into -pi to pi, the shorter way round: from 170 to -170 degrees the
    // difference of -340 becomes 20.
    const double turn = std::remainder(q.angle - p.angle, 2 * std::numbers::pi);
    const double angle = p.angle + turn * t;
    const double sxx = Lerp(p.sxx, q.sxx, t), sxy = Lerp(p.sxy, q.sxy, t), syy = Lerp(p.syy, q.syy, t);
    const double cs = std::cos(angle), sn = std::sin(angle);
    // The product R(angle) S, which undoes SplitLinear.
    return {cs * sxx - sn * sxy, cs * sxy - sn * syy, sn * sxx + cs * sxy, sn * sxy + cs * syy,
            Lerp(from.e, to.e, t), Lerp(from.f, to.f, t)};
}

TViewWindow BlendViews(const TViewWindow& from, const TViewWindow& to, double t) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    const double cx = Lerp((from.x1 + from.x2) / 2, (to.x1 + to.x2) / 2, t);
    const double cy = Lerp((from.y1 + from.y2) / 2, (to.y1 + to.y2) / 2, t);
    const auto geometric = [t](double a, double b) {
        if (a <= 0 || b <= 0) return Lerp(a, b, t);
        // Equal steps of t scale the side by equal factors, so a zoom looks steady: from 4 to 1,
        // halfway is 2, not 2.5.
        return a * std::pow(b / a, t);
    };
    const double w = geometric(from.x2 - from.x1, to.x2 - to.x1);
    const double h = geometric(from.y2 - from.y1, to.y2 - to.y1);
    return {cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2};
}

TAffineMap CollapsedMap(const TAffineMap& m) {
    // Fixed point: (I - L) p = t.
    const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    // The shift stands in when the equation has no unique solution or its determinant is not
    // finite.
    double x = m.e, y = m.f;
    if (det != 0 && std::isfinite(det)) {
        x = ((1 - m.d) * m.e + m.b * m.f) / det;
        y = (m.c * m.e + (1 - m.a) * m.f) / det;
    }
    // With a zero linear part every point lands on (x, y). For a = d = 0.5, e = 1 and the rest 0,
    // x = 0.5 * 1 / 0.25 = 2, the point that map leaves in place.
    return {0, 0, 0, 0, x, y};
}

namespace {

std::vector<MapTint> TintsOf(const Keyframe& k) {
    return k.tints.size() == k.maps.size() ? k.tints : SpreadTints(k.maps.size());
}

Palette BlendPalettes(const Palette& from, const Palette& to, double t) {
    if (from == to) return from;
    Palette out;  // no name: a gradient of its own
    for (std::size_t i = 0; i < out.colours.size(); ++i)
        for (std::size_t c = 0; c < 3; ++c)
            out.colours[i][c] = static_cast<std::uint8_t>(std::lround(Lerp(from.colours[i][c], to.colours[i][c], t)));
    return out;
}

ToneSettings BlendTones(const ToneSettings& from, const ToneSettings& to, double t) {
    ToneSettings out;
    // A switch has no value in between, so it changes halfway.
    out.on = t < 0.5 ? from.on : to.on;
    out.gamma = Lerp(from.gamma, to.gamma, t);
    out.brightness = Lerp(from.brightness, to.brightness, t);
    out.vibrancy = Lerp(from.vibrancy, to.vibrancy, t);
    out.threshold = Lerp(from.threshold, to.threshold, t);
    return out;
}

// Needs out.maps filled already, as its size sets the number of tints. Whatever neither keyframe
// gives is left unset in out.
void BlendColours(const Keyframe& from, const Keyframe& to, double t, Keyframe& out) {
    const std::size_t n = out.maps.size();
    // Both spread evenly over as many maps: still spread evenly.
    if (!(from.tints.empty() && to.tints.empty() && from.maps.size() == to.maps.size())) {
        const std::vector<MapTint> a = TintsOf(from), b = TintsOf(to);
        for (std::size_t i = 0; i < n; ++i) {
            // The longer list reaches n, so one of the two has entry i. A map found on one side
            // only keeps its tint throughout.
            const MapTint& p = i < a.size() ? a[i] : b[i];
            const MapTint& q = i < b.size() ? b[i] : a[i];
            out.tints.push_back({Lerp(p.position, q.position, t), Lerp(p.speed, q.speed, t)});
        }
    }
    if (from.palette || to.palette) {
        const Palette& standard = *FindPalette(DefaultPalette);
        // A side without a palette blends as if it had the default one.
        out.palette = BlendPalettes(from.palette.value_or(standard), to.palette.value_or(standard), t);
    }
    if (from.tone || to.tone) out.tone = BlendTones(from.tone.value_or(ToneSettings{}), to.tone.value_or(ToneSettings{}), t);
}

}  // namespace

Keyframe BlendKeyframes(const Keyframe& from, const Keyframe& to, double t) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    Keyframe out;
    out.view = BlendViews(from.view, to.view, t);
    const std::size_t n = std::max(from.maps.size(), to.maps.size());
    const auto weight = [](const Keyframe& k, std::size_t i) { return i < k.weights.size() ? k.weights[i] : 0.0; };
    // Maps are paired by index. One without a partner grows out of its own fixed point, or shrinks
    // into it, while its weight moves from or to 0: at t = 0.25 a new map of weight 0.4 has 0.1.
    for (std::size_t i = 0; i < n; ++i) {
        const bool inFrom = i < from.maps.size(), inTo = i < to.maps.size();
        const TAffineMap a = inFrom ? from.maps[i] : CollapsedMap(to.maps[i]);
        const TAffineMap b = inTo ? to.maps[i] : CollapsedMap(from.maps[i]);
        out.maps.push_back(BlendMaps(a, b, t));
        out.weights.push_back(Lerp(inFrom ? weight(from, i) : 0.0, inTo ? weight(to, i) : 0.0, t));
    }
    BlendColours(from, to, t, out);
    return out;
}

// The slope is 0 at both ends, so motion starts and stops gently at each keyframe: 0.25 gives
// 0.15625, 0.5 stays 0.5.
double Eased(double t) { return t * t * (3 - 2 * t); }

FramePlace PlaceOfFrame(std::size_t frame, std::size_t frames, std::size_t keyframes, bool loop) {
    // A loop adds the pair from the last keyframe back to the first. Without a loop there must be
    // at least one keyframe, or the unsigned subtraction wraps.
    const std::size_t pairs = loop ? keyframes : keyframes - 1;
    if (pairs == 0 || frames <= 1) return {0, 0.0};
    // Frame positions along the pairs: 0..pairs, the last frame on `pairs` without a loop.
    const double span = loop ? static_cast<double>(frames) : static_cast<double>(frames - 1);
    // Three keyframes over 5 frames without a loop: frame 3 gives 3 * 2 / 4 = 1.5, pair 1 at t =
    // 0.5. In a loop the span is the frame count, so the last frame stops short of the first
    // keyframe instead of repeating it.
    const double u = static_cast<double>(frame) * static_cast<double>(pairs) / span;
    std::size_t pair = static_cast<std::size_t>(u);
    // The last frame without a loop lands on pairs itself, which is the end of the last pair.
    if (pair >= pairs) return {pairs - 1, 1.0};
    return {pair, u - static_cast<double>(pair)};
}

Keyframe FrameFigure(const std::vector<Keyframe>& keyframes, std::size_t frame, std::size_t frames, bool loop,
                     bool linear) {
    const FramePlace place = PlaceOfFrame(frame, frames, keyframes.size(), loop);
    const Keyframe& from = keyframes[place.pair];
    // The remainder closes the loop, and with a single keyframe makes it its own partner. The list
    // must not be empty.
    const Keyframe& to = keyframes[(place.pair + 1) % keyframes.size()];
    return BlendKeyframes(from, to, linear ? place.t : Eased(place.t));
}
