// The random algorithm: where its points land against the grid algorithm's settled set, its
// colours, and its threads: the same picture on any number of them, snapshots, cancelling.
#include "chaosgame.h"
#include "examples.h"
#include "figure.h"
#include "mapgeometry.h"
#include "sizedset.h"
#include "threadpool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Figure {
    std::string name;
    std::vector<TAffineMap> maps;
    TViewWindow view;
};

Figure FromExample(const char* name) {
    const Example* example = FindExample(name);
    const MapList maps = HeldMaps(*example);
    return {name, {maps.begin(), maps.end()}, example->view};
}

// The four-map fern, rows "a b c d e f" as held (x' = a x + b y + e).
Figure FourMapFern() {
    return {"fern4",
            {{0, 0, 0, 0.16, 0, 0}, {0.85, 0.04, -0.04, 0.85, 0, 1.6}, {0.2, -0.26, 0.23, 0.22, 0, 1.6},
             {-0.15, 0.28, 0.26, 0.24, 0, 0.44}},
            {-5.25, 5.25, -0.25, 10.25}};
}

void PrintTo(const Figure& figure, std::ostream* out) { *out << figure.name; }

Figure Startup() { return {"startup", {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}, {0, 2, 0, 2}}; }

ChaosInput InputFor(const Figure& figure, int extent, std::uint64_t points) {
    ChaosInput input;
    input.maps = figure.maps;
    input.weights = AreaWeights(figure.maps);
    input.view = figure.view;
    input.extent = extent;
    input.points = points;
    return input;
}

// Picture pixels (column, row) as a grid of flags.
using Flags = std::vector<std::vector<bool>>;

// The grid algorithm's set once it stops changing, from the program's own step.
Flags GridSettled(const Figure& figure, int extent) {
    SetStartupValues();
    MapCount = static_cast<std::int32_t>(figure.maps.size());
    std::copy(figure.maps.begin(), figure.maps.end(), Maps);
    View = figure.view;
    ShowStepCount = nullptr;
    SizedSet set(extent);
    set.Reset();
    std::vector<std::uint8_t> before;
    const std::size_t cells = static_cast<std::size_t>(set.Stride()) * static_cast<std::size_t>(extent + 1);
    for (int step = 0; step < 200; ++step) {
        before.assign(set.Cells(), set.Cells() + cells);
        set.Step(nullptr);
        if (std::equal(before.begin(), before.end(), set.Cells())) break;
    }
    Flags flags(static_cast<std::size_t>(extent + 1), std::vector<bool>(static_cast<std::size_t>(extent + 1)));
    for (int i = 0; i <= extent; ++i)
        for (int j = 0; j <= extent; ++j)
            if (set.Holds(i, j)) flags[static_cast<std::size_t>(i)][static_cast<std::size_t>(extent - j)] = true;
    return flags;
}

Flags Painted(const ChaosImage& image, TColor background) {
    Flags flags(static_cast<std::size_t>(image.width), std::vector<bool>(static_cast<std::size_t>(image.height)));
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < image.height; ++y) flags[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = image.Pixel(x, y) != background;
    return flags;
}

bool Near(const Flags& flags, int x, int y, int reach) {
    const int n = static_cast<int>(flags.size());
    for (int i = std::max(0, x - reach); i <= std::min(n - 1, x + reach); ++i)
        for (int j = std::max(0, y - reach); j <= std::min(n - 1, y + reach); ++j)
            if (flags[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]) return true;
    return false;
}

// How far a random pixel may lie from the grid's settled set: 1 pixel, except by the fixed point
// of a map of contraction r near 1. The grid's rounded steps stall there once a step moves a
// point by less than half a pixel, up to 0.5 / (1 - r) pixels short of the fixed point, which
// the random points, never rounded, reach: the grid's fern ends 2 pixels below its tip (r = 0.85).
int Reach(const Figure& figure, int extent, int x, int y) {
    const TViewWindow& v = figure.view;
    int reach = 1;
    for (const TAffineMap& m : figure.maps) {
        const double r = ContractionFactor(m);
        if (r >= 1) continue;
        const double stall = 0.5 / (1 - r);
        const WorldPoint p = ChaosStart(m);  // its fixed point
        const double col = (p.x - v.x1) * extent / (v.x2 - v.x1), row = extent - (p.y - v.y1) * extent / (v.y2 - v.y1);
        if (std::max(std::fabs(x - col), std::fabs(y - row)) <= stall + 0.5)
            reach = std::max(reach, static_cast<int>(stall + 0.5));
    }
    return reach;
}

