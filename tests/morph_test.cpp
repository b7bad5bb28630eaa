/*
 * Checks how a figure of affine maps is carried from one keyframe to the next. Helpers at the top
 * build turned maps and measure their stretch, so expected values come from a separate calculation
 * and not from the code under test. The tests take the blending apart into the split of a map's
 * linear part, the blend of two maps or two views, the frame's place among the keyframes, and the
 * colours. Others run whole keyframes through BlendKeyframes or FrameFigure. The tests share only
 * constant data, so their order does not matter.
 */
#include "morph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Multiplies the linear part from the left by the rotation matrix, so the turn comes after the
// map's own stretch; e and f stay as they are.
TAffineMap Turned(const TAffineMap& m, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * m.a - s * m.c, c * m.b - s * m.d, s * m.a + c * m.c, s * m.b + c * m.d, m.e, m.f};
}

// Singular values of the linear part, largest first.
std::pair<double, double> Singular(const TAffineMap& m) {
    // The squares of the two singular values add up to p and multiply to det squared, so they are
    // p/2 plus and minus root. The clamps at 0 keep rounding from putting a tiny negative number
    // under a square root, as can happen when both values are equal or the map is flat.
    const double p = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
    const double det = std::abs(m.a * m.d - m.b * m.c);
    const double root = std::sqrt(std::max(0.0, p * p / 4 - det * det));
    return {std::sqrt(p / 2 + root), std::sqrt(std::max(0.0, p / 2 - root))};
}

void ExpectNear(const TAffineMap& got, const TAffineMap& want, double tolerance) {
    EXPECT_NEAR(got.a, want.a, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
    EXPECT_NEAR(got.c, want.c, tolerance);
    EXPECT_NEAR(got.d, want.d, tolerance);
    EXPECT_NEAR(got.e, want.e, tolerance);
    EXPECT_NEAR(got.f, want.f, tolerance);
}

const TAffineMap Sheared{0.6, 0.25, -0.1, 0.4, 0.3, -0.2};

}  // namespace

TEST(Morph, HalfwayToAQuarterTurnIsAnEighthTurnWithTheSameStretch) {
    for (const double quarter : {std::numbers::pi / 2, -std::numbers::pi / 2}) {
        // Turned leaves e and f alone, so both keyframes differ by the turn only. Frame 1 of 3 is
        // the midpoint, t = 0.5.
        const std::vector<Keyframe> keys{{{Sheared}, {1}, {0, 2, 0, 2}}, {{Turned(Sheared, quarter)}, {1}, {0, 2, 0, 2}}};
        const Keyframe middle = FrameFigure(keys, 1, 3, false, false);
        ASSERT_EQ(middle.maps.size(), 1u);
        ExpectNear(middle.maps[0], Turned(Sheared, quarter / 2), 1e-9);
        // Averaging the coefficients would fail here: halfway to a quarter turn it shrinks both
        // singular values by sqrt(0.5), about 0.71.
        const auto [s1, s2] = Singular(middle.maps[0]);
        const auto [r1, r2] = Singular(Sheared);
        EXPECT_NEAR(s1, r1, 1e-9);
        EXPECT_NEAR(s2, r2, 1e-9);
    }
}

TEST(Morph, TurnsTheShortWayRound) {
    // From +170° to -170°: through 180°, not through 0°.
    const double deg = std::numbers::pi / 180;
    // The plain mean of the angles is 0°, but the two directions are 20° apart across 180°, so the
    // midpoint must be the half turn.
    const TAffineMap from = Turned({0.5, 0, 0, 0.5, 0, 0}, 170 * deg), to = Turned({0.5, 0, 0, 0.5, 0, 0}, -170 * deg);
    ExpectNear(BlendMaps(from, to, 0.5), Turned({0.5, 0, 0, 0.5, 0, 0}, 180 * deg), 1e-12);
}

TEST(Morph, SplitRebuildsTheMapAndKeepsAMirror) {
    for (const TAffineMap& m : {Sheared, TAffineMap{0.5, 0, 0, -0.5, 1, 2}, TAffineMap{0, 0.3, 0.3, 0, 0, 0}}) {
        const TurnAndStretch p = SplitLinear(m);
        const double c = std::cos(p.angle), s = std::sin(p.angle);
        // Multiplies the rotation by the symmetric stretch (sxx, sxy, syy). A rotation has
        // determinant 1, so a mirror must show up in the stretch: the second map has determinant
        // -0.25, and so must its stretch.
        ExpectNear({c * p.sxx - s * p.sxy, c * p.sxy - s * p.syy, s * p.sxx + c * p.sxy, s * p.sxy + c * p.syy, m.e, m.f},
                   m, 1e-15);
        EXPECT_EQ(std::signbit(p.sxx * p.syy - p.sxy * p.sxy), std::signbit(m.a * m.d - m.b * m.c));
    }
}

