// The figure state and the set step, without any window.
#include "errortext.h"
#include "figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Cell = std::pair<int, int>;

std::vector<Cell> CellsOf(const TPointGrid& grid) {
    std::vector<Cell> cells;
    for (int i = 0; i < GridExtentX; ++i)
        for (int j = 0; j < GridExtentY; ++j)
            if (grid[i][j] == 1) cells.emplace_back(i, j);
    return cells;
}

bool OutsideCellsClear(const TPointGrid& grid) {
    for (int i = 0; i < GridExtentX; ++i)
        for (int j = 0; j < GridExtentY; ++j)
            if ((i > 500 || j > 500) && grid[i][j] != 0) return false;
    return true;
}

// Start-up state, with the call-outs recorded as a window would see them.
class Figure : public ::testing::Test {
protected:
    void SetUp() override {
        SetStartupValues();
        ShowStepCount = [this](std::int32_t n) { shownCounts.push_back(n); };
        PlotNewSet = [this](const TPointGrid& grid) { plottedSizes.push_back(CountSet(grid)); };
    }
    void TearDown() override {
        ShowStepCount = nullptr;
        PlotNewSet = nullptr;
    }
    static void OnlyPoint(int i, int j) {
        ClearGrids();
        CurrentGrid[i][j] = 1;
    }
    // Runs one step and returns the message of the error it stops with, if any.
    static std::optional<std::string> StepError() {
        try {
            NextStep();
        } catch (const std::runtime_error& error) {
            return std::string(error.what());
        }
        return std::nullopt;
    }

    std::vector<std::int32_t> shownCounts;
    std::vector<int> plottedSizes;
};

TEST_F(Figure, StartupValues) {
    EXPECT_EQ(GridWidth, 500);
    EXPECT_EQ(GridHeight, 500);
    EXPECT_EQ(View.x1, 0);
    EXPECT_EQ(View.x2, 2);
    EXPECT_EQ(View.y1, 0);
    EXPECT_EQ(View.y2, 2);
    EXPECT_EQ(PointColor, 0xFF0000u);
    EXPECT_EQ(StepCount, 0);
    const double expected[3][6] = {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}};
    for (int k = 0; k < 3; ++k) {
        const double held[6] = {Maps[k].a, Maps[k].b, Maps[k].c, Maps[k].d, Maps[k].e, Maps[k].f};
        for (int c = 0; c < 6; ++c) EXPECT_EQ(held[c], expected[k][c]) << "T" << k + 1 << " coefficient " << c;
    }
    // The initial square: 21 x 21 points, every 5 cells from 200 to 300.
    std::vector<Cell> square;
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) square.emplace_back(200 + 5 * i, 200 + 5 * j);
    EXPECT_EQ(CellsOf(CurrentGrid), square);
    EXPECT_EQ(CountSet(NextGrid), 0);
}