class ChaosSupport : public testing::TestWithParam<Figure> {};

// Every random pixel lies within a pixel of the settled set (a few more by a weak map's fixed
// point, see Reach), and the random points reach (within 2 pixels) at least 99 % of that set.
TEST_P(ChaosSupport, LiesOnTheGridsSettledSetAndCoversIt) {
    const Figure& figure = GetParam();
    constexpr int Extent = 400;
    const Flags grid = GridSettled(figure, Extent);
    ChaosInput input = InputFor(figure, Extent, 4'000'000);
    input.threads = 2;
    const Flags random = Painted(RenderChaos(input), 0xFFFFFF);
    int painted = 0, astray = 0, set = 0, reached = 0, widened = 0;
    for (int x = 0; x <= Extent; ++x)
        for (int y = 0; y <= Extent; ++y) {
            if (random[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
                ++painted;
                if (!Near(grid, x, y, Reach(figure, Extent, x, y))) ++astray;
                if (!Near(grid, x, y, 1)) widened = std::max(widened, Reach(figure, Extent, x, y));
            }
            if (grid[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]) {
                ++set;
                if (Near(random, x, y, 2)) ++reached;
            }
        }
    ASSERT_GT(painted, 1000);
    EXPECT_EQ(astray, 0) << painted << " pixels painted";
    // A pixel more than one away from the set is found only by the fern's tip, where the reach is widened.
    EXPECT_EQ(widened, figure.name == "fern4" ? 3 : 0);
    EXPECT_GE(reached, set * 0.99) << set << " pixels in the settled set";
}

INSTANTIATE_TEST_SUITE_P(Figures, ChaosSupport,
                         testing::Values(Startup(), FromExample("sierpinski-ruotato"), FromExample("terdrago"),
                                         FourMapFern()),
                         [](const testing::TestParamInfo<Figure>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ChaosPixels, RoundHalfToEvenAsTheGridDoes) {
    // View 0..4 on extent 8: two pixels a unit, so 0.75 lands at 1.5 and 0.25 at 0.5.
    ChaosInput input;
    input.maps = {{0, 0, 0, 0, 0.75, 0.25}};
    input.weights = {1};
    input.view = {0, 4, 0, 4};
    input.extent = 8;
    input.points = 100;
    const ChaosImage image = RenderChaos(input);
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 9);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_EQ(image.Pixel(x, y), x == 2 && y == 8 ? input.pointColor : 0xFFFFFFU) << x << "," << y;
}

TEST(ChaosWeights, AreaEqualAndTheEditorsColours) {
    const std::vector<TAffineMap> maps = {{0.5, 0, 0, 0.5, 0, 0}, {0, 0, 0, 0, 1, 1}, {0.5, 0.5, -0.5, 0.5, 0, 0}};
    const std::vector<double> area = AreaWeights(maps);
    ASSERT_EQ(area.size(), 3U);
    EXPECT_DOUBLE_EQ(area[0], 0.25 / 0.76);
    EXPECT_DOUBLE_EQ(area[1], 0.01 / 0.76);
    EXPECT_DOUBLE_EQ(area[2], 0.5 / 0.76);
    EXPECT_EQ(EqualWeights(4), std::vector<double>(4, 0.25));
    EXPECT_EQ(MapColor(0), 0x0000E6U);
    EXPECT_EQ(MapColor(1), 0x00A000U);
    EXPECT_EQ(MapColor(2), 0x008CFFU);
    for (int k = 0; k < 12; ++k) {
        EXPECT_NE(MapColor(k), 0xFF0000U) << "map " << k << " has the point colour";
        for (int j = 0; j < k; ++j) EXPECT_NE(MapColor(k), MapColor(j));
    }
    EXPECT_EQ(MapColor(12), MapColor(0));
}

TEST(ChaosWeights, PicksFollowTheWeights) {
    // Two constant maps, each putting every point it places on its own pixel.
    ChaosInput input;
    input.maps = {{0, 0, 0, 0, 0.5, 1}, {0, 0, 0, 0, 1.5, 1}};
    input.weights = {0.1, 0.3};
    input.extent = 2;
    input.points = 4'000'000;
    input.color = ColorMode::Density;
    input.blackBackground = true;
    const ChaosImage image = RenderChaos(input);
    // The one with three times the hits is the brightest; the other at log(1 + h) / log(1 + 3h).
    EXPECT_EQ(image.Pixel(2, 1), DensityColor(1, true));
    const double t = std::log1p(1e6) / std::log1p(3e6);
    const TColor expected = DensityColor(std::round(t * 255) / 255, true);
    EXPECT_EQ(image.Pixel(0, 1), expected);
    EXPECT_EQ(image.Pixel(1, 1), 0U);
}

TEST(ChaosColours, ByMapNoneAndDensity) {
    ChaosInput input = InputFor(Startup(), 200, 1'000'000);
    input.color = ColorMode::ByMap;
    const ChaosImage byMap = RenderChaos(input);
    // Away from the seams each part is placed by one map alone: T1 below left, T2 below right, T3 above.
    int checked = 0;
    for (int x = 0; x <= 200; ++x)
        for (int y = 0; y <= 200; ++y) {
            const TColor c = byMap.Pixel(x, y);
            if (c == 0xFFFFFF) continue;
            const bool low = y > 104, high = y < 96;
            if (low && x < 96) {
                EXPECT_EQ(c, MapColor(0));
            } else if (low && x > 104) {
                EXPECT_EQ(c, MapColor(1));
            } else if (high) {
                EXPECT_EQ(c, MapColor(2));
            }
            checked += low || high;
        }
    EXPECT_GT(checked, 3000);

    input.color = ColorMode::None;
    input.pointColor = 0x123456;
    const ChaosImage none = RenderChaos(input);
    input.color = ColorMode::Density;
    input.blackBackground = true;
    const ChaosImage density = RenderChaos(input);
    int brightest = 0;
    for (int x = 0; x <= 200; ++x)
        for (int y = 0; y <= 200; ++y) {
            const bool hit = byMap.Pixel(x, y) != 0xFFFFFF;
            EXPECT_EQ(none.Pixel(x, y), hit ? 0x123456U : 0xFFFFFFU);
            EXPECT_EQ(density.Pixel(x, y) != 0, hit);
            brightest += density.Pixel(x, y) == DensityColor(1, true);
        }
    EXPECT_GE(brightest, 1);
}

TEST(ChaosThreads, SameSeedSamePictureOnOneOrTwoThreadsAndInStrips) {
    for (const ColorMode mode : {ColorMode::None, ColorMode::ByMap, ColorMode::Density}) {
        ChaosInput input = InputFor(FourMapFern(), 300, 2'500'003);  // three chunks, the last with a tail
        input.color = mode;
        input.seed = 7;
        const ChaosImage one = RenderChaos(input);
        input.threads = 2;
        const ChaosImage two = RenderChaos(input);
        EXPECT_EQ(one.rgb, two.rgb);
        input.countBudget = 301 * 2 * 2 * 40;  // 40 rows a strip of 16-bit hits, fewer with colour sums
        ChaosRender strips(input);
        EXPECT_GE(strips.Strips(), 8);
        EXPECT_EQ(strips.Result().rgb, one.rgb);
        input.seed = 8;
        input.countBudget = ChaosInput{}.countBudget;
        EXPECT_NE(RenderChaos(input).rgb, one.rgb);
    }
}

// Each point's colour moves towards its map's place in the gradient: with speed 1 it takes it, with
// speed 0 it keeps the first map's, and in between a chain of moves mixes them.
TEST(ChaosPalette, PointsTakeTheirMapsPlacesAtTheirSpeed) {
    ChaosInput input;
    input.maps = {{0, 0, 0, 0, 0.5, 1}, {0, 0, 0, 0, 1.5, 1}};  // each to its own pixel
    input.weights = {1, 1};
    input.extent = 2;
    input.points = 200'000;
    input.color = ColorMode::Palette;
    input.palette = *FindPalette("plasma");
    auto colour = [](const Palette& p, std::size_t i) {
        return static_cast<TColor>(p.colours[i][0]) | static_cast<TColor>(p.colours[i][1]) << 8 | static_cast<TColor>(p.colours[i][2]) << 16;
    };
    input.tints = {{0.25, 1}, {1, 1}};
    ChaosImage image = RenderChaos(input);
    EXPECT_EQ(image.Pixel(0, 1), colour(input.palette, 64));
    EXPECT_EQ(image.Pixel(2, 1), colour(input.palette, 255));
    input.tints = {{0.25, 0}, {1, 0}};
    image = RenderChaos(input);
    EXPECT_EQ(image.Pixel(0, 1), colour(input.palette, 64));
    EXPECT_EQ(image.Pixel(2, 1), colour(input.palette, 64));
    input.tints = {{0, 0.5}, {1, 0.5}};
    image = RenderChaos(input);
    // Half way each move: the left pixel's points sit on average a third of the way, the right's two thirds.
    EXPECT_NE(image.Pixel(0, 1), image.Pixel(2, 1));
    EXPECT_NE(image.Pixel(0, 1), colour(input.palette, 0));
    EXPECT_NE(image.Pixel(2, 1), colour(input.palette, 255));
    // A typed place changes the picture.
    input.tints[1].position = 0.6;
    EXPECT_NE(RenderChaos(input).rgb, image.rgb);
}

// Two sub-pixels a side count a pixel's colours together, in cells that move to the spill every
// few hundred hits: a pixel hit millions of times by two maps, each in its own sub-pixel and in
// the palette's ends, the bright one three times as often, still shows their mean on half its
// sub-pixels, on one thread or two.
TEST(ChaosLook, PixelColourSumsStayExactPastTheirCells) {
    ChaosInput input;
    input.maps = {{0, 0, 0, 0, 0.75, 0.75}, {0, 0, 0, 0, 1.25, 1.25}};  // each to its own sub-pixel of pixel (1, 1)
    input.weights = {1, 3};
    input.extent = 2;
    input.points = 4'000'000;
    input.color = ColorMode::Palette;
    input.palette = *FindPalette("plasma");
    input.tints = {{0, 1}, {1, 1}};
    input.supersample = 2;
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        input.threads = threads;
        const ChaosImage image = RenderChaos(input);
        const TColor pixel = image.Pixel(1, 1);
        for (std::size_t l = 0; l < 3; ++l) {
            const double mean = (input.palette.colours[0][l] + 3.0 * input.palette.colours[255][l]) / 4;
            // Half the pixel's mean colour on half the white.
            EXPECT_NEAR(static_cast<int>(pixel >> (8 * l) & 0xFF), (mean + 255) / 2, 1.0);
        }
        EXPECT_EQ(image.Pixel(0, 0), 0xFFFFFFU);
    }
}

