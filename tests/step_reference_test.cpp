// The step against a plain evaluation of its rules, written out here without any shortcut:
// every cell and every fault message must agree, whatever the maps and the view.
#include "figure.h"
#include "setstep.h"
#include "sizedset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <utility>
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

// A cell of a grid: column i, row j. Lists of them are kept in scan order (i, then j).
struct Point {
    int i, j;
    friend auto operator<=>(const Point&, const Point&) = default;
};

void PrintTo(const Point& p, std::ostream* out) { *out << '(' << p.i << ", " << p.j << ')'; }

// The cells holding 1 of a grid with columns 0..width and rows 0..height, cell (i, j) at
// [i * stride + j].
template <class Cell>
std::vector<Point> PointsOf(const Cell* cells, std::ptrdiff_t stride, int width, int height) {
    std::vector<Point> points;
    for (int i = 0; i <= width; ++i)
        for (int j = 0; j <= height; ++j)
            if (cells[i * stride + j] == 1) points.push_back({i, j});
    return points;
}

std::vector<Point> WindowPoints() {
    std::vector<Point> points;
    for (int i = 0; i <= 500; ++i)
        for (int j = 0; j <= 500; ++j)
            if (CurrentGrid[i][j] == 1) points.push_back({i, j});
    return points;
}

// One step done the plain way: the cells the new set holds, in scan order, or the fault's message.
struct ReferenceResult {
    std::vector<Point> cells;
    std::optional<std::string> fault;
};

// The index of a stored coordinate on an axis of n cells from lo to hi.
Extended ReferenceIndex(double stored, double lo, double hi, int n) {
    return RoundIndex(Divide((static_cast<Extended>(stored) - lo) * n, static_cast<Extended>(hi) - lo));
}

// Over a grid of columns 0..width and rows 0..height (500 and 500 in the window), from the
// points of the current set in scan order.
ReferenceResult ReferenceStep(const std::vector<Point>& points, int width, int height,
                              std::span<const TAffineMap> maps, const TViewWindow& v) {
    ReferenceResult out;
    try {
        for (const Point& p : points) {
            const double wx = StoreDouble(((static_cast<Extended>(v.x2) - v.x1) * p.i) / width + v.x1);
            const double wy = StoreDouble(((static_cast<Extended>(v.y2) - v.y1) * p.j) / height + v.y1);
            for (const TAffineMap& m : maps) {
                const double nx = StoreDouble((static_cast<Extended>(wx) * m.a + static_cast<Extended>(wy) * m.b) + m.e);
                const double ny = StoreDouble((static_cast<Extended>(wx) * m.c + static_cast<Extended>(wy) * m.d) + m.f);
                const Extended yi = ReferenceIndex(ny, v.y1, v.y2, height);
                const Extended xi = ReferenceIndex(nx, v.x1, v.x2, width);
                if (xi >= 0 && xi <= width && yi >= 0 && yi <= height)
                    out.cells.push_back({static_cast<int>(xi), static_cast<int>(yi)});
            }
        }
    } catch (const std::runtime_error& error) {
        out.fault = error.what();
    }
    std::sort(out.cells.begin(), out.cells.end());
    out.cells.erase(std::unique(out.cells.begin(), out.cells.end()), out.cells.end());
    return out;
}