TEST_F(Figure, SierpinskiCountsAndExtents) {
    struct Expected {
        int count, low, high;
    };
    const Expected steps[] = {{1323, 100, 400}, {3969, 50, 450}, {4612, 25, 475}, {3916, 13, 487}};
    for (int s = 0; s < 4; ++s) {
        NextStep();
        const auto cells = CellsOf(CurrentGrid);
        EXPECT_EQ(static_cast<int>(cells.size()), steps[s].count) << "step " << s + 1;
        int low = 1000, high = -1;
        for (auto [i, j] : cells) {
            low = std::min({low, i, j});
            high = std::max({high, i, j});
        }
        EXPECT_EQ(low, steps[s].low) << "step " << s + 1;
        EXPECT_EQ(high, steps[s].high) << "step " << s + 1;
        EXPECT_EQ(CountSet(NextGrid), 0);
    }
    EXPECT_EQ(StepCount, 4);
    EXPECT_EQ(shownCounts, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(plottedSizes, (std::vector<int>{1323, 3969, 4612, 3916}));
}

TEST_F(Figure, SettlesOnTheTriangle) {
    for (int s = 0; s < 18; ++s) NextStep();
    EXPECT_EQ(CountSet(CurrentGrid), 27589);
    NextStep();
    EXPECT_EQ(CountSet(CurrentGrid), 27589);
    // Nothing above the diagonal from (0, 500) to (500, 0): the lower-left half of the view.
    for (auto [i, j] : CellsOf(CurrentGrid)) ASSERT_LE(i + j, 501) << i << "," << j;
}

// Single points whose images depend on extended-precision rounding of wx and nx.
struct PointCase {
    Cell from;
    std::vector<Cell> images;  // in cell order
};

class PointImages : public Figure, public ::testing::WithParamInterface<PointCase> {};

TEST_P(PointImages, MapToTheseCells) {
    OnlyPoint(GetParam().from.first, GetParam().from.second);
    NextStep();
    EXPECT_EQ(CellsOf(CurrentGrid), GetParam().images);
}

INSTANTIATE_TEST_SUITE_P(StartupMaps, PointImages,
                         ::testing::Values(PointCase{{215, 200}, {{107, 100}, {107, 350}, {357, 100}}},
                                           PointCase{{225, 200}, {{113, 100}, {113, 350}, {362, 100}}},
                                           PointCase{{200, 200}, {{100, 100}, {100, 350}, {350, 100}}}));

TEST_F(Figure, CoefficientAround1E17IsInvalidAtTheConversion) {
    Maps[1].a = 1E17;  // T2: indices far beyond the 64-bit range
    EXPECT_EQ(StepError(), std::optional<std::string>("Invalid floating point operation"));
    EXPECT_EQ(StepCount, 1);
    EXPECT_EQ(shownCounts, std::vector<std::int32_t>{1});
    EXPECT_TRUE(plottedSizes.empty());
    EXPECT_EQ(CountSet(CurrentGrid), 441);
    EXPECT_EQ(CountSet(NextGrid), 0);
    // T1's images of the points before the fault are not carried into the next step.
    Maps[1].a = 0.5;
    NextStep();
    EXPECT_EQ(CountSet(CurrentGrid), 1323);
    EXPECT_EQ(StepCount, 2);
}

TEST_F(Figure, CoefficientNearTheDoubleLimitOverflows) {
    // T3 at the first point: 0.8 * 1.5e308 + 0.8 * 1.5e308 is beyond the double range,
    // after T1 and T2 have marked their images.
    Maps[2].c = 1.5e308;
    Maps[2].d = 1.5e308;
    EXPECT_EQ(StepError(), std::optional<std::string>("Floating point overflow"));
    EXPECT_EQ(StepCount, 1);
    EXPECT_TRUE(plottedSizes.empty());
    EXPECT_EQ(CountSet(CurrentGrid), 441);
    EXPECT_EQ(CountSet(NextGrid), 0);
    Maps[2].c = 0;
    Maps[2].d = 0.5;
    NextStep();
    EXPECT_EQ(CountSet(CurrentGrid), 1323);
}

struct DegenerateCase {
    const char* name;
    TViewWindow view;
    const char* message;
};

class DegenerateView : public Figure, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateView, FailsAtTheFirstPoint) {
    View = GetParam().view;
    EXPECT_EQ(StepError(), std::optional<std::string>(GetParam().message));
    EXPECT_EQ(StepCount, 1);
    EXPECT_EQ(shownCounts, std::vector<std::int32_t>{1});
    EXPECT_TRUE(plottedSizes.empty());
    EXPECT_EQ(CountSet(CurrentGrid), 441);
    EXPECT_EQ(CountSet(NextGrid), 0);
}

