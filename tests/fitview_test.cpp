// The fitted view and the examples table, from the maps alone.
#include "examples.h"
#include "fitview.h"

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
    MapTriple maps;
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
};

class FitKnown : public ::testing::TestWithParam<KnownFigure> {};

int SignificantDigits(double v) {
    for (int digits = 1; digits <= 17; ++digits) {
        char text[40];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, v);
        if (std::strtod(text, nullptr) == v) return digits;
    }
    return 17;
}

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
    for (const double bound : {view.x1, view.x2, view.y1, view.y2}) EXPECT_LE(SignificantDigits(bound), 3) << bound;
}

INSTANTIATE_TEST_SUITE_P(Figures, FitKnown, ::testing::ValuesIn(Known),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FitView, StartUpTriangleGivesTheRoundView) {
    const TViewWindow view = FittedView(Known[0].maps);
    EXPECT_EQ(ViewTexts(view, ','), (std::array<std::string, 4>{"-0,1", "2,1", "-0,1", "2,1"}));
}

TEST(FitView, BoundsAreRoundedOutwardToThreeDigits) {
    struct Case {
        Extent extent;
        std::array<std::string, 4> texts;
    };
    const Case cases[] = {
        // side 1.1 about (0.5, 0.15): the shorter side grows to make the view square
        {{0, 1, 0, 0.3}, {"-0.05", "1.05", "-0.4", "0.7"}},
        // side 1.35795 about 0.61725: -0.061725 goes down, 1.296225 goes up
        {{0, 1.2345, 0, 1.2345}, {"-0.0618", "1.3", "-0.0618", "1.3"}},
        // far from the origin the digits run out before the margin: 999.5 -> 999, 1000.5 -> 1010
        {{999.95, 1000.05, 999.95, 1000.05}, {"999", "1010", "999", "1010"}},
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
    const MapTriple held = HeldMaps(Examples()[0]);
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

}  // namespace