struct Figure {
    const char* name;
    std::vector<TAffineMap> maps;  // T1..TK, b as held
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

// What the steps of a figure ended with: the last set, and the fault that stopped them.
struct Outcome {
    std::vector<Point> cells;
    std::optional<std::string> fault;
};

// Steps the figure from the initial square, on the window's own grids through NextStep or on a
// sized set, and compares every step with the plain evaluation. What they ended with goes to
// *last.
void ExpectStepsAsReference(const Figure& figure, StepPath path, SizedSet* sized = nullptr, Outcome* last = nullptr) {
    SetStepPath(path);
    SetStartupValues();
    std::copy(figure.maps.begin(), figure.maps.end(), Maps);
    MapCount = static_cast<std::int32_t>(figure.maps.size());
    View = figure.view;
    const int extent = sized ? sized->Extent() : 500;
    if (sized) sized->Reset();
    const auto points = [&] { return sized ? PointsOf(sized->Cells(), sized->Stride(), extent, extent) : WindowPoints(); };
    std::vector<Point> now = points();
    for (int s = 1; s <= figure.steps; ++s) {
        const ReferenceResult expected = ReferenceStep(now, extent, extent, figure.maps, figure.view);
        std::optional<std::string> fault;
        try {
            if (sized)
                sized->Step(nullptr);
            else
                NextStep();
        } catch (const std::runtime_error& error) {
            fault = error.what();
        }
        ASSERT_EQ(fault, expected.fault) << figure.name << ", step " << s;
        const std::vector<Point> after = points();
        if (fault) {
            EXPECT_EQ(after, now) << figure.name << ", step " << s;
            if (last) *last = {now, fault};
            return;
        }
        ASSERT_EQ(after, expected.cells) << figure.name << ", step " << s;
        now = after;
    }
    if (last) *last = {now, std::nullopt};
}

class AgainstReference : public ::testing::TestWithParam<std::tuple<Figure, StepPath>> {
protected:
    void TearDown() override { SetStepPath(StepPath::Vector); }
};

TEST_P(AgainstReference, EveryStepMarksTheSameCells) {
    const auto& [figure, path] = GetParam();
    ExpectStepsAsReference(figure, path);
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
// common) or just off them. The n-th figure of a series; n picks the kind.
Figure RandomFigure(std::mt19937& random, int n, int mapCount) {
    std::uniform_int_distribution<int> sixteenths(-6, 6), quarters(0, 5), offset(-8, 8);
    auto linear = [&](bool shortFraction) {
        const double base = sixteenths(random) / 16.0;
        return shortFraction ? base : base + std::ldexp(offset(random), -44) / 3;
    };
    Figure figure{"Random", std::vector<TAffineMap>(static_cast<std::size_t>(mapCount)), {}, 4};
    for (TAffineMap& m : figure.maps)
        m = {linear(n % 2 == 0), linear(n % 3 == 0), linear(n % 2 == 0), linear(n % 3 == 0), quarters(random) / 4.0,
             quarters(random) / 4.0 + (n % 4 == 1 ? 0.1 : 0)};
    double x1 = -quarters(random) / 4.0, x2 = x1 + (n % 3 == 0 ? 3.0 : 2.7);
    double y1 = -quarters(random) / 4.0, y2 = y1 + (n % 2 == 0 ? 2.0 : 3.1);
    if (n % 5 == 0) std::swap(x1, x2);
    if (n % 7 == 0) std::swap(y1, y2);
    figure.view = {x1, x2, y1, y2};
    return figure;
}

TEST(AgainstReferenceRandom, SeededFiguresOnEveryPath) {
    std::mt19937 random(20261215);
    int keptPoints = 0;
    for (int n = 0; n < 24; ++n) {
        const Figure figure = RandomFigure(random, n, 3);
        for (StepPath path : {StepPath::Exact, StepPath::Scalar, StepPath::Vector}) {
            SCOPED_TRACE(::testing::Message() << "figure " << n << ", " << PathName(path));
            ExpectStepsAsReference(figure, path);
        }
        keptPoints += CountSet(CurrentGrid) > 50;
    }
    SetStepPath(StepPath::Vector);
    EXPECT_GE(keptPoints, 16) << "too few random figures keep points to compare";
}

constexpr StepPath EveryPath[] = {StepPath::Exact, StepPath::Scalar, StepPath::Vector};
constexpr TAffineMap TurnedMaps[3] = {{0.5, -0.5, 0.5, 0.5, 0.3, 0}, {0.5, 0.2, -0.1, 0.5, 1, 0.1}, {0.4, 0, 0.3, 0.5, 0, 1}};
// The first reproducer's maps: whole and half world units on a view 1000 wide.
constexpr TAffineMap HalvesMaps[3] = {
    {0.5, -0.5, 0.5, 0.5, 300, 0}, {0.5, 0.25, -0.25, 0.5, 500, 100}, {0.5, 0, 0.25, 0.5, 0, 500}};

Figure WithMaps(const char* name, const TAffineMap (&maps)[3], TViewWindow view, int steps) {
    return Figure{name, {maps[0], maps[1], maps[2]}, view, steps};
}

// The initial square's far corner sent exactly onto the view's (x2, y2), so onto the last column
// and row of a grid of extent n; its middle scaled five times, with near ties all over; a
// turned map, so that no path takes the axis-parallel shortcut.
Figure EdgesFigure(int n) {
    const double far = StoreDouble(static_cast<Extended>(2) * InitialSquareCell(n, 20) / n);
    const double shift = 2 - far;  // exact: far lies between 1 and 2
    return Figure{"Edges", {{1, -0.0, 0, 1, shift, shift}, {5, -0.0, 0, 5, -4, -4}, TurnedMaps[0]}, {0, 2, 0, 2}, 1};
}

// Grids of other extents step by the same rules, N in place of 500, on every path: beyond 4096
// too, and on the last column and row.
TEST(SizedSetAgainstReference, EveryExtentMarksTheReferenceCells) {
    const Figure figures[] = {
        {"Startup", {Half0, Half1, Half2}, {0, 2, 0, 2}, 4},
        WithMaps("Turned", TurnedMaps, {2.5, -0.5, -0.5, 2.5}, 4),
        WithMaps("IndexHalves", HalvesMaps, {0, 1000, 0, 1000}, 3),
        {"Fault", {Half0, {1e17, -0.0, 0, 0.5, 0, 0}, Half2}, {0, 2, 0, 2}, 2},
    };
    for (const int n : {100, 137, 1000, 4095, 4096, 5000, 8000}) {
        SizedSet set(n);
        set.Reset();
        EXPECT_TRUE(set.Holds(n * 40 / 100, n * 60 / 100)) << n;
        for (StepPath path : EveryPath) {
            for (const Figure& figure : figures) {
                SCOPED_TRACE(::testing::Message() << figure.name << " at " << n << ", " << PathName(path));
                ExpectStepsAsReference(figure, path, &set);
            }
            SCOPED_TRACE(::testing::Message() << "Edges at " << n << ", " << PathName(path));
            Outcome edges;
            ExpectStepsAsReference(EdgesFigure(n), path, &set, &edges);
            EXPECT_TRUE(std::binary_search(edges.cells.begin(), edges.cells.end(), Point{n, n}));
        }
    }
    SetStepPath(StepPath::Vector);
}

// What tavrel-render --size printed short while the extended evaluation took every index from
// 4096 on for one far off the grid: 923 points for 1323, 11,865 for 11,907, 441 for 1323.
TEST(SizedSetAgainstReference, LargeGridsKeepEveryPoint) {
    struct Case {
        Figure figure;
        int extent, count;
    };
    const Case cases[] = {
        {WithMaps("IndexHalves", HalvesMaps, {0, 1000, 0, 1000}, 1), 5000, 1323},
        {{"Startup", {Half0, Half1, Half2}, {0, 2, 0, 2}, 3}, 5000, 11907},
        {{"Startup", {Half0, Half1, Half2}, {0, 2, 0, 2}, 1}, 8000, 1323},
        {{"Startup", {Half0, Half1, Half2}, {0, 2, 0, 2}, 1}, 16384, 1323},
    };
    for (const Case& c : cases) {
        SizedSet set(c.extent);
        for (StepPath path : EveryPath) {
            SCOPED_TRACE(::testing::Message() << c.figure.name << " at " << c.extent << ", " << PathName(path));
            Outcome outcome;
            ExpectStepsAsReference(c.figure, path, &set, &outcome);
            EXPECT_EQ(outcome.cells.size(), static_cast<std::size_t>(c.count));
        }
    }
    SetStepPath(StepPath::Vector);
}

// The step's own tables at 16384 columns or rows, which a later grid shares, and at an extent
// between: narrow grids keep the memory small. A point in every 17th diagonal and the far
// corner; the identity keeps the corner on the last column and row.
TEST(SetStepAgainstReference, ColumnsOrRowsUpTo16384) {
    const Figure figures[] = {
        {"IdentityHalves", {{1, -0.0, 0, 1, 0, 0}, Half1, TurnedMaps[0]}, {0, 2, 0, 2}, 3},
        WithMaps("IndexHalves", HalvesMaps, {0, 1000, 0, 1000}, 3),
        WithMaps("Turned", TurnedMaps, {2.5, -0.5, -0.5, 2.5}, 3),
    };
    for (const auto& [width, height] : {std::pair{16384, 9}, std::pair{9, 16384}, std::pair{12289, 9}})
        for (const Figure& figure : figures)
            for (StepPath path : EveryPath) {
                SCOPED_TRACE(::testing::Message() << figure.name << " on " << width << " x " << height << ", " << PathName(path));
                SetStepPath(path);
                SetStep step(width, height);
                const std::ptrdiff_t stride = height + 1;
                std::vector<std::uint8_t> current(static_cast<std::size_t>((width + 1) * stride)), next(current.size());
                for (int i = 0; i <= width; ++i)
                    for (int j = 0; j <= height; ++j) current[i * stride + j] = (i + j) % 17 == 0 || (i == width && j == height);
                for (int s = 1; s <= figure.steps; ++s) {
                    const ReferenceResult expected =
                        ReferenceStep(PointsOf(current.data(), stride, width, height), width, height, figure.maps, figure.view);
                    ASSERT_FALSE(expected.fault);
                    step.Run(current.data(), next.data(), stride, width, height, figure.maps, figure.view);
                    ASSERT_EQ(PointsOf(next.data(), stride, width, height), expected.cells) << "step " << s;
                    current.swap(next);
                    std::fill(next.begin(), next.end(), 0);
                }
                if (&figure == &figures[0]) {
                    EXPECT_EQ(current[width * stride + height], 1);
                }
            }
    SetStepPath(StepPath::Vector);
}

// Only cells holding exactly 1 are points, however the scan reads a column (a block of cells at
// a time, then the rows past the last whole block): other values are skipped; 1 on the first and
// last row and column is mapped as anywhere else. The grids hold nothing else, so any image of a
// skipped cell, or a missed one, shows.
template <class Cell>
void ExpectOnlyOnesMapped(int width, int height, std::span<const std::pair<Point, Cell>> cells) {
    const Figure figure = WithMaps("Turned", TurnedMaps, {-0.5, 2.5, -0.5, 2.5}, 1);
    const std::ptrdiff_t stride = height + 1;
    std::vector<Cell> current(static_cast<std::size_t>((width + 1) * stride)), next(current.size());
    for (const auto& [p, value] : cells) current[static_cast<std::size_t>(p.i * stride + p.j)] = value;
    const std::vector<Point> points = PointsOf(current.data(), stride, width, height);
    ASSERT_EQ(points.size(), 5U);
    const ReferenceResult expected = ReferenceStep(points, width, height, figure.maps, figure.view);
    ASSERT_GE(expected.cells.size(), 10U);
    for (StepPath path : EveryPath) {
        SetStepPath(path);
        SetStep step(width, height);
        std::fill(next.begin(), next.end(), Cell{0});
        step.Run(current.data(), next.data(), stride, width, height, figure.maps, figure.view);
        EXPECT_EQ(PointsOf(next.data(), stride, width, height), expected.cells) << PathName(path);
    }
    SetStepPath(StepPath::Vector);
}

TEST(ScanEdges, OnlyCellsHoldingOneAreMapped) {
    using Cell32 = std::pair<Point, std::int32_t>;
    const Cell32 window[] = {{{500, 500}, 1}, {{0, 500}, 1},      {{500, 0}, 1},      {{250, 497}, 1},
                             {{0, 0}, 1},     {{10, 10}, 2},      {{11, 11}, 257},    {{12, 12}, -1},
                             {{13, 13}, 1 << 24}, {{14, 499}, 0x101}, {{15, 500}, 0x10001}};
    ExpectOnlyOnesMapped<std::int32_t>(500, 500, window);
    using Cell8 = std::pair<Point, std::uint8_t>;
    const Cell8 sized[] = {{{36, 36}, 1}, {{0, 36}, 1},   {{36, 0}, 1},    {{18, 33}, 1},
                           {{0, 0}, 1},   {{5, 5}, 2},    {{6, 35}, 0x81}, {{7, 34}, 0xFF}};
    ExpectOnlyOnesMapped<std::uint8_t>(36, 36, sized);
}

// Witnesses of the fast step's acceptance bounds. In each figure one designed image (T1's, of the
// initial square's point (250, 250), or of every point) sits just inside one bound, where the
// fast evaluation must leave it to the extended one; the bound weakened as the line above it
// says marks `wrong` in place of `right`. T2 and T3 send every point below the view. No two
// images share a 3 x 3 neighbourhood, so a single wrong rounding shows as one extra and one
// missing cell: where T1's x is the same for every point, y' = y keeps a column's images 5 rows
// apart (80 at 8000); where x follows the column on a view one or two doubles wide per cell,
// y' = y + 2^49 (x - x0) or 2^50 (x - x0) moves each column of the square 125 rows or more.
// The comparisons of the sums with their limits (the error sums, the grain rule) have no witness
// of their own: where a sum meets its limit exactly, the bound's slack still covers the step's
// rounding, so <= in place of < gives the same cells. The two index witnesses lie at the index
// edges, one just below an edge, one on it: the edge lookup weakened as said names a neighbour.
struct Witness {
    const char* name;
    const char* guards;
    TAffineMap designed;
    TViewWindow view;
    int extent;
    std::optional<Point> right, wrong;  // the designed image's cell, and the one a weak bound gives
    const char* fault;                  // or the fault it must raise
};

void PrintTo(const Witness& witness, std::ostream* out) { *out << witness.name; }

constexpr TAffineMap Below{1, 1, 0, 0, 0, -10};  // y' = -10, below every witness's view; b turns it

const Witness Witnesses[] = {
    // By construction, at (250, 250), x = 2 + 2^-51: p = 1 + 2^-52 and r = 49141 * 2^-66 sum to
    // 1 + 65525 * 2^-66, rounded up to 64 bits by 3 * 2^-66; adding t = 1 - 2^-52 ties in the
    // 64th bit and rounds up 2^-64 more, onto the double midpoint 2 + 3 * 2^-52, which ties to
    // 2 + 2^-50. The exact sum is 11 * 2^-66 below the midpoint: over m 2^-64, m = 2.
    {"StoredDoubleSlack", "stored-double bound: slack m 2^-61 divided by 8 or 16 accepts 2 + 2^-51",
     {0.5, 49141 * 0x1p-66, 0x1p49, 1, 1 - 0x1p-52, -0x1p49 * (2 + 0x1p-51)}, {2 - 248 * 0x1p-52, 2 + 252 * 0x1p-52, 0, 2}, 500,
     Point{252, 250}, Point{250, 250}, nullptr},
    // By construction, at (250, 250), x = 1: the sum 1 + 2^-53 + 2^-64, of multiples of 2^-64,
    // needs 65 bits; in 64 it ties to 1 + 2^-53, which ties to 1, where rounding it once gives
    // 1 + 2^-52.
    {"GrainNeeds65Bits", "grain rule: m < 2^65 grain in place of 2^63 calls the sum exact", {1, 0x1p-64, 0x1p50, 1, 0x1p-53, -0x1p50},
     {1 - 250 * 0x1p-53, 1 + 250 * 0x1p-53, 0, 2}, 500, Point{250, 250}, Point{252, 250}, nullptr},
    // By construction, at (250, 250), x = 1: the exact sum 1 - 2^-54 is the midpoint below 1 and
    // ties to 1; the step drops 2^-64 in 1 + 2^-64 and lands below the midpoint, on 1 - 2^-53.
    // Half-way to the lower neighbour is 2^-54, not the 2^-53 above.
    {"HalfGapBelowPowerOfTwo", "half-gap below a power of two: not halved accepts 1",
     {1, 0x1p-64, 0x1p50, 1, -(0x1p-54 + 0x1p-64), -0x1p50}, {1 - 250 * 0x1p-53, 1 + 250 * 0x1p-53, 0, 2}, 500, Point{249, 250},
     Point{250, 250}, nullptr},
    // Found by step_witness_search cheap 500: the double index 252.50000000000006 of an index
    // 252.49999999999999992, off by 2.1 units of 2^-53 of itself; every image of T1 has this x.
    // The integer nearest the double index is 253: only the lower edge brings it down to 252.
    {"CheapIndexBound", "index edges: the lower edge left unchecked accepts 253",
     {0, 0, 0, 1, 0x1.eacf220836305p-3, 0}, {-0x1.9f484f9d0730cp-1, 0x1.45045576476eap+0, 0, 2}, 500, Point{252, 250},
     Point{253, 250}, nullptr},
    // Found by step_witness_search refined 8000 (none exists on 500 cells): the extended quotient
    // is 4427.5 and ties to 4428, the exact one lies 2^-50 below it. The image is the least double
    // of index 4428: the edge itself.
    {"RefinedIndexBound", "index edges: the upper edge left unchecked, or a coordinate on an edge counted below it (<= in place of <), accepts 4427", {0, 0, 0, 1, -0x1.7add4cf0cb7e4p-7, 0},
     {-0x1.fc1187be7f044p+0, 0x1.949b487379276p+0, 0, 2}, 8000, Point{4428, 4000}, Point{4427, 4000}, nullptr},
    // Found by step_witness_search quick 8: the quick index's sum of shares lies 2.4 units of
    // 2^-53 M from the step's quotient, across the half between 332 and 333. The bound keeps 16
    // units; divided by 2 it still holds (the search meets no error of 4 units), by 8 it fails.
    {"QuickIndexBound", "quick-index bound: its scale 2^-49 divided by 8 accepts 332",
     {0x1.3424c891e32dbp-1, -0x1.f32edee622da4p-4, 0, 1, 0x1.5924ff299db02p+0, 0}, {0x1.bddff2c7705acp-2, 0x1.a9ef266b4892ep+1, 0, 2},
     500, Point{333, 250}, Point{332, 250}, nullptr},
    // By construction: on a view 500 wide the index is the image itself; 2^63 does not fit a
    // 64-bit integer, -2^63 does.
    {"IndexLimitAbove", "the exact path's 64-bit limit: <= in place of < takes 2^63 for a point off the grid",
     {0, 0, 0, 1, 0x1p63, 0}, {0, 500, 0, 2}, 500, std::nullopt, std::nullopt, "Invalid floating point operation"},
    {"IndexLimitBelow", "the exact path's 64-bit limit: -2^63 is off the grid, no fault", {0, 0, 0, 1, -0x1p63, 0},
     {0, 500, 0, 2}, 500, std::nullopt, std::nullopt, nullptr},
};

class BoundWitness : public ::testing::TestWithParam<std::tuple<Witness, StepPath>> {
protected:
    void TearDown() override { SetStepPath(StepPath::Vector); }
};

TEST_P(BoundWitness, MarksTheRightCellOnly) {
    const auto& [witness, path] = GetParam();
    SCOPED_TRACE(witness.guards);
    std::optional<SizedSet> sized;
    if (witness.extent != 500) sized.emplace(witness.extent);
    Outcome outcome;
    ExpectStepsAsReference(Figure{witness.name, {witness.designed, Below, Below}, witness.view, 1}, path,
                           sized ? &*sized : nullptr, &outcome);
    const auto marked = [&](const Point& p) { return std::binary_search(outcome.cells.begin(), outcome.cells.end(), p); };
    EXPECT_EQ(outcome.fault, witness.fault ? std::optional<std::string>(witness.fault) : std::nullopt);
    for (std::size_t a = 0; a < outcome.cells.size() && !outcome.fault; ++a)
        for (std::size_t b = a + 1; b < outcome.cells.size() && outcome.cells[b].i - outcome.cells[a].i <= 2; ++b)
            EXPECT_GT(std::abs(outcome.cells[b].j - outcome.cells[a].j), 2) << "cells too close for a single wrong one to show";
    if (witness.right) {
        EXPECT_TRUE(marked(*witness.right));
    }
    if (witness.wrong) {
        EXPECT_FALSE(marked(*witness.wrong));
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, BoundWitness, ::testing::Combine(::testing::ValuesIn(Witnesses), ::testing::ValuesIn(EveryPath)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + PathName(std::get<1>(info.param));
                         });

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

// Figures of any count of maps, 1 to 22: every map in order, the faults too, across the groups
// of four maps the step handles together.
constexpr TAffineMap Huge{1e17, -0.0, 0, 0.5, 0, 0}, Overflowing{1.5e308, 1.5e308, 0, 0.5, 0, 0};

// k maps turned by k steps of a full turn, scaled by `ratio` about points on a circle of radius 1
// around (1, 1); or axis-parallel when `turned` is false.
std::vector<TAffineMap> RingMaps(int k, double ratio, bool turned) {
    std::vector<TAffineMap> maps;
    for (int n = 0; n < k; ++n) {
        const double angle = 2 * 3.141592653589793 * n / k, c = turned ? ratio * std::cos(angle) : ratio;
        const double s = turned ? ratio * std::sin(angle) : 0;
        maps.push_back({c, -s, s, c, 1 + std::cos(angle) - ratio, 1 + std::sin(angle) - ratio});
    }
    return maps;
}

// RingMaps with `map` in place of T`position` (1-based).
std::vector<TAffineMap> RingMapsWith(int k, std::initializer_list<std::pair<int, TAffineMap>> replaced) {
    std::vector<TAffineMap> maps = RingMaps(k, 0.3, true);
    for (const auto& [position, map] : replaced) maps[static_cast<std::size_t>(position - 1)] = map;
    return maps;
}

const Figure ManyMapFigures[] = {
        Figure{"OneTurned", {{0.6, -0.6, 0.6, 0.6, 0.3, 0.1}}, {-0.5, 2.5, -0.5, 2.5}, 10},
        Figure{"OneAxisParallel", {{0.5, -0.0, 0, 0.5, 0.5, 0.5}}, {0, 2, 0, 2}, 8},
        Figure{"OneHuge", {Huge}, {0, 2, 0, 2}, 2},
        Figure{"TwoDragon", {{0.5, -0.5, 0.5, 0.5, 0, 0}, {-0.5, -0.5, 0.5, -0.5, 1, 0}}, {-0.5, 1.5, -0.8, 1.2}, 14},
        Figure{"TwoHalves", {Half0, Half2}, {0, 2, 0, 2}, 10},
        Figure{"TwoOverflowSecond", {Half0, Overflowing}, {0, 2, 0, 2}, 2},
        Figure{"FourFern",
               {{0, 0, 0, 0.16, 0, 0},
                {0.85, -0.04, -0.04, 0.85, 0, 1.6},
                {0.2, 0.26, 0.23, 0.22, 0, 1.6},
                {-0.15, -0.28, 0.26, 0.24, 0, 0.44}},
               {-3, 3, 0, 10}, 15},
        Figure{"FourCorners", {Half0, Half1, Half2, {0.45, -0.0, 0, 0.45, 1.1, 1.1}}, {0, 2, 0, 2}, 6},
        Figure{"FourHugeLast", {Half0, Half1, Half2, Huge}, {0, 2, 0, 2}, 2},
        Figure{"FourTurnedThirds", RingMaps(4, 0.4, true), {-0.3, 2.7, -0.2, 2.3}, 10},
        Figure{"FiveKoch",
               {{1.0 / 3, -0.0, 0, 1.0 / 3, 0, 0},
                {0, 1.0 / 3, -1.0 / 3, 0, 1.0 / 3, 1.0 / 3},
                {1.0 / 3, -0.0, 0, 1.0 / 3, 1.0 / 3, 1.0 / 3},
                {0, -1.0 / 3, 1.0 / 3, 0, 2.0 / 3, 0},
                {1.0 / 3, -0.0, 0, 1.0 / 3, 2.0 / 3, 0}},
               {-0.2, 1.2, -0.5, 0.9}, 12},
        Figure{"FiveAxisParallel", RingMaps(5, 0.35, false), {-0.35, 2.65, -0.2, 2.3}, 10},
        Figure{"FiveTurnedMirrored", RingMaps(5, 0.4, true), {2.5, -0.5, 2.5, -0.5}, 10},
        // The fourth map's fault comes before the fifth's, whatever their kinds.
        Figure{"FiveHugeBeforeOverflow", RingMapsWith(5, {{4, Huge}, {5, Overflowing}}), {0, 2, 0, 2}, 2},
        Figure{"FiveOverflowBeforeHuge", RingMapsWith(5, {{2, Overflowing}, {5, Huge}}), {0, 2, 0, 2}, 2},
        Figure{"FiveFlatView", RingMaps(5, 0.3, true), {1, 1, 0, 2}, 1},
        Figure{"TwentyTwoTurned", RingMaps(22, 0.15, true), {-0.5, 2.5, -0.5, 2.5}, 5},
        Figure{"TwentyTwoAxisParallel", RingMaps(22, 0.12, false), {-0.1, 2.2, -0.1, 2.2}, 5},
        Figure{"TwentyTwoHalves", RingMaps(22, 0.5, true), {0, 1000, 0, 1000}, 4},
        Figure{"TwentyTwoHugeBeforeOverflow", RingMapsWith(22, {{17, Huge}, {22, Overflowing}}), {0, 2, 0, 2}, 2},
        Figure{"TwentyTwoOverflowLast", RingMapsWith(22, {{22, Overflowing}}), {0, 2, 0, 2}, 2},
};

INSTANTIATE_TEST_SUITE_P(ManyMaps, AgainstReference,
                         ::testing::Combine(::testing::ValuesIn(ManyMapFigures), ::testing::ValuesIn(EveryPath)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + PathName(std::get<1>(info.param));
                         });

// Random figures of 1, 2, 4, 5 and 22 maps on every path, on the window's grids and on a sized set.
TEST(AgainstReferenceRandom, SeededFiguresOfAnyMapCount) {
    std::mt19937 random(20261216);
    SizedSet sized(300);
    int keptPoints = 0;
    for (int mapCount : {1, 2, 4, 5, 22})
        for (int n = 0; n < 8; ++n) {
            Figure figure = RandomFigure(random, n, mapCount);
            // Many maps of a ratio up to 3/8 would fill the grid: keep them smaller.
            if (mapCount == 22)
                for (TAffineMap& m : figure.maps) m = {m.a / 2, m.b / 2, m.c / 2, m.d / 2, m.e, m.f};
            for (StepPath path : EveryPath) {
                SCOPED_TRACE(::testing::Message() << mapCount << " maps, figure " << n << ", " << PathName(path));
                ExpectStepsAsReference(figure, path, n % 2 == 0 ? nullptr : &sized);
                keptPoints += n % 2 == 0 && CountSet(CurrentGrid) > 50;
            }
        }
    SetStepPath(StepPath::Vector);
    EXPECT_GE(keptPoints, 30) << "too few random figures keep points to compare";
}

// The figure's count of maps is the step's: maps past MapCount take no part.
TEST(ManyMaps, MapsPastTheCountAreIgnored) {
    for (StepPath path : EveryPath) {
        SetStepPath(path);
        SetStartupValues();
        for (int steps = 0; steps < 20; ++steps) NextStep();
        const std::vector<Point> three = WindowPoints();
        SetStartupValues();
        Maps[3] = Overflowing;
        Maps[MaxMapCount - 1] = Huge;
        for (int steps = 0; steps < 20; ++steps) NextStep();
        EXPECT_EQ(WindowPoints(), three) << PathName(path);
        EXPECT_EQ(CountSet(CurrentGrid), 27'589) << PathName(path);
    }
    SetStepPath(StepPath::Vector);
}

}  // namespace

// Images on and a few doubles beside exact index halves, from every cell of a full grid: the
// extended quotient ties there, or lies within a few units of its 64th bit of the half, so the
// fast paths can only take the index from the axis's edges. Views of span 3 and 0.75 (no powers
// of two), mirrored too, so the index falls as the coordinate grows; maps axis-parallel, whose
// codes are made per column and row, and turned by a hair, made per point.
TEST(IndexEdges, ImagesOnAndBesideHalvesTakeTheReferenceCells) {
    constexpr int n = 300;
    const std::ptrdiff_t stride = n + 1;
    std::vector<std::uint8_t> every(static_cast<std::size_t>(stride * stride), 1), next(every.size());
    const std::vector<Point> points = PointsOf(every.data(), stride, n, n);
    const TViewWindow views[] = {{0, 3, 0, 3}, {3, 0, 0.75, 0}, {-0.5, 2.5, 1.25, 2}};
    for (const TViewWindow& view : views)
        for (const double hair : {0.0, 0x1p-60}) {
            // Half a cell in each coordinate, and that moved by 1 to 3 doubles either way.
            const double cellX = (view.x2 - view.x1) / n / 2, cellY = (view.y2 - view.y1) / n / 2;
            std::vector<TAffineMap> maps;
            for (int ulps = -3; ulps <= 3; ++ulps) {
                const double tx = cellX + ulps * std::ldexp(std::fabs(cellX), -52);
                const double ty = cellY - ulps * std::ldexp(std::fabs(cellY), -52);
                maps.push_back({1, hair, hair * ulps, 1, tx, ty});
            }
            const ReferenceResult expected = ReferenceStep(points, n, n, maps, view);
            ASSERT_FALSE(expected.fault);
            // Each image falls on one of two cells: most of the grid to compare.
            ASSERT_GT(expected.cells.size(), static_cast<std::size_t>(n * n / 2));
            for (StepPath path : EveryPath) {
                SCOPED_TRACE(::testing::Message() << "view " << view.x1 << ".." << view.x2 << ", hair " << hair << ", "
                                                  << PathName(path));
                SetStepPath(path);
                SetStep step(n, n);
                std::fill(next.begin(), next.end(), 0);
                step.Run(every.data(), next.data(), stride, n, n, maps, view);
                EXPECT_EQ(PointsOf(next.data(), stride, n, n), expected.cells);
            }
        }
    SetStepPath(StepPath::Vector);
}

// The run-time check of long double: on this machine it holds, and the step runs; results made in
// double precision, as valgrind makes them, fail it, each of the three alone, and the step's
// refusal then reads as an Italian sentence the error box and tavrel-render show.
TEST(ExtendedArithmetic, DoublePrecisionResultsAreRefused) {
    volatile Extended one = 1, tiny = 0x1p-63L, half = 0x1p-32L, three = 3;
    const Extended sum = one + tiny, product = (one + half) * (one - half), quotient = one / three;
    EXPECT_TRUE(ExtendedResultsRight(sum, product, quotient));
    EXPECT_TRUE(ExtendedArithmeticWorks());
    EXPECT_NO_THROW(RequireExtendedArithmetic(ExtendedArithmeticWorks()));

    // The same operations on the operands rounded to double, each result widened back.
    const auto inDouble = [](double value) { return static_cast<Extended>(value); };
    const double dOne = 1, dHalf = 0x1p-32;
    const Extended doubleSum = inDouble(dOne + static_cast<double>(tiny));
    const Extended doubleProduct = inDouble((dOne + dHalf) * (dOne - dHalf));
    const Extended doubleQuotient = inDouble(dOne / 3);
    EXPECT_FALSE(ExtendedResultsRight(doubleSum, product, quotient));
    EXPECT_FALSE(ExtendedResultsRight(sum, doubleProduct, quotient));
    EXPECT_FALSE(ExtendedResultsRight(sum, product, doubleQuotient));
    EXPECT_FALSE(ExtendedResultsRight(doubleSum, doubleProduct, doubleQuotient));
    try {
        RequireExtendedArithmetic(ExtendedResultsRight(doubleSum, doubleProduct, doubleQuotient));
        ADD_FAILURE() << "no refusal";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), ExtendedArithmeticMissing);
        EXPECT_NE(std::string(error.what()).find("precisione estesa"), std::string::npos);
    }
}
