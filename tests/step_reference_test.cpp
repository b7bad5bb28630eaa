// The step against a plain evaluation of its rules, written out here without any shortcut:
// every cell and every fault message must agree, whatever the maps and the view.
#include "figure.h"
#include "setstep.h"
#include "sizedset.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Extended = long double;

Extended RoundIndex(Extended value) {
    const Extended r = std::nearbyint(value);
    if (!(r >= -0x1p63L && r < 0x1p63L)) throw std::runtime_error("Invalid floating point operation");
    return r;
}

Extended Divide(Extended num, Extended den) {
    if (den == 0) throw std::runtime_error(num == 0 ? "Invalid floating point operation" : "Floating point division by zero");
    return num / den;
}

// One step done the plain way on a copy of the set; returns the new set or the fault's message.
struct ReferenceResult {
    std::vector<std::int32_t> cells;  // flattened [x][y] over 0..500
    std::optional<std::string> fault;
};

// Over a grid of extent n (500 in the window): columns and rows 0..n, flattened [x][y].
ReferenceResult ReferenceStep(const std::vector<std::int32_t>& current, int n = 500) {
    ReferenceResult out{std::vector<std::int32_t>(static_cast<std::size_t>((n + 1) * (n + 1)), 0), std::nullopt};
    const TViewWindow v = View;
    try {
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) {
                if (current[i * (n + 1) + j] != 1) continue;
                const double wx = StoreDouble(((static_cast<Extended>(v.x2) - v.x1) * i) / n + v.x1);
                const double wy = StoreDouble(((static_cast<Extended>(v.y2) - v.y1) * j) / n + v.y1);
                for (const TAffineMap& m : Maps) {
                    const double nx = StoreDouble((static_cast<Extended>(wx) * m.a + static_cast<Extended>(wy) * m.b) + m.e);
                    const double ny = StoreDouble((static_cast<Extended>(wx) * m.c + static_cast<Extended>(wy) * m.d) + m.f);
                    const Extended yi = RoundIndex(Divide((static_cast<Extended>(ny) - v.y1) * n, static_cast<Extended>(v.y2) - v.y1));
                    const Extended xi = RoundIndex(Divide((static_cast<Extended>(nx) - v.x1) * n, static_cast<Extended>(v.x2) - v.x1));
                    if (xi >= 0 && xi <= n && yi >= 0 && yi <= n)
                        out.cells[static_cast<int>(xi) * (n + 1) + static_cast<int>(yi)] = 1;
                }
            }
    } catch (const std::runtime_error& error) {
        out.fault = error.what();
    }
    return out;
}

std::vector<std::int32_t> Snapshot() {
    std::vector<std::int32_t> cells(501 * 501);
    for (int i = 0; i <= 500; ++i) std::memcpy(&cells[i * 501], CurrentGrid[i], 501 * sizeof(std::int32_t));
    return cells;
}

struct Figure {
    const char* name;
    TAffineMap maps[3];  // b as held
    TViewWindow view;
    int steps;
};

void PrintTo(const Figure& figure, std::ostream* out) { *out << figure.name; }

const char* PathName(StepPath path) {
    switch (path) {
        case StepPath::Exact: return "Exact";
        case StepPath::Scalar: return "Scalar";
        case StepPath::Vector: return "Vector";
    }
    return "";
}

// Steps the figure from the initial square and compares every step with the plain evaluation.
void ExpectSameStepsAsReference(const Figure& figure, StepPath path) {
    SetStepPath(path);
    SetStartupValues();
    for (int k = 0; k < 3; ++k) Maps[k] = figure.maps[k];
    View = figure.view;
    for (int s = 1; s <= figure.steps; ++s) {
        const auto before = Snapshot();
        const ReferenceResult expected = ReferenceStep(before);
        std::optional<std::string> fault;
        try {
            NextStep();
        } catch (const std::runtime_error& error) {
            fault = error.what();
        }
        ASSERT_EQ(fault, expected.fault) << figure.name << ", step " << s;
        if (fault) {
            EXPECT_EQ(Snapshot(), before);
            return;
        }
        ASSERT_EQ(Snapshot(), expected.cells) << figure.name << ", step " << s;
    }
}

class AgainstReference : public ::testing::TestWithParam<std::tuple<Figure, StepPath>> {
protected:
    void TearDown() override { SetStepPath(StepPath::Vector); }
};

