// The editor's geometry: maps from three handle positions and back, contraction, dimensions.
#include "figure.h"
#include "mapgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

struct RoundTripCase {
    const char* name;
    TAffineMap map;
    TViewWindow view;
};

class MapFromCornersTest : public testing::TestWithParam<RoundTripCase> {};

// The handles are the images of (x1, y1), (x2, y1), (x1, y2); the map read back from them is the
// map drawn, for any view, mirrored or not, and also when the map flattens the plane.
TEST_P(MapFromCornersTest, HandlesGiveBackTheMap) {
    const auto& [name, map, view] = GetParam();
    const CornerImages corners = ImagesOfCorners(map, view);
    const auto back = MapFromCorners(corners, view);
    ASSERT_TRUE(back.has_value());
    const double held[6] = {map.a, map.b, map.c, map.d, map.e, map.f};
    const double read[6] = {back->a, back->b, back->c, back->d, back->e, back->f};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(read[k], held[k], 1e-12) << "coefficient " << "abcdef"[k];
    // And the handles of the map read back are where they were.
    const CornerImages again = ImagesOfCorners(*back, view);
    for (int h = 0; h < 3; ++h) {
        EXPECT_NEAR(again[h].x, corners[h].x, 1e-12);
        EXPECT_NEAR(again[h].y, corners[h].y, 1e-12);
    }
}

