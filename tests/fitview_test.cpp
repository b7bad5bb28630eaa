// The fitted view and the examples table, from the maps alone.
#include "examples.h"
#include "fitview.h"
#include "mapsandview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Corner {
    double x, y;
};

// Maps whose attractor is known exactly, with the corners of its hull.
struct KnownFigure {
    const char* name;
    MapList maps;
    std::vector<Corner> corners;
};
void PrintTo(const KnownFigure& c, std::ostream* out) { *out << c.name; }

const double H = std::sqrt(0.5);  // cos 45 deg = sin 45 deg

// The start-up maps turned 45 deg about the origin, T' = R T R^-1 (p / 2 + R t): the attractor is
// the start-up triangle turned, with corners (0,0), R(2,0) and R(0,2).
const KnownFigure Known[] = {
    {"StartUpTriangle",
     {{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}},
     {{0, 0}, {2, 0}, {0, 2}}},
    {"TriangleTurned45",
     {{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, H, H}, {0.5, 0, 0, 0.5, -H, H}}},
     {{0, 0}, {2 * H, 2 * H}, {-2 * H, 2 * H}}},
    // Constant maps: the attractor is the three points themselves.
    {"ConstantMapsGiveThreePoints",
     {{{0, 0, 0, 0, -3, 1}, {0, 0, 0, 0, 5, 2}, {0, 0, 0, 0, 1, -4}}},
     {{-3, 1}, {5, 2}, {1, -4}}},
    // Other counts: two halves make a segment, four halves a square.
    {"TwoMapsGiveASegment", {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}}, {{0, 0}, {2, 0}}},
    {"FourMapsGiveASquare",
     {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}, {0.5, 0, 0, 0.5, 1, 1}},
     {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
};

class FitKnown : public ::testing::TestWithParam<KnownFigure> {};

TEST_P(FitKnown, ViewHoldsTheWholeAttractorWithTheMargin) {
    const KnownFigure& c = GetParam();
    double xmin = c.corners[0].x, xmax = xmin, ymin = c.corners[0].y, ymax = ymin;
    for (const Corner& p : c.corners) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    const std::optional<Extent> extent = AttractorExtent(c.maps);
    ASSERT_TRUE(extent.has_value());
    EXPECT_NEAR(extent->xmin, xmin, 1e-12);
    EXPECT_NEAR(extent->xmax, xmax, 1e-12);
    EXPECT_NEAR(extent->ymin, ymin, 1e-12);
    EXPECT_NEAR(extent->ymax, ymax, 1e-12);

    const TViewWindow view = FittedView(c.maps);
    const double margin = 0.05 * std::max(xmax - xmin, ymax - ymin), slack = 1e-9 * margin;
    EXPECT_LE(view.x1, xmin - margin + slack);
    EXPECT_GE(view.x2, xmax + margin - slack);
    EXPECT_LE(view.y1, ymin - margin + slack);
    EXPECT_GE(view.y2, ymax + margin - slack);
    // Square and centred, up to the rounding to 3 digits.
    const double side = std::max(xmax - xmin, ymax - ymin) * 1.1;
    EXPECT_NEAR(view.x2 - view.x1, side, side * 0.02);
    EXPECT_NEAR(view.y2 - view.y1, side, side * 0.02);
    EXPECT_NEAR((view.x1 + view.x2) / 2, (xmin + xmax) / 2, side * 0.01);
    EXPECT_NEAR((view.y1 + view.y2) / 2, (ymin + ymax) / 2, side * 0.01);
    // Each bound a whole number of grains, the side's third significant digit.
    const double grain = std::pow(10.0, std::floor(std::log10(side)) - 2);
    for (const double bound : {view.x1, view.x2, view.y1, view.y2})
        EXPECT_NEAR(bound / grain, std::round(bound / grain), 1e-6) << bound;
}