TEST_P(AgainstReference, EveryStepMarksTheSameCells) {
    const auto& [figure, path] = GetParam();
    ExpectSameStepsAsReference(figure, path);
}

constexpr TAffineMap Half0{0.5, -0.0, 0, 0.5, 0, 0}, Half1{0.5, -0.0, 0, 0.5, 1, 0}, Half2{0.5, -0.0, 0, 0.5, 0, 1};

// The image of grid point (250, 250) under T1 lies a hair from the midpoint between the doubles
// just below and just above 1.002, whose indices are 250 and 251. The extended sum drops the hair
// and rounds the midpoint to the even double; rounding the exact sum once would give the other.
Figure DoubleRoundingTie() {
    double below = 1.002;
    if (static_cast<Extended>(below) > 1.002L) below = std::nextafter(below, 0.0);
    const bool belowEven = (std::bit_cast<std::uint64_t>(below) & 1) == 0;
    const double hair = belowEven ? 0x1p-70 : -0x1p-70;
    return Figure{"DoubleRoundingTie", {{1, 0x1p-53 + hair, 0.25, 0.5, below - 1, 0}, Half1, Half2}, {0, 2, 0, 2}, 3};
}

const Figure Figures[] = {
        Figure{"Startup", {Half0, Half1, Half2}, {0, 2, 0, 2}, 20},
        Figure{"Dense", {{0.7, 0, 0, 0.7, 0, 0}, {0.7, 0, 0, 0.7, 0.6, 0}, {0.7, 0, 0, 0.7, 0, 0.6}}, {0, 2, 0, 2}, 25},
        // A view whose spans are no powers of two, so quotients near a half are frequent.
        Figure{"ThirdsView", {Half0, Half1, Half2}, {-0.3, 2.7, 0.1, 1.6}, 15},
        Figure{"SpanThree", {Half0, Half1, Half2}, {0, 3, 0, 3}, 12},
        // Exact halves whose approximate quotient falls just short of them.
        Figure{"SpanThousand", {Half0, Half1, Half2}, {0, 1000, 0, 1000}, 12},
        Figure{"Mirrored", {Half0, Half1, Half2}, {2, 0, 2, -1}, 15},
        // Turned and sheared maps: every image coordinate depends on both indices.
        Figure{"Turned", {{0.5, -0.5, 0.5, 0.5, 0.3, 0}, {0.5, 0.2, -0.1, 0.5, 1, 0.1}, {0.4, 0, 0.3, 0.5, 0, 1}},
               {-0.5, 2.5, -0.5, 2.5}, 15},
        Figure{"Fern", {{0, 0, 0, 0.16, 0, 0}, {0.85, -0.04, -0.04, 0.85, 0, 1.6}, {0.2, 0.26, 0.23, 0.22, 0, 1.6}},
               {-3, 3, 0, 10}, 15},
        // Faults met part-way through a set, in each coordinate.
        Figure{"HugeX", {Half0, {1e17, -0.0, 0, 0.5, 0, 0}, Half2}, {0, 2, 0, 2}, 3},
        Figure{"HugeTurnedY", {Half0, Half1, {0.5, 0, 3e16, 0.5, 0, 1}}, {0, 2, 0, 2}, 3},
        Figure{"OverflowY", {Half0, Half1, {0.5, -0.0, 1.5e308, 1.5e308, 0, 1}}, {0, 2, 0, 2}, 3},
        Figure{"OverflowTurnedX", {{1.5e308, 1.5e308, 0, 0.5, 0, 0}, Half1, Half2}, {0, 2, 0, 2}, 3},
        Figure{"FlatX", {Half0, Half1, Half2}, {1, 1, 0, 2}, 2},
        Figure{"FlatBoth", {Half0, Half1, Half2}, {0, 0, 0, 0}, 2},
        Figure{"NarrowTurned", {{0.5, 0.1, 0, 0.5, 0, 0}, Half1, Half2}, {0, 1e-17, 0, 2}, 2},
        DoubleRoundingTie(),
        Figure{"TurnedMirrored", {{0.5, -0.5, 0.5, 0.5, 0.3, 0}, {0.5, 0.2, -0.1, 0.5, 1, 0.1}, {0.4, 0, 0.3, 0.5, 0, 1}},
               {2.5, -0.5, 2.5, -0.5}, 12},
        // Images exactly halfway between two doubles: the tie goes to the even one.
        Figure{"HalfwayBetweenDoubles",
               {{1, 0x1p-53, 0.5, 0.5, 0, 0}, {0.5, 0x1p-54, 0, 0.5, 1, 0x1p-53}, {0.5, -0x1p-60, 0x1p-52, 0.5, 0, 1}},
               {0, 2, 0, 2}, 12},
        // Whole and half world units on a view 1000 wide: indices on exact halves, ties to even.
        Figure{"IndexHalves", {{0.5, -0.5, 0.5, 0.5, 300, 0}, {0.5, 0.25, -0.25, 0.5, 500, 100}, {0.5, 0, 0.25, 0.5, 0, 500}},
               {0, 1000, 0, 1000}, 12},
        // Near halves: spans of three and seven tenths.
        Figure{"IndexNearHalves", {{0.5, -0.5, 0.5, 0.5, 0.3, 0}, {0.5, 0.2, -0.1, 0.5, 1, 0.1}, {0.4, 0, 0.3, 0.5, 0, 1}},
               {-0.35, 2.65, 0.1, 0.8}, 12},
        // Faults of one image in their order: x stored, y stored, y index, x index.
        Figure{"YIndexInvalidBeforeXDivision", {{0.5, -0.0, 0, 0, 0, 0}, Half1, Half2}, {1, 1, 0, 0}, 1},
        Figure{"YDivisionBeforeXIndexInvalid", {{0, -0.0, 0.5, 0, 1, 0}, Half1, Half2}, {1, 1, 0, 0}, 1},
        Figure{"YHugeBeforeXDivision", {{0.5, -0.0, 1e17, 0.5, 0, 0}, Half1, Half2}, {1, 1, 0, 2}, 1},
        Figure{"YDivisionBeforeXHuge", {{1e17, 0.5, 0, 0.5, 0, 0}, Half1, Half2}, {0, 2, 1, 1}, 1},
        Figure{"YOverflowBeforeXHuge", {{1e17, 0.1, 1.5e308, 1.5e308, 0, 0}, Half1, Half2}, {0, 2, 0, 2}, 1},
        Figure{"XOverflowBeforeYHuge", {{1.5e308, 1.5e308, 1e17, 0.1, 0, 0}, Half1, Half2}, {0, 2, 0, 2}, 1},
        Figure{"FlatYTurned", {{0.5, -0.5, 0.5, 0.5, 0.3, 0}, Half1, Half2}, {0, 2, 1, 1}, 1},
        Figure{"TinyCoefficients", {{0.5, 1e-300, 1e-310, 0.5, 0, 0}, {0.5, -1e-320, 0, 0.5, 1, 1e-305}, Half2},
               {0, 2, 0, 2}, 8},
        Figure{"WideView", {{0.5, -0.5, 0.5, 0.5, 1e300, 0}, {0.5, 0.2, -0.1, 0.5, -1e300, 0}, Half2},
               {-1.5e308, 1.5e308, -1e300, 1e300}, 4},
};