// The tone puts the figure's typical density at half the brightness, before gamma: of two lit
// pixels the median is the sparser, hit a ninth as often as the other, which is past full. The
// pixels lie in strips of their own, counted on one thread or two; a few hits each, or millions
// (past a cell's 16 bits); with two sub-pixels a side each pixel's points fill one of its four.
TEST(ChaosLook, TheTypicalDensityLandsAtHalfTheBrightness) {
    ChaosInput input;
    input.maps = {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 2, 2}};  // the centres of pixels (0, 2) and (2, 0)
    input.weights = {1, 9};
    input.extent = 2;
    input.color = ColorMode::Density;
    input.blackBackground = true;
    input.tone.on = true;
    input.countBudget = 12;  // a row of 16-bit hits a strip, on two arrays
    const struct {
        std::uint64_t points;
        int threads, sub;
    } cases[] = {{4000, 1, 1}, {4'000'000, 1, 1}, {4'000'000, 2, 1}, {4'000'000, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, threads " + std::to_string(c.threads) + ", sub " + std::to_string(c.sub));
        input.points = c.points;
        input.threads = c.threads;
        input.supersample = c.sub;
        ChaosRender render(input);
        const ChaosImage image = render.Result();
        EXPECT_GE(render.Strips(), 2);
        const double cover = c.sub == 1 ? 1 : 64 / 255.0;  // a quarter of 255, rounded
        const TColor typical = DensityColor(std::pow(0.5, 1 / input.tone.gamma) * cover, true);
        for (int shift = 0; shift < 24; shift += 8)
            EXPECT_NEAR(static_cast<int>(image.Pixel(0, 2) >> shift & 0xFF), static_cast<int>(typical >> shift & 0xFF), 1) << shift;
        EXPECT_EQ(image.Pixel(2, 0), DensityColor(cover, true));
        EXPECT_EQ(image.Pixel(1, 1), DensityColor(0, true));
    }
}