INSTANTIATE_TEST_SUITE_P(Figures, FitKnown, ::testing::ValuesIn(Known),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitView, StartUpTriangleGivesTheRoundView) {
    const TViewWindow view = FittedView(Known[0].maps);
    EXPECT_EQ(ViewTexts(view, ','), (std::array<std::string, 4>{"-0,1", "2,1", "-0,1", "2,1"}));
}

TEST(FitView, OneMapIsItsFixedPointAndNoMapsHaveNoExtent) {
    const MapList one{{0.5, 0, 0, 0.5, 1, 1}};  // fixed at (2, 2)
    const std::optional<Extent> extent = AttractorExtent(one);
    ASSERT_TRUE(extent.has_value());
    EXPECT_NEAR(extent->xmin, 2, 1e-12);
    EXPECT_NEAR(extent->xmax, 2, 1e-12);
    EXPECT_NEAR(extent->ymin, 2, 1e-12);
    EXPECT_NEAR(extent->ymax, 2, 1e-12);
    EXPECT_EQ(ViewTexts(FittedView(one), '.'), (std::array<std::string, 4>{"1.9", "2.1", "1.9", "2.1"}));
    EXPECT_FALSE(AttractorExtent(MapList{}).has_value());
}

TEST(MapWeights, GivenOnesAreKeptOtherwiseInProportionToArea) {
    MapsAndView settings{{{0.5, 0, 0, 0.5, 0, 0}, {0.25, 0, 0, 0.25, 1, 0}, {0, 0, 0, 0, 0, 1}}, {}, {0, 1, 0, 1}};
    // |det| 0.25, 0.0625 and 0, which still weighs 0.01, over their sum 0.3225.
    const std::vector<double> area = WeightsOf(settings);
    ASSERT_EQ(area.size(), 3u);
    EXPECT_DOUBLE_EQ(area[0], 0.25 / 0.3225);
    EXPECT_DOUBLE_EQ(area[1], 0.0625 / 0.3225);
    EXPECT_DOUBLE_EQ(area[2], 0.01 / 0.3225);
    settings.weights = {0.2, 0.3, 0.5};
    EXPECT_EQ(WeightsOf(settings), settings.weights);
}