INSTANTIATE_TEST_SUITE_P(Figures, AgainstReference,
                         ::testing::Combine(::testing::ValuesIn(Figures),
                                            ::testing::Values(StepPath::Exact, StepPath::Scalar, StepPath::Vector)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + PathName(std::get<1>(info.param));
                         });

// Maps and views drawn at random (seeded): contracting, turned, sheared and mirrored, with
// coefficients on short binary fractions (exact ties between doubles and exact index halves are
// common) or just off them.
TEST(AgainstReferenceRandom, SeededFiguresOnEveryPath) {
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> sixteenths(-6, 6), quarters(0, 5), offset(-8, 8);
    auto linear = [&](bool shortFraction) {
        const double base = sixteenths(random) / 16.0;
        return shortFraction ? base : base + std::ldexp(offset(random), -44) / 3;
    };
    int keptPoints = 0;
    for (int n = 0; n < 24; ++n) {
        Figure figure{"Random", {}, {}, 4};
        for (TAffineMap& m : figure.maps)
            m = {linear(n % 2 == 0), linear(n % 3 == 0), linear(n % 2 == 0), linear(n % 3 == 0), quarters(random) / 4.0,
                 quarters(random) / 4.0 + (n % 4 == 1 ? 0.1 : 0)};
        double x1 = -quarters(random) / 4.0, x2 = x1 + (n % 3 == 0 ? 3.0 : 2.7);
        double y1 = -quarters(random) / 4.0, y2 = y1 + (n % 2 == 0 ? 2.0 : 3.1);
        if (n % 5 == 0) std::swap(x1, x2);
        if (n % 7 == 0) std::swap(y1, y2);
        figure.view = {x1, x2, y1, y2};
        for (StepPath path : {StepPath::Exact, StepPath::Scalar, StepPath::Vector}) {
            SCOPED_TRACE(::testing::Message() << "figure " << n << ", " << PathName(path));
            ExpectSameStepsAsReference(figure, path);
        }
        keptPoints += CountSet(CurrentGrid) > 50;
    }
    SetStepPath(StepPath::Vector);
    EXPECT_GE(keptPoints, 16) << "too few random figures keep points to compare";
}