TEST_P(DegenerateView, CompletesOnAnEmptySet) {
    View = GetParam().view;
    ClearGrids();
    EXPECT_EQ(StepError(), std::nullopt);
    EXPECT_EQ(StepCount, 1);
    EXPECT_EQ(plottedSizes, std::vector<int>{0});
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, DegenerateView,
    ::testing::Values(
        // x: the first point (200, 200) maps under T1 to x = 0.5, not the bound: a non-zero numerator.
        DegenerateCase{"XEqualNonZeroNumerator", {1, 1, 0, 2}, "Floating point division by zero"},
        // x1 = x2 = 0: every wx is 0, and so is T1's image: 0 / 0.
        DegenerateCase{"XEqualZeroNumerator", {0, 0, 0, 2}, "Invalid floating point operation"},
        DegenerateCase{"YEqualNonZeroNumerator", {0, 2, 3, 3}, "Floating point division by zero"},
        DegenerateCase{"YEqualZeroNumerator", {0, 2, 0, 0}, "Invalid floating point operation"},
        // A view about 1E-17 wide: the index is beyond the 64-bit range.
        DegenerateCase{"XTinyWidth", {0, 1e-17, 0, 2}, "Invalid floating point operation"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Figure, MirroredViewMirrorsTheFigure) {
    std::vector<std::vector<Cell>> upright;
    for (int s = 0; s < 5; ++s) {
        NextStep();
        upright.push_back(CellsOf(CurrentGrid));
    }
    SetStartupValues();
    View = {2, 0, 0, 2};
    for (int s = 0; s < 5; ++s) {
        NextStep();
        std::vector<Cell> mirrored;
        for (auto [i, j] : CellsOf(CurrentGrid)) mirrored.emplace_back(500 - i, j);
        std::sort(mirrored.begin(), mirrored.end());
        EXPECT_EQ(mirrored, upright[s]) << "step " << s + 1;
    }
}

TEST_F(Figure, MapsThatSendEverythingOutsideEmptyTheSetForGood) {
    // Images land just beyond the grid (indices 501 to 550 and beyond): dropped, never wrapped.
    for (int k = 0; k < MapCount; ++k) {
        Maps[k].e = 2.05;
        Maps[k].f = 2.05;
    }
    for (int s = 1; s <= 3; ++s) {
        NextStep();
        EXPECT_EQ(CountSet(CurrentGrid), 0);
        EXPECT_EQ(StepCount, s);
        EXPECT_TRUE(OutsideCellsClear(CurrentGrid));
        EXPECT_TRUE(OutsideCellsClear(NextGrid));
    }
    EXPECT_EQ(plottedSizes, (std::vector<int>{0, 0, 0}));
}

TEST_F(Figure, CellsBeyondTheGridStayClear) {
    View = {-0.1, 2.1, -0.1, 2.1};  // images near every edge
    for (int s = 0; s < 10; ++s) NextStep();
    EXPECT_GT(CountSet(CurrentGrid), 0);
    EXPECT_TRUE(OutsideCellsClear(CurrentGrid));
    EXPECT_TRUE(OutsideCellsClear(NextGrid));
}

// The error box and tavrel-render show every message with this rule.
struct StopCase {
    const char* message;
    const char* shown;
};

class FullStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(FullStop, IsAddedAfterLettersAndDigitsOnly) {
    EXPECT_EQ(WithFullStop(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FullStop,
                         ::testing::Values(StopCase{"Floating point overflow", "Floating point overflow."},
                                           StopCase{"Stream write error", "Stream write error."},
                                           StopCase{"value 7", "value 7."},
                                           StopCase{"'' is not a valid floating point value",
                                                    "'' is not a valid floating point value."},
                                           StopCase{"Cannot create file /tmp/a.bmp", "Cannot create file /tmp/a.bmp."},
                                           StopCase{"(x)", "(x)"}, StopCase{"a,", "a,"}, StopCase{"a-", "a-"},
                                           StopCase{"a ", "a "}, StopCase{"done.", "done."}, StopCase{"", ""}));

}  // namespace