// The look's every choice is drawn the same byte for byte on one or two threads and in strips, and
// by the vector lanes as by the plain instructions.
TEST(ChaosLook, ToneSubPixelsShapeAndAlphaAreReproducible) {
    struct Case {
        ColorMode mode;
        int sub;
        bool alpha, deep;
    } cases[] = {{ColorMode::Density, 1, false, false}, {ColorMode::ByMap, 2, true, false}, {ColorMode::Palette, 3, true, true},
                 {ColorMode::Palette, 2, false, true}, {ColorMode::None, 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ChaosInput input = InputFor(FourMapFern(), 200, 2'100'003);
        input.rows = 120;
        input.color = c.mode;
        input.tone.on = true;
        input.supersample = c.sub;
        input.alpha = c.alpha;
        input.deep = c.deep;
        input.seed = 3;
        const ChaosImage one = RenderChaos(input);
        EXPECT_EQ(one.width, 201);
        EXPECT_EQ(one.height, 121);
        EXPECT_EQ(one.alpha.size(), c.alpha ? 201U * 121U : 0U);
        EXPECT_EQ(one.deep.size(), c.deep ? 201U * 121U * 4 : 0U);
        input.threads = 2;
        // Bytes a sub-pixel: colour sums a sub-pixel each, or a pixel each with two a side.
        const std::size_t cell = (c.mode == ColorMode::ByMap || c.mode == ColorMode::Palette) && c.sub != 2 ? 16 : 2;
        input.countBudget = std::size_t{201} * static_cast<std::size_t>(c.sub) * cell * 2 * 12;  // a dozen sub-pixel rows a strip
        ChaosRender strips(input);
        EXPECT_GE(strips.Strips(), 5);
        const ChaosImage two = strips.Result();
        EXPECT_EQ(two.rgb, one.rgb);
        EXPECT_EQ(two.alpha, one.alpha);
        EXPECT_EQ(two.deep, one.deep);
        input.vectorLanes = false;
        EXPECT_EQ(RenderChaos(input).rgb, one.rgb);
    }
}

// Sub-pixels on white: the figure's edges blend with the background, and only pixels the figure
// touches are drawn.
TEST(ChaosLook, SubPixelsBlendTheEdgesWithinTheFigure) {
    ChaosInput input = InputFor(FourMapFern(), 300, 3'000'000);
    const ChaosImage plain = RenderChaos(input);
    input.supersample = 2;
    const ChaosImage smooth = RenderChaos(input);
    int lit = 0, blends = 0;
    for (int y = 0; y < smooth.height; ++y)
        for (int x = 0; x < smooth.width; ++x) {
            const TColor c = smooth.Pixel(x, y);
            if (c == 0xFFFFFF) continue;
            ++lit;
            blends += c != input.pointColor;
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int u = std::clamp(x + dx, 0, plain.width - 1), v = std::clamp(y + dy, 0, plain.height - 1);
                    near = near || plain.Pixel(u, v) != 0xFFFFFF;
                }
            EXPECT_TRUE(near) << x << "," << y;
        }
    EXPECT_GE(blends * 10, lit) << blends << " of " << lit;
}