// Grids of other extents step by the same rules, N in place of 500, on every path.
TEST(SizedSetAgainstReference, EveryExtentMarksTheReferenceCells) {
    const Figure figures[] = {
        {"Startup", {Half0, Half1, Half2}, {0, 2, 0, 2}, 4},
        {"Turned", {{0.5, -0.5, 0.5, 0.5, 0.3, 0}, {0.5, 0.2, -0.1, 0.5, 1, 0.1}, {0.4, 0, 0.3, 0.5, 0, 1}}, {2.5, -0.5, -0.5, 2.5}, 4},
        {"Fault", {Half0, {1e17, -0.0, 0, 0.5, 0, 0}, Half2}, {0, 2, 0, 2}, 2},
    };
    for (const int n : {100, 137, 1000})
        for (const Figure& figure : figures)
            for (StepPath path : {StepPath::Exact, StepPath::Scalar, StepPath::Vector}) {
                SCOPED_TRACE(::testing::Message() << figure.name << " at " << n << ", " << PathName(path));
                SetStepPath(path);
                SetStartupValues();
                for (int k = 0; k < 3; ++k) Maps[k] = figure.maps[k];
                View = figure.view;
                SizedSet set(n);
                set.Reset();
                EXPECT_TRUE(set.Holds(n * 40 / 100, n * 60 / 100));
                for (int s = 1; s <= figure.steps; ++s) {
                    std::vector<std::int32_t> before(static_cast<std::size_t>((n + 1) * (n + 1)));
                    for (std::size_t c = 0; c < before.size(); ++c) before[c] = set.Cells()[c];
                    const ReferenceResult expected = ReferenceStep(before, n);
                    std::optional<std::string> fault;
                    try {
                        set.Step(nullptr);
                    } catch (const std::runtime_error& error) {
                        fault = error.what();
                    }
                    ASSERT_EQ(fault, expected.fault) << "step " << s;
                    std::vector<std::int32_t> after(before.size());
                    for (std::size_t c = 0; c < after.size(); ++c) after[c] = set.Cells()[c];
                    ASSERT_EQ(after, fault ? before : expected.cells) << "step " << s;
                    if (fault) break;
                }
            }
    SetStepPath(StepPath::Vector);
}

// The fault an image meets first decides the message, whatever the path.
TEST(FaultOrder, TheYIndexFaultsBeforeTheXIndex) {
    struct Case {
        TAffineMap map;
        TViewWindow view;
        const char* message;
    };
    const Case cases[] = {
        {{0.5, -0.0, 0, 0, 0, 0}, {1, 1, 0, 0}, "Invalid floating point operation"},
        {{0, -0.0, 0.5, 0, 1, 0}, {1, 1, 0, 0}, "Floating point division by zero"},
        {{1e17, 0.1, 1.5e308, 1.5e308, 0, 0}, {0, 2, 0, 2}, "Floating point overflow"},
        {{1.5e308, 1.5e308, 1e17, 0.1, 0, 0}, {0, 2, 0, 2}, "Floating point overflow"},
    };
    for (StepPath path : {StepPath::Exact, StepPath::Scalar, StepPath::Vector})
        for (const Case& c : cases) {
            SetStepPath(path);
            SetStartupValues();
            Maps[0] = c.map;
            View = c.view;
            try {
                NextStep();
                ADD_FAILURE() << PathName(path) << ": no fault for " << c.message;
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), c.message) << PathName(path);
            }
        }
    SetStepPath(StepPath::Vector);
}

}  // namespace