TEST(Morph, KeyframesAreTheEndsBitForBit) {
    const Keyframe a{{Sheared, {0.5, 0, 0, 0.5, 1, 0}}, {0.3, 0.7}, {-1, 1, -1, 1}};
    const Keyframe b{{Turned(Sheared, 1.0), {0.5, 0, 0, 0.5, 0.1, 0.2}}, {0.5, 0.5}, {0, 0.1, 0, 0.1}};
    const std::vector<Keyframe> keys{a, b};
    for (const bool linear : {false, true}) {
        const Keyframe first = FrameFigure(keys, 0, 24, false, linear), last = FrameFigure(keys, 23, 24, false, linear);
        for (std::size_t i = 0; i < 2; ++i) {
            // Compares bytes because even a last-digit rounding from splitting and rebuilding the
            // map, or a 0 turned into -0, must not show at the ends.
            EXPECT_EQ(std::memcmp(&first.maps[i], &a.maps[i], sizeof(TAffineMap)), 0);
            EXPECT_EQ(std::memcmp(&last.maps[i], &b.maps[i], sizeof(TAffineMap)), 0);
        }
        EXPECT_EQ(first.weights, a.weights);
        EXPECT_EQ(last.weights, b.weights);
        EXPECT_EQ(std::memcmp(&last.view, &b.view, sizeof(TViewWindow)), 0);
    }
}

TEST(Morph, ViewZoomsGeometricallyAboutAMovingCentre) {
    const TViewWindow wide{-1, 1, -2, 2}, narrow{0.99, 1.01, 0.98, 1.02};
    const TViewWindow half = BlendViews(wide, narrow, 0.5);
    // The widths 2 and 0.02 have the geometric mean 0.2; a linear blend would give 1.01.
    EXPECT_NEAR(half.x2 - half.x1, std::sqrt(2 * 0.02), 1e-12);
    EXPECT_NEAR(half.y2 - half.y1, std::sqrt(4 * 0.04), 1e-12);
    EXPECT_NEAR((half.x1 + half.x2) / 2, 0.5, 1e-12);
    EXPECT_NEAR((half.y1 + half.y2) / 2, 0.5, 1e-12);
}

TEST(Morph, AMapWithoutPartnerGrowsFromItsFixedPointWithNoWeight) {
    const TAffineMap extra{0.5, 0, 0, 0.5, 1, 2};  // fixed point (2, 4)
    const Keyframe a{{Sheared}, {1}, {0, 2, 0, 2}};
    const Keyframe b{{Sheared, extra}, {0.5, 0.5}, {0, 2, 0, 2}};
    // Taken just inside the ends, where the extra map is present but almost flattened onto its
    // fixed point.
    const Keyframe grown = BlendKeyframes(a, b, 1e-9), shrunk = BlendKeyframes(b, a, 1 - 1e-9);
    for (const Keyframe& k : {grown, shrunk}) {
        ASSERT_EQ(k.maps.size(), 2u);
        ExpectNear(k.maps[1], {0, 0, 0, 0, 2, 4}, 1e-8);
        EXPECT_NEAR(k.weights[1], 0, 1e-8);
    }
    const Keyframe half = BlendKeyframes(a, b, 0.5);
    EXPECT_NEAR(half.weights[1], 0.25, 1e-15);
    // Halfway from {0, 0, 0, 0, 2, 4} to extra. The fixed point holds on the way: 0.25 * 2 + 1.5 =
    // 2 and 0.25 * 4 + 3 = 4.
    ExpectNear(half.maps[1], {0.25, 0, 0, 0.25, 1.5, 3}, 1e-12);
}