// The vector lanes (where the processor has them) and the plain instructions give the same
// picture byte for byte: few maps (picked by permutation) and many (gathered), each lane's place
// in a palette, packed sub-pixel cells, points leaving the view or the strip, and a figure that
// runs off to infinity and NaN.
TEST(ChaosLanes, VectorAndPlainLanesDrawTheSamePicture) {
    std::vector<TAffineMap> many;
    for (int k = 0; k < 13; ++k) many.push_back({0.3, 0.01 * k, -0.02 * k, 0.3, 0.1 * k, 0.05 * (k % 5)});
    const Figure cut = {"cut fern", FourMapFern().maps, {-1, 2, 3, 7}};
    const std::vector<Figure> figures = {Startup(), FourMapFern(), {"thirteen", many, {-0.2, 2.2, -0.2, 1.6}}, cut,
                                         {"diverging", {{2, 0, 0, 2, 1, 1}, {0.5, 0, 0, 0.5, 0, 0}}, {0, 4, 0, 4}}};
    for (const Figure& figure : figures)
        for (const auto& [mode, sub] : {std::pair{ColorMode::None, 1}, {ColorMode::ByMap, 1}, {ColorMode::Density, 1},
                                       {ColorMode::ByMap, 2}, {ColorMode::Palette, 2}}) {
            SCOPED_TRACE(figure.name + " mode " + std::to_string(static_cast<int>(mode)) + " sub " + std::to_string(sub));
            ChaosInput input = InputFor(figure, 300, 1'200'005);
            input.color = mode;
            input.supersample = sub;
            input.seed = 11;
            input.threads = 2;
            if (figure.name == "cut fern") input.countBudget = 301 * 2 * 4 * 60;  // strips, with their row checks
            const ChaosImage vector = RenderChaos(input);
            input.vectorLanes = false;
            const ChaosImage plain = RenderChaos(input);
            EXPECT_EQ(vector.rgb, plain.rgb);
            const TColor background = mode == ColorMode::Density ? DensityColor(0, false) : 0xFFFFFF;
            int painted = 0;
            for (int x = 0; x < plain.width; ++x)
                for (int y = 0; y < plain.height; ++y) painted += plain.Pixel(x, y) != background;
            // The diverging figure leaves every view within its first moves.
            EXPECT_TRUE(figure.name == "diverging" || painted > 50) << painted;
        }
}