const double Half = std::sqrt(0.5);
INSTANTIATE_TEST_SUITE_P(
    Maps, MapFromCornersTest,
    testing::Values(RoundTripCase{"StartupT2", {0.5, 0, 0, 0.5, 1, 0}, {0, 2, 0, 2}},
                    RoundTripCase{"Turn45", {Half * 0.5, -Half * 0.5, Half * 0.5, Half * 0.5, 0.3, 0.2}, {0, 2, 0, 2}},
                    RoundTripCase{"Mirror", {-0.5, 0, 0, 0.5, 1, 0}, {-1, 3, 0.5, 2.5}},
                    RoundTripCase{"MirroredView", {0.4, 0.1, -0.2, 0.6, 0.5, -0.25}, {2, 0, 1, -1}},
                    RoundTripCase{"HandlesOnALine", {0.5, 0.25, 0.5, 0.25, 0.1, 0.1}, {0, 2, 0, 2}},
                    RoundTripCase{"AllOnePoint", {0, 0, 0, 0, 0.7, 0.3}, {0, 2, 0, 2}}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(MapFromCornersTest, KnownCornersGiveKnownMap) {
    // Corners of [0,2]x[0,2] to (1,0), (2,0), (1,1): T2 of the start-up figure.
    const auto map = MapFromCorners({WorldPoint{1, 0}, WorldPoint{2, 0}, WorldPoint{1, 1}}, {0, 2, 0, 2});
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->a, 0.5);
    EXPECT_EQ(map->b, 0);
    EXPECT_EQ(map->c, 0);
    EXPECT_EQ(map->d, 0.5);
    EXPECT_EQ(map->e, 1);
    EXPECT_EQ(map->f, 0);
    // The top-left handle moved right makes a shear: b held, so x' = a x + b y + e.
    const auto sheared = MapFromCorners({WorldPoint{1, 0}, WorldPoint{2, 0}, WorldPoint{1.5, 1}}, {0, 2, 0, 2});
    ASSERT_TRUE(sheared.has_value());
    EXPECT_EQ(sheared->b, 0.25);
}

TEST(MapFromCornersTest, FlatViewGivesNoMap) {
    const CornerImages corners{WorldPoint{0, 0}, WorldPoint{1, 0}, WorldPoint{0, 1}};
    EXPECT_FALSE(MapFromCorners(corners, {1, 1, 0, 2}).has_value());
    EXPECT_FALSE(MapFromCorners(corners, {0, 2, 3, 3}).has_value());
}

TEST(TidyTest, DropsTheNoiseOfSnappedSums) {
    EXPECT_EQ(Tidy(0.1 + 0.2), 0.3);
    EXPECT_EQ(Tidy(1.0 + 0.06), 1.06);
    EXPECT_EQ(Tidy(0.02 * 3), 0.06);
    EXPECT_FALSE(std::signbit(Tidy(-0.0)));
    EXPECT_EQ(Tidy(1e300), 1e300);
}

struct FactorCase {
    const char* name;
    TAffineMap map;
    double factor;
    bool similarity;
};

class ContractionTest : public testing::TestWithParam<FactorCase> {};

TEST_P(ContractionTest, LargestSingularValue) {
    const auto& [name, map, factor, similarity] = GetParam();
    EXPECT_NEAR(ContractionFactor(map), factor, 1e-12);
    EXPECT_EQ(IsSimilarity(map), similarity);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, ContractionTest,
    testing::Values(FactorCase{"Half", {0.5, 0, 0, 0.5, 1, 0}, 0.5, true},
                    FactorCase{"TurnScale", {0.3, -0.4, 0.4, 0.3, 0, 0}, 0.5, true},
                    FactorCase{"MirrorScale", {0.3, 0.4, 0.4, -0.3, 0, 0}, 0.5, true},
                    FactorCase{"Stretch", {0.8, 0, 0, 0.2, 0, 0}, 0.8, false},
                    // b held negated: typed b = 0.5 with c = 0.5 is a turn, held b = 0.5 is not.
                    FactorCase{"HeldShear", {0.5, 0.5, 0.5, 0.5, 0, 0}, 1, false},
                    FactorCase{"Expanding", {1.2, 0, 0, 1.2, 0, 0}, 1.2, true},
                    FactorCase{"Zero", {0, 0, 0, 0, 0.5, 0.5}, 0, true}),
    [](const testing::TestParamInfo<FactorCase>& info) { return info.param.name; });

TEST(SimilarityDimensionTest, SolvesTheSumOfPowersOverAllMaps) {
    const auto dimension = [](std::vector<double> factors) { return SimilarityDimension(factors); };
    EXPECT_NEAR(*dimension({0.5, 0.5, 0.5}), std::log(3.0) / std::log(2.0), 1e-12);
    EXPECT_NEAR(*dimension({1.0 / 3, 1.0 / 3, 1.0 / 3}), 1, 1e-12);
    // 0.5^D + 0.25^D + 0.25^D = 1 at D = 1.
    EXPECT_NEAR(*dimension({0.5, 0.25, 0.25}), 1, 1e-12);
    EXPECT_NEAR(*dimension({0.5, 0.5, 0}), 1, 1e-12);
    // Other counts: one map (a point), two halves (a segment), the Koch curve's four thirds.
    EXPECT_NEAR(*dimension({0.5}), 0, 1e-12);
    EXPECT_NEAR(*dimension({0.5, 0.5}), 1, 1e-12);
    EXPECT_NEAR(*dimension({1.0 / 3, 1.0 / 3, 1.0 / 3, 1.0 / 3}), std::log(4.0) / std::log(3.0), 1e-12);
    EXPECT_FALSE(dimension({0.5, 1, 0.5}).has_value());
    EXPECT_FALSE(dimension({0.5, 1.5, 0.5}).has_value());
    EXPECT_FALSE(dimension({0, 0, 0}).has_value());
}

// Static: the grid is a megabyte.
TPointGrid grid;

TEST(BoxCountingTest, LineSquareAndEmpty) {
    std::memset(grid, 0, sizeof grid);
    EXPECT_FALSE(BoxCountingDimension(grid, 500, 500).has_value());
    // A horizontal line of 256 cells from cell 0: 256, 128, ..., 16 boxes, dimension 1.
    for (int i = 0; i < 256; ++i) grid[i][0] = 1;
    const std::array<int, 5> lineCounts{256, 128, 64, 32, 16};
    EXPECT_EQ(BoxCounts(grid, 500, 500), lineCounts);
    EXPECT_NEAR(*BoxCountingDimension(grid, 500, 500), 1, 1e-12);
    // A filled square of 64 x 64 cells: dimension 2.
    std::memset(grid, 0, sizeof grid);
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) grid[i][j] = 1;
    EXPECT_NEAR(*BoxCountingDimension(grid, 500, 500), 2, 1e-12);
    // Boxes are aligned to cell 0: cells 15 and 16 fall in two boxes of 16.
    std::memset(grid, 0, sizeof grid);
    grid[15][0] = grid[16][0] = 1;
    EXPECT_EQ(BoxCounts(grid, 500, 500)[4], 2);
    // Cells beyond the width and height are not counted.
    grid[501][0] = 1;
    EXPECT_EQ(BoxCounts(grid, 500, 500)[0], 2);
}

TEST(BoxCountingTest, SettledStartupFigureReadsOneFiftyFive) {
    SetStartupValues();
    for (int s = 0; s < 40; ++s) NextStep();
    const auto dimension = BoxCountingDimension(CurrentGrid, GridWidth, GridHeight);
    ASSERT_TRUE(dimension.has_value());
    EXPECT_NEAR(*dimension, 1.55, 0.005);
}

}  // namespace