TEST(Morph, FramesShareThePairsAndALoopGoesBack) {
    struct Case {
        std::size_t frame, frames, keys;
        bool loop;
        std::size_t pair;
        double t;
    };
    // Without a loop, frame 5 of 7 over 3 keys lies at 5 * 2 / 6 = 1.67: pair 1, t = 2/3. The last
    // frame stays in the last pair with t = 1. With a loop, frame 3 of 4 over 2 keys lies at 3 * 2
    // / 4 = 1.5: pair 1 leads back to the first key.
    for (const Case& c : {Case{0, 5, 2, false, 0, 0.0}, Case{2, 5, 2, false, 0, 0.5}, Case{4, 5, 2, false, 0, 1.0},
                          Case{3, 7, 3, false, 1, 0.0}, Case{5, 7, 3, false, 1, 2.0 / 3}, Case{1, 4, 2, true, 0, 0.5},
                          Case{3, 4, 2, true, 1, 0.5}, Case{0, 1, 3, false, 0, 0.0}}) {
        const FramePlace p = PlaceOfFrame(c.frame, c.frames, c.keys, c.loop);
        EXPECT_EQ(p.pair, c.pair) << c.frame << "/" << c.frames;
        EXPECT_NEAR(p.t, c.t, 1e-12) << c.frame << "/" << c.frames;
    }
    EXPECT_DOUBLE_EQ(Eased(0.5), 0.5);
    EXPECT_LT(Eased(0.1), 0.1);
}

// The colours blend as the maps do: places and speeds in a line (a map without partner keeping
// its own), the tone's values in a line, two gradients entry by entry; the ends keep theirs.
TEST(MorphColours, TheMidpointBlendsPlacesTonesAndGradients) {
    Keyframe a{{Sheared, Sheared}, {0.5, 0.5}, {0, 2, 0, 2}};
    a.tints = {{0.2, 0.4}, {1, 1}};
    a.palette = *FindPalette("viridis");
    a.tone = ToneSettings{true, 2, 1, 1, 0.02};
    Keyframe b{{Sheared, Sheared, Sheared}, {0.3, 0.3, 0.4}, {0, 2, 0, 2}};
    b.tints = {{0.6, 0.8}, {0, 0}, {0.9, 0.1}};
    b.palette = *FindPalette("magma");
    b.tone = ToneSettings{true, 4, 3, 0, 0.02};

    const Keyframe half = BlendKeyframes(a, b, 0.5);
    ASSERT_EQ(half.tints.size(), 3u);
    EXPECT_NEAR(half.tints[0].position, 0.4, 1e-15);
    EXPECT_NEAR(half.tints[0].speed, 0.6, 1e-15);
    EXPECT_NEAR(half.tints[1].position, 0.5, 1e-15);
    EXPECT_EQ(half.tints[2], b.tints[2]);  // no partner: its own place and speed throughout
    ASSERT_TRUE(half.tone.has_value());
    EXPECT_NEAR(half.tone->gamma, 3, 1e-15);
    EXPECT_NEAR(half.tone->brightness, 2, 1e-15);
    EXPECT_NEAR(half.tone->vibrancy, 0.5, 1e-15);
    ASSERT_TRUE(half.palette.has_value());
    for (const std::size_t entry : {std::size_t{0}, std::size_t{128}, std::size_t{255}})
        for (std::size_t c = 0; c < 3; ++c) {
            const double want = (a.palette->colours[entry][c] + b.palette->colours[entry][c]) / 2.0;
            // The mean of two whole entries can end in .5, so rounding either way is accepted.
            EXPECT_NEAR(half.palette->colours[entry][c], want, 0.5) << entry << ' ' << c;
        }
    EXPECT_NE(half.palette->colours, a.palette->colours);
    EXPECT_NE(half.palette->colours, b.palette->colours);

    const std::vector<Keyframe> keys{a, b};
    const Keyframe first = FrameFigure(keys, 0, 5, false, false), last = FrameFigure(keys, 4, 5, false, false);
    // Vector equality covers the length too: the first frame has two tints, not the three of the
    // blend.
    EXPECT_EQ(first.tints, a.tints);
    EXPECT_EQ(first.palette, a.palette);
    EXPECT_EQ(first.tone, a.tone);
    EXPECT_EQ(last.tints, b.tints);
    EXPECT_EQ(last.palette, b.palette);
    EXPECT_EQ(last.tone, b.tone);
}

// Keyframes that give no colours give none between them: the command line's stay in force.
TEST(MorphColours, KeyframesWithoutColoursBlendToNone) {
    const Keyframe a{{Sheared}, {1}, {0, 2, 0, 2}}, b{{Turned(Sheared, 1.0)}, {1}, {0, 2, 0, 2}};
    const Keyframe half = BlendKeyframes(a, b, 0.5);
    EXPECT_TRUE(half.tints.empty());
    EXPECT_FALSE(half.palette.has_value());
    EXPECT_FALSE(half.tone.has_value());
}