TEST(FitView, BoundsAreRoundedOutwardToThreeDigits) {
    struct Case {
        Extent extent;
        std::array<std::string, 4> texts;
    };
    const Case cases[] = {
        // side 1.1 about (0.5, 0.15): the shorter side grows to make the view square
        {{0, 1, 0, 0.3}, {"-0.05", "1.05", "-0.4", "0.7"}},
        // side 1.35795, a grain of 0.01: -0.061725 goes down, 1.296225 goes up
        {{0, 1.2345, 0, 1.2345}, {"-0.07", "1.3", "-0.07", "1.3"}},
        // far from the origin the grain is still the side's: 0.11 wide, rounded to 0.001
        {{999.95, 1000.05, 999.95, 1000.05}, {"999.945", "1000.055", "999.945", "1000.055"}},
        // one point still gets a view around it
        {{3, 3, -2, -2}, {"2.85", "3.15", "-2.15", "-1.85"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewTexts(FramingView(c.extent), '.'), c.texts);
}

TEST(FitView, MapsThatDoNotShrinkHaveNoExtent) {
    const MapTriple cases[] = {
        {{{1, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}},     // a = 1: no shrinking along x
        {{{0.5, 0, 0, 0.5, 0, 0}, {0.8, 0.7, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}},  // a shear that stretches
        {{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, -1.5, 0, 1}}},   // a flip that stretches
    };
    for (const MapTriple& maps : cases) {
        EXPECT_FALSE(AllContractive(maps));
        EXPECT_FALSE(AttractorExtent(maps).has_value());
        try {
            FittedView(maps);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Le trasformazioni non sono tutte contrattive: la figura non ha un contorno finito");
        }
    }
}

TEST(Examples, EachIsContractiveWithItsFittedViewAndACommandLineName) {
    ASSERT_GE(Examples().size(), 8u);
    std::vector<std::string> names;
    for (const Example& example : Examples()) {
        SCOPED_TRACE(example.name);
        EXPECT_TRUE(AllContractive(HeldMaps(example)));
        const TViewWindow fitted = FittedView(HeldMaps(example));
        EXPECT_EQ(ViewTexts(example.view, '.'), ViewTexts(fitted, '.'));
        const std::string name = example.name;
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos);
        EXPECT_EQ(FindExample(name), &example);
        names.push_back(name);
    }
    EXPECT_EQ(FindExample("nessuno"), nullptr);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(Examples, TheFirstIsTheStartUpFigureAndBIsHeldNegated) {
    const MapList held = HeldMaps(Examples()[0]);
    for (int k = 0; k < 3; ++k) {
        const TAffineMap &m = held[k], &startup = Known[0].maps[k];
        EXPECT_EQ((std::array<double, 6>{m.a, m.b, m.c, m.d, m.e, m.f}),
                  (std::array<double, 6>{startup.a, startup.b, startup.c, startup.d, startup.e, startup.f}));
        EXPECT_TRUE(std::signbit(m.b));  // 0 typed is held as -0, as the dialog stores it
    }
    const Example* terdragon = FindExample("terdrago");
    ASSERT_NE(terdragon, nullptr);
    EXPECT_EQ(HeldMaps(*terdragon)[1].b, -terdragon->typed[1][1]);
}

// The start-up triangle (2 units wide) with its right-angle corner at (x, y).
MapTriple TriangleAt(double x, double y) {
    return {{{0.5, 0, 0, 0.5, x / 2, y / 2}, {0.5, 0, 0, 0.5, x / 2 + 1, y / 2}, {0.5, 0, 0, 0.5, x / 2, y / 2 + 1}}};
}

TEST(FitView, FramesAFigureAlikeWhereverItLies) {
    const Corner corners[] = {{0, 0}, {-1.5, 0.25}, {199, 199}, {-201, 200.5}, {1999, 2000}, {2000.25, -2001}};
    for (const Corner& at : corners) {
        SCOPED_TRACE(std::to_string(at.x) + ", " + std::to_string(at.y));
        const TViewWindow view = FittedView(TriangleAt(at.x, at.y));
        EXPECT_LT(view.x1, at.x);
        EXPECT_GT(view.x2, at.x + 2);
        EXPECT_LT(view.y1, at.y);
        EXPECT_GT(view.y2, at.y + 2);
        EXPECT_GE(2 / (view.x2 - view.x1), 0.85);
        EXPECT_GE(2 / (view.y2 - view.y1), 0.85);
    }
    EXPECT_EQ(ViewTexts(FittedView(TriangleAt(199, 199)), '.'),
              (std::array<std::string, 4>{"198.9", "201.1", "198.9", "201.1"}));
    EXPECT_EQ(ViewTexts(FittedView(TriangleAt(1999, 2000)), '.'),
              (std::array<std::string, 4>{"1998.9", "2001.1", "1999.9", "2002.1"}));
}

TEST(FitView, FigureBeyondTheDoublesIsRefused) {
    const TAffineMap t2{0.5, 0, 0, 0.5, 0, 0}, t3{0.5, 0, 0, 0.5, 0, 1};
    const MapTriple cases[] = {
        {{{0.5, 0, 0, 0.5, 1e308, 0}, t2, t3}},                         // a fixed point at 2e308
        {{{0.5, 0, 0, 0.5, -5e307, 0}, {0.5, 0, 0, 0.5, 5e307, 0}, t3}},  // each finite, 2e308 apart
        {{{0.5, 0, 0, 0.5, 8.9e307, 0}, t2, t3}},                        // the margin beyond
        {{{0.9, 0, 0, 0.9, 1e307, 1e307}, {0.9, 0, 0, 0.9, -1e307, -1e307}, t3}},
    };
    for (const MapTriple& maps : cases) {
        try {
            FittedView(maps);
            ADD_FAILURE() << "no error for e1 = " << maps[0].e;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "La figura è troppo grande: il suo contorno va oltre i numeri rappresentabili");
        }
    }
}

TAffineMap Compose(const TAffineMap& m, const TAffineMap& n) {  // m after n
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d,
            m.a * n.e + m.b * n.f + m.e, m.c * n.e + m.d * n.f + m.f};
}

// Rotations of ratio near 1 converge slowly; the fit still holds every point of the figure: the
// fixed points of all compositions of up to 8 maps, which lie on it and reach its far corners.
TEST(FitView, SlowRotationsStillFrameTheWholeFigure) {
    const MapTriple turns{{{0.539762, -0.840630, 0.840630, 0.539762, 0, 0},
                           {-0.415731, -0.908388, 0.908388, -0.415731, 1, 0},
                           {0.155788, -0.986778, 0.986778, 0.155788, 0, 1}}};
    for (const double ratio : {1.0, 0.99, 0.98}) {
        SCOPED_TRACE(ratio);
        MapTriple maps = turns;
        for (TAffineMap& m : maps) m = {m.a * ratio, m.b * ratio, m.c * ratio, m.d * ratio, m.e, m.f};
        const TViewWindow view = FittedView(maps);
        std::vector<TAffineMap> words(maps.begin(), maps.end());
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        for (int length = 1; length <= 8; ++length) {
            std::vector<TAffineMap> longer;
            for (const TAffineMap& w : words) {
                const double det = (1 - w.a) * (1 - w.d) - w.b * w.c;
                const double x = ((1 - w.d) * w.e + w.b * w.f) / det, y = (w.c * w.e + (1 - w.a) * w.f) / det;
                xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
                for (const TAffineMap& m : maps) longer.push_back(Compose(m, w));
            }
            words = std::move(longer);
        }
        EXPECT_LE(view.x1, xmin);
        EXPECT_GE(view.x2, xmax);
        EXPECT_LE(view.y1, ymin);
        EXPECT_GE(view.y2, ymax);
    }
}

// Maps of tiny and subnormal numbers: products of their differences underflow in doubles, which
// once took every corner of the hull for a point on a line and left T1's fixed point outside the
// view (found by fit_fuzz).
TEST(FitView, SubnormalMapsKeepEveryFixedPointInTheView) {
    const MapTriple maps{{{0x0p+0, 0x0p+0, 0x1.fffb065a874p-1016, 0x0p+0, 0x0.800000000c0dp-1022, -0x1p-767},
                          {0x1.13f2ffffff6a3p-40, 0x0.000000000000ap-1022, 0x0.0000000004014p-1022, 0x0p+0,
                           0x1.014p-1019, 0x0.000c01p-1022},
                          {0, 0, 0, 0, 0, 0}}};
    const TViewWindow view = FittedView(maps);
    // T1 sends everything to x = e, y = c x + f: its fixed point is (e, c e + f), about (0, -2^-767).
    const double y = maps[0].c * maps[0].e + maps[0].f;
    EXPECT_LE(view.y1, y);
    EXPECT_GE(view.y2, 0.0);
    EXPECT_LE(view.x1, 0.0);
    EXPECT_GE(view.x2, maps[1].e);
}

// A figure of subnormal size: the bounds, rounded to three digits of its side, once met or crossed
// (found by fit_fuzz). The view is the smallest one, ordered, around the figure.
TEST(FitView, FigureOfSubnormalSizeGetsAnOrderedView) {
    const MapTriple maps{{{0x0.00000005bp-1022, 0x0.05bp-1022, 0x0p+0, 0x0.80000003fp-1022, 0x0p+0,
                           0x0.0000000000001p-1022},
                          {0x0.0000000000041p-1022, 0, 0, 0, 0, 0},
                          {0, 0, 0, 0, 0, 0}}};
    const TViewWindow view = FittedView(maps);
    EXPECT_LT(view.x1, 0.0);
    EXPECT_GT(view.x2, 0.0);
    EXPECT_LT(view.y1, 0.0);
    EXPECT_GT(view.y2, 0x0.0000000000001p-1022);
    EXPECT_GE(view.x2 - view.x1, 1e-300);
}

}  // namespace