// Waits until the render has plotted something, with a bound so that a stuck render fails.
void AwaitProgress(const ChaosRender& render) {
    for (int i = 0; i < 10000 && render.WorkDone() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(render.WorkDone(), 0U);
}

TEST(ChaosThreads, CancellingStopsWithinABlockPerThread) {
    ChaosInput input = InputFor(FourMapFern(), 1000, 100'000'000'000);
    input.threads = 2;
    input.color = ColorMode::ByMap;
    ChaosRender render(input);
    AwaitProgress(render);
    render.Cancel();
    const std::uint64_t atCancel = render.WorkDone();
    render.Wait();
    // Each thread finishes at most the block it was plotting when the flag went up.
    EXPECT_LE(render.WorkDone() - atCancel, 2 * ChaosBlockPoints);
    EXPECT_LE(render.BlocksAfterCancel(), static_cast<std::uint64_t>(render.Counters()));
    EXPECT_FALSE(render.Finished());
    EXPECT_LT(render.WorkDone(), render.WorkTotal());
    // What was plotted is still there to show.
    int painted = 0;
    const ChaosImage image = render.Result();
    for (int x = 0; x <= 1000; ++x)
        for (int y = 0; y <= 1000; ++y) painted += image.Pixel(x, y) != 0xFFFFFF;
    EXPECT_GT(painted, 0);
}

// A sanitizer's own work on each large allocation (its shadow memory) takes seconds at the
// largest size: there the picture is smaller, and only the threads' interplay is checked.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

// The passes besides the points at the largest size (the background laid, the counts cleared
// between strips, the strips' pixels, the density's colours) stop at a cancel too: each thread
// ends at most the block (a row, a megabyte) it was doing, the render stays in the pass it was
// cancelled in, and the picture is not called finished.
TEST(ChaosThreads, CancellingStopsThePictureMakingAtTheLargestSize) {
    // 1000 points are one chunk, so one thread counts: by map eight strips, cleared between; by
    // density one strip, then the colours.
    const struct {
        ColorMode mode;
        std::vector<ChaosPass> passes;
    } cases[] = {{ColorMode::ByMap, {ChaosPass::Background, ChaosPass::Clearing, ChaosPass::StripPixels}},
                 {ColorMode::Density, {ChaosPass::Background, ChaosPass::StripPixels, ChaosPass::DensityColours}}};
    const auto threads = static_cast<std::uint64_t>(ThreadPool::Shared().Size());
    for (const auto& c : cases) {
        ChaosInput input = InputFor(FourMapFern(), Sanitized ? 2047 : MaxChaosExtent, 1000);
        input.color = c.mode;
        input.threads = 2;
        if (Sanitized) input.countBudget = std::size_t{2048} * 16 * 256;
        for (const ChaosPass pass : c.passes) {
            SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", pass " + std::to_string(static_cast<int>(pass)));
            ChaosRender render(input);
            // A hang guard only: a pass not reached fails below.
            for (int i = 0; i < 200000 && render.Pass() != pass && !render.Finished(); ++i)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            // Into the pass, not before its first block.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            render.Cancel();
            render.Wait();
            EXPECT_LE(render.BlocksAfterCancel(), threads);
            // The sanitizers' smaller picture may pass a short pass by before the cancel comes.
            if (!Sanitized) {
                EXPECT_EQ(render.Pass(), pass);
                EXPECT_FALSE(render.Finished());
            }
        }
    }
}

// More threads asked for than the pool has count no faster: they would only take more arrays of
// counts, thinner strips and every point moved again for each. They share the pool's threads, and
// the picture is the same.
TEST(ChaosThreads, MoreThreadsThanThePoolHasShareItsArrays) {
    ChaosInput input = InputFor(FourMapFern(), 300, 4'000'000);  // four chunks
    input.color = ColorMode::ByMap;
    input.countBudget = 301 * 4 * 4 * 80;
    input.threads = 1;
    const ChaosImage one = RenderChaos(input);
    const int pool = ThreadPool::Shared().Size();
    input.threads = pool;
    ChaosRender fitting(input);
    input.threads = 32;
    ChaosRender many(input);
    EXPECT_EQ(many.Counters(), std::min(pool, 4));
    EXPECT_EQ(many.Strips(), fitting.Strips());
    EXPECT_EQ(many.Result().rgb, one.rgb);
    EXPECT_EQ(fitting.Result().rgb, one.rgb);
}

TEST(ChaosThreads, SnapshotsGrowTowardsTheResult) {
    ChaosInput input = InputFor(Startup(), 500, 5'000'000);
    input.threads = 2;
    ChaosRender render(input);
    AwaitProgress(render);
    const ChaosImage early = render.Snapshot();
    render.Wait();
    ASSERT_TRUE(render.Finished());
    const ChaosImage late = render.Snapshot();
    const ChaosImage result = render.Result();
    EXPECT_EQ(late.rgb, result.rgb);
    int earlyPainted = 0, strays = 0;
    for (int x = 0; x <= 500; ++x)
        for (int y = 0; y <= 500; ++y) {
            const bool e = early.Pixel(x, y) != 0xFFFFFF, r = result.Pixel(x, y) != 0xFFFFFF;
            earlyPainted += e;
            strays += e && !r;
        }
    EXPECT_GT(earlyPainted, 0);
    EXPECT_EQ(strays, 0);
}

// A render destroyed while its threads run, another started at once: the second is unharmed.
TEST(ChaosThreads, ReplacingARunningRender) {
    ChaosInput input = InputFor(FourMapFern(), 300, 2'000'000);
    input.threads = 2;
    const ChaosImage expected = RenderChaos(input);
    for (int round = 0; round < 3; ++round) {
        ChaosInput big = input;
        big.points = 50'000'000'000;
        auto running = std::make_unique<ChaosRender>(big);
        if (round > 0) AwaitProgress(*running);
        running.reset();
        ChaosRender next(input);
        EXPECT_EQ(next.Result().rgb, expected.rgb);
    }
}

TEST(ChaosInputs, RefusedWithAReason) {
    const ChaosInput good = InputFor(Startup(), 100, 1000);
    std::vector<std::pair<ChaosInput, std::string>> cases;
    ChaosInput c = good;
    c.maps.clear();
    c.weights.clear();
    cases.emplace_back(c, "servono da 1 a 100 trasformazioni, ce ne sono 0");
    c = good;
    c.maps.resize(101, c.maps[0]);
    c.weights.resize(101, 1);
    cases.emplace_back(c, "servono da 1 a 100 trasformazioni, ce ne sono 101");
    c = good;
    c.weights = {0, 0, 0};
    cases.emplace_back(c, "i pesi sono tutti nulli");
    c = good;
    c.weights = {1, -1, 1};
    cases.emplace_back(c, "i pesi devono essere numeri finiti non negativi");
    c = good;
    c.view = {1, 1, 0, 2};
    cases.emplace_back(c, "la vista deve avere x1 diverso da x2 e y1 diverso da y2");
    c = good;
    c.extent = MaxChaosExtent + 1;
    cases.emplace_back(c, "il lato del disegno va da 2 a 16384 pixel");
    c = good;
    c.points = 0;
    cases.emplace_back(c, "i punti vanno da 1 a 1000G");
    c = good;
    c.threads = 0;
    cases.emplace_back(c, "i thread vanno da 1 a 256");
    c = good;
    c.maps[1].e = std::nan("");
    cases.emplace_back(c, "un coefficiente non è un numero finito");
    for (const auto& [input, message] : cases) {
        try {
            ChaosRender render(input);
            ADD_FAILURE() << "accepted: " << message;
        } catch (const ChaosInputError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

}  // namespace
