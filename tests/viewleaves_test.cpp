// The random algorithm at a zoomed view: its leaves (a complete cut of the compositions that reach
// the view, with the view's share of the measure), its picture against a straightforward chaos
// game of the whole figure, and deep views against the same leaves composed in higher precision.
#include "chains.h"
#include "chaosgame.h"
#include "leafplot.h"
#include "viewleaves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

struct Figure {
    std::string name;
    std::vector<TAffineMap> maps;
    double width;  // of the whole figure
    WorldPoint point;  // a point of the figure that the views centre on
};

void PrintTo(const Figure& figure, std::ostream* out) { *out << figure.name; }

const Figure Fern{"fern",
                  {{0, 0, 0, 0.16, 0, 0}, {0.85, 0.04, -0.04, 0.85, 0, 1.6}, {0.2, -0.26, 0.23, 0.22, 0, 1.6},
                   {-0.15, 0.28, 0.26, 0.24, 0, 0.44}},
                  10.5,
                  {1.9522544872675218, 2.027046903312428}};
const Figure Triangle{"triangle", {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}, 2, {0, 0}};
// Three maps, each turned by its own angle.
const Figure Turned{"turned",
                    {{0.45 * std::cos(0.3), -0.45 * std::sin(0.3), 0.45 * std::sin(0.3), 0.45 * std::cos(0.3), 0, 0},
                     {0.5 * std::cos(-0.5), -0.5 * std::sin(-0.5), 0.5 * std::sin(-0.5), 0.5 * std::cos(-0.5), 1, 0.2},
                     {0.4 * std::cos(1.1), -0.4 * std::sin(1.1), 0.4 * std::sin(1.1), 0.4 * std::cos(1.1), 0.3, 1}},
                    3,
                    {0, 0}};

TViewWindow ViewAbout(WorldPoint centre, double width) {
    return {centre.x - width / 2, centre.x + width / 2, centre.y - width / 2, centre.y + width / 2};
}

// A point of the figure reached by a fixed chaos game, for figures without one given.
WorldPoint SomePoint(const Figure& figure) {
    if (figure.point.x != 0 || figure.point.y != 0) return figure.point;
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, figure.maps.size() - 1);
    double x = 0, y = 0;
    for (int i = 0; i < 1000; ++i) {
        const TAffineMap& m = figure.maps[pick(random)];
        const double nx = m.a * x + m.b * y + m.e;
        y = m.c * x + m.d * y + m.f;
        x = nx;
    }
    return {x, y};
}

using Flags = std::vector<std::vector<bool>>;

Flags Lit(const ChaosImage& image) {
    Flags lit(static_cast<std::size_t>(image.height), std::vector<bool>(static_cast<std::size_t>(image.width)));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) lit[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = image.Pixel(x, y) != 0xFFFFFF;
    return lit;
}

std::size_t CountLit(const Flags& flags) {
    std::size_t n = 0;
    for (const auto& row : flags) n += static_cast<std::size_t>(std::count(row.begin(), row.end(), true));
    return n;
}

// Of the pixels lit in `some`, the share with a pixel lit in `other` within 1 pixel.
double Covered(const Flags& some, const Flags& other) {
    std::size_t lit = 0, near = 0;
    const auto size = static_cast<int>(some.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!some[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) continue;
            ++lit;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int yy = y + dy, xx = x + dx;
                    found = yy >= 0 && yy < size && xx >= 0 && xx < size && other[static_cast<std::size_t>(yy)][static_cast<std::size_t>(xx)];
                }
            near += found ? 1 : 0;
        }
    return lit == 0 ? 1.0 : static_cast<double>(near) / static_cast<double>(lit);
}

// The chaos game as a straightforward program writes it: the whole figure, every point kept that
// falls in the view.
Flags Straightforward(const Figure& figure, const TViewWindow& v, int extent, std::uint64_t points) {
    const std::vector<double> weights = AreaWeights(figure.maps);
    std::mt19937_64 random(99);
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    Flags lit(static_cast<std::size_t>(extent) + 1, std::vector<bool>(static_cast<std::size_t>(extent) + 1));
    const double sx = extent / (v.x2 - v.x1), sy = extent / (v.y2 - v.y1);
    double x = 0, y = 0;
    for (std::uint64_t i = 0; i < points + 100; ++i) {
        const TAffineMap& m = figure.maps[pick(random)];
        const double nx = m.a * x + m.b * y + m.e;
        y = m.c * x + m.d * y + m.f;
        x = nx;
        if (i < 100) continue;
        const long col = std::lround((x - v.x1) * sx), row = extent - std::lround((y - v.y1) * sy);
        if (col >= 0 && col <= extent && row >= 0 && row <= extent) lit[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
    }
    return lit;
}

ChaosInput InputFor(const Figure& figure, const TViewWindow& view, int extent, std::uint64_t points) {
    ChaosInput input;
    input.maps = figure.maps;
    input.weights = AreaWeights(figure.maps);
    input.view = view;
    input.extent = extent;
    input.points = points;
    input.threads = 2;
    return input;
}

class ViewLeavesOf : public testing::TestWithParam<Figure> {};

// The leaves are prefix-free, weigh the product of their maps' weights, and hold every point of
// the figure that lands in the view: the address of each such point (the maps applied, the last
// first) starts with a leaf's word. Their weight, with the share of their points that lands, is
// the view's share of the measure as a long chaos game counts it.
TEST_P(ViewLeavesOf, AreACompleteCutWithTheViewsShare) {
    const Figure& figure = GetParam();
    const std::vector<double> weights = AreaWeights(figure.maps);
    double sum = 0;
    for (const double w : weights) sum += w;
    for (const double narrower : {10.0, 100.0}) {
        SCOPED_TRACE(narrower);
        const TViewWindow view = ViewAbout(SomePoint(figure), figure.width / narrower);
        const chaos::ViewLeaves cut = chaos::FindViewLeaves(figure.maps, weights, view);
        ASSERT_TRUE(cut.contracting);
        ASSERT_TRUE(cut.cut);
        ASSERT_GT(cut.leaves.size(), 1U);
        std::vector<std::vector<std::uint8_t>> words;
        long double total = 0;
        for (const chaos::ViewLeaf& leaf : cut.leaves) {
            long double product = 1;
            for (const std::uint8_t k : leaf.word) product *= weights[k] / sum;
            EXPECT_NEAR(static_cast<double>(leaf.weight / product), 1.0, 1e-12);
            EXPECT_EQ(leaf.outer, leaf.word.front());
            words.push_back(leaf.word);
            total += leaf.weight;
        }
        EXPECT_NEAR(static_cast<double>(total), static_cast<double>(cut.share), 1e-12);
        std::sort(words.begin(), words.end());
        for (std::size_t i = 1; i < words.size(); ++i) {
            const auto& before = words[i - 1];
            const bool begins = before.size() <= words[i].size() && std::equal(before.begin(), before.end(), words[i].begin());
            EXPECT_FALSE(begins) << "a leaf's word begins another's";
        }

        // A long chaos game with each point's address, the last map applied first.
        std::mt19937_64 random(5);
        std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
        std::vector<std::uint8_t> address;
        double x = 0, y = 0;
        constexpr std::uint64_t Points = 20'000'000;
        std::uint64_t inside = 0, unheld = 0;
        std::size_t longest = 0;
        for (const auto& word : words) longest = std::max(longest, word.size());
        for (std::uint64_t i = 0; i < Points + 200; ++i) {
            const std::size_t k = pick(random);
            const TAffineMap& m = figure.maps[k];
            const double nx = m.a * x + m.b * y + m.e;
            y = m.c * x + m.d * y + m.f;
            x = nx;
            address.insert(address.begin(), static_cast<std::uint8_t>(k));
            if (address.size() > longest) address.pop_back();
            if (i < 200 || x < view.x1 || x > view.x2 || y < view.y1 || y > view.y2) continue;
            ++inside;
            // The leaf at or before the address in order, if its word begins the address.
            const auto after = std::upper_bound(words.begin(), words.end(), address);
            const bool held = after != words.begin() && std::equal((after - 1)->begin(), (after - 1)->end(), address.begin());
            unheld += held ? 0 : 1;
        }
        EXPECT_EQ(unheld, 0U);

        // The leaves' own estimate: their weight times the share of their points that lands.
        const chaos::LeafTable table(cut, view, 1000, 1000, 1);
        const chaos::Frame frame{view.x1, view.y1, 0, 0, 1000.75, 1000, 126, 0, 1001, 1000, &table};
        std::uniform_int_distribution<std::uint32_t> bits;
        std::uint64_t landed = 0;
        x = y = 0;
        for (std::uint64_t i = 0; i < Points / 4 + 100; ++i) {
            const TAffineMap& m = figure.maps[pick(random)];
            const double nx = m.a * x + m.b * y + m.e;
            y = m.c * x + m.d * y + m.f;
            x = nx;
            std::uint32_t map = 0;
            if (i >= 100 && table.Through(table.Pick(bits(random)), x, y, frame, map) != chaos::NoPixel) ++landed;
        }
        const double share = static_cast<double>(inside) / Points;
        const double estimate = static_cast<double>(cut.share) * static_cast<double>(landed) / (Points / 4);
        // Five standard errors of the two counts.
        const double error = 5 * (std::sqrt(share / Points) + static_cast<double>(cut.share) * std::sqrt(1.0 / (Points / 4)));
        EXPECT_NEAR(estimate, share, error) << "share " << share;
    }
}

// The picture at views 10 and 100 times narrower against a straightforward chaos game with
// about as many points in the view: each lit pixel beside one of it, and nearly all of its
// covered.
TEST_P(ViewLeavesOf, PictureMatchesAStraightforwardChaosGame) {
    const Figure& figure = GetParam();
    constexpr int Extent = 150;
    for (const double narrower : {10.0, 100.0}) {
        SCOPED_TRACE(narrower);
        const TViewWindow view = ViewAbout(SomePoint(figure), figure.width / narrower);
        // Points enough for the straightforward game to fill the view.
        const std::vector<double> weights = AreaWeights(figure.maps);
        const Flags plain = Straightforward(figure, view, Extent, narrower < 50 ? 20'000'000 : 120'000'000);
        const Flags ours = Lit(RenderChaos(InputFor(figure, view, Extent, 800'000)));
        EXPECT_GT(CountLit(plain), 1000U);
        // A pixel that even 10^8 points of the whole figure reach only by chance may be missed by them.
        EXPECT_GE(Covered(ours, plain), 0.9995) << "lit pixels the whole figure's game never reaches";
        EXPECT_GE(Covered(plain, ours), 0.97) << "pixels of the figure left out";
    }
}

// A view beside the figure has no leaf, and its picture nothing.
TEST_P(ViewLeavesOf, ViewBesideTheFigureHasNoLeaf) {
    const Figure& figure = GetParam();
    const TViewWindow view = ViewAbout({SomePoint(figure).x + 100 * figure.width, 0}, figure.width / 10);
    const chaos::ViewLeaves cut = chaos::FindViewLeaves(figure.maps, AreaWeights(figure.maps), view);
    EXPECT_TRUE(cut.leaves.empty());
    EXPECT_EQ(CountLit(Lit(RenderChaos(InputFor(figure, view, 100, 10'000)))), 0U);
}

// The same picture on one thread and several, in strips, and on the vector lanes or not.
// Every colour mode: the vector lanes count a zoomed view's misses into a sink and take the
// colouring map only for the colour sums, and a slip there shows against the plain lanes. The
// palette counts in packed cells, two sub-pixels a side.
TEST_P(ViewLeavesOf, ZoomedPictureIsTheSameHoweverDrawn) {
    const Figure& figure = GetParam();
    for (const ColorMode mode : {ColorMode::ByMap, ColorMode::None, ColorMode::Palette}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ChaosInput input = InputFor(figure, ViewAbout(SomePoint(figure), figure.width / 1000), 200, 2'500'003);
        input.color = mode;
        input.supersample = mode == ColorMode::Palette ? 2 : 1;
        input.threads = 1;
        const ChaosImage one = RenderChaos(input);
        EXPECT_GT(CountLit(Lit(one)), 1000U);
        input.threads = 4;
        EXPECT_EQ(RenderChaos(input).rgb, one.rgb);
        input.countBudget = 40'000;
        EXPECT_EQ(RenderChaos(input).rgb, one.rgb);
        input.vectorLanes = false;
        EXPECT_EQ(RenderChaos(input).rgb, one.rgb);
    }
}

// Rounds cut into calls that end inside a run of leaves, then a tail of fewer than eight points:
// the vector lanes take the same leaves, draws and counts as the plain lanes, colours included.
template <int Lanes>
void SameCountsOnBothLanes(const Figure& figure) {
    constexpr int Extent = 200;
    const TViewWindow view = ViewAbout(SomePoint(figure), figure.width / 1000);
    const std::vector<double> weights = AreaWeights(figure.maps);
    const chaos::ViewLeaves cut = chaos::FindViewLeaves(figure.maps, weights, view);
    ASSERT_TRUE(cut.cut);
    const chaos::LeafTable table(cut, view, Extent, Extent, 1);
    const int tilesPerRow = (Extent + 1 + chaos::TileWidth - 1) / chaos::TileWidth;
    const chaos::Frame frame{view.x1, view.y1, 0, 0, Extent + 0.75, Extent, tilesPerRow, 0, Extent + 1, Extent, &table};
    const chaos::Selection selection(weights);
    // Each move made in place: a 64-byte temporary on the address sanitizer's stack may lie on a 32-byte line.
    std::vector<chaos::Move> moves(figure.maps.size());
    for (std::size_t k = 0; k < figure.maps.size(); ++k) {
        const TAffineMap& m = figure.maps[k];
        chaos::Move& move = moves[k];
        move.a = m.a, move.b = m.b, move.c = m.c, move.d = m.d, move.e = m.e, move.f = m.f;
        move.red = static_cast<std::uint16_t>(10 + 40 * k), move.green = static_cast<std::uint16_t>(200 - 30 * k), move.blue = 7;
    }
    const chaos::Columns columns(moves);
    const std::size_t cells = static_cast<std::size_t>(tilesPerRow) * ((Extent + 1 + 3) / 4) * chaos::TilePixels * Lanes;
    struct Run {
        std::vector<typename chaos::Counter<Lanes>::Cell> counts;
        chaos::Chains8 chains{};
        chaos::Stream stream;
    };
    const auto run = [&](bool wide) {
        Run r{std::vector<typename chaos::Counter<Lanes>::Cell>(cells), {}, chaos::ChunkStream(5, 3)};
        const chaos::Counter<Lanes> counter{r.counts.data(), [](void*, std::size_t, void*) { ADD_FAILURE() << "spilt"; }, nullptr};
        std::fill(std::begin(r.chains.pending), std::end(r.chains.pending), chaos::NoPixel);
        chaos::AdvanceChains<false>(wide, r.chains, 100, r.stream, selection, moves, columns, frame, counter);
        for (const std::uint64_t rounds : {37, 5, 100, 1, 203}) {
            chaos::AdvanceChains<true>(wide, r.chains, rounds, r.stream, selection, moves, columns, frame, counter);
            r.chains.Drain(moves.data(), counter);
        }
        r.chains.Tail(5, r.stream, selection, moves.data(), frame, counter);
        return r;
    };
    const Run plain = run(false), vector = run(true);
    std::uint64_t hits = 0;
    for (std::size_t i = 0; i < cells; i += Lanes) hits += plain.counts[i];
    EXPECT_GT(hits, 2000U);
    EXPECT_EQ(vector.counts, plain.counts);
    EXPECT_EQ(vector.stream.state, plain.stream.state);
    EXPECT_EQ(vector.chains.runLeft, plain.chains.runLeft);
    for (int l = 0; l < chaos::Chains; ++l) {
        EXPECT_EQ(vector.chains.x[l], plain.chains.x[l]);
        EXPECT_EQ(vector.chains.leaf[l], plain.chains.leaf[l]);
    }
}

TEST_P(ViewLeavesOf, LeafRunsCarryAcrossCallsOnTheVectorLanes) {
    if (!chaos::HasWideLanes()) GTEST_SKIP() << "no vector lanes";
    SameCountsOnBothLanes<chaos::HitsOnly>(GetParam());
    SameCountsOnBothLanes<chaos::WideSums>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Figures, ViewLeavesOf, testing::Values(Fern, Triangle, Turned),
                         [](const testing::TestParamInfo<Figure>& info) { return info.param.name; });

// A view that holds the whole figure cuts nothing: the root alone, the whole figure's path.
TEST(ViewLeaves, WholeFigureIsTheRootAlone) {
    for (const Figure& figure : {Fern, Triangle}) {
        const chaos::ViewLeaves cut = chaos::FindViewLeaves(figure.maps, AreaWeights(figure.maps), ViewAbout(SomePoint(figure), 4 * figure.width));
        EXPECT_FALSE(cut.cut) << figure.name;
        ASSERT_EQ(cut.leaves.size(), 1U);
        EXPECT_TRUE(cut.leaves.front().word.empty());
    }
}

// Maps that are not all contractions in the plain norm keep the whole figure's points: the
// render says a zoom adds no detail.
TEST(ViewLeaves, NoContractionKeepsTheWholeFigure) {
    // Shrinks on average, yet stretches x by 1.2.
    const std::vector<TAffineMap> maps{{1.2, 0, 0, 0.3, 0, 0}, {0.3, 0, 0, 0.3, 1, 1}};
    const chaos::ViewLeaves cut = chaos::FindViewLeaves(maps, {0.5, 0.5}, {0.1, 0.2, 0.1, 0.2});
    EXPECT_FALSE(cut.contracting);
    EXPECT_FALSE(cut.cut);
    ChaosInput input;
    input.maps = maps;
    input.weights = {0.5, 0.5};
    input.view = {0.1, 0.2, 0.1, 0.2};
    input.points = 1000;
    ChaosRender render(input);
    render.Wait();
    EXPECT_FALSE(render.ZoomAddsDetail());
    EXPECT_EQ(render.WorkTotal(), 1000U);
}

__extension__ using Quad = __float128;

// Deep views: the picture against the same leaves, each composed along its word and taken to
// pixels in quadruple precision.
TEST(ViewLeaves, DeepViewsKeepTheirPictureAgainstHigherPrecision) {
    constexpr int Extent = 150;
    for (const Figure& figure : {Fern, Triangle, Turned})
        for (const double narrower : {1e9, 1e12}) {
            SCOPED_TRACE(figure.name + " " + std::to_string(narrower));
            const TViewWindow view = ViewAbout(SomePoint(figure), figure.width / narrower);
            const std::vector<double> weights = AreaWeights(figure.maps);
            const chaos::ViewLeaves cut = chaos::FindViewLeaves(figure.maps, weights, view);
            ASSERT_TRUE(cut.cut);
            ASSERT_FALSE(cut.leaves.empty());
            EXPECT_GT(cut.depth, 20);
            struct Map {
                Quad a, b, c, d, e, f;
            };
            std::vector<Map> composed;
            std::vector<double> leafWeights;
            for (const chaos::ViewLeaf& leaf : cut.leaves) {
                Map w{1, 0, 0, 1, 0, 0};
                for (const std::uint8_t k : leaf.word) {
                    const TAffineMap& m = figure.maps[k];
                    w = {w.a * m.a + w.b * m.c, w.a * m.b + w.b * m.d, w.c * m.a + w.d * m.c, w.c * m.b + w.d * m.d,
                         w.a * m.e + w.b * m.f + w.e, w.c * m.e + w.d * m.f + w.f};
                }
                composed.push_back(w);
                leafWeights.push_back(static_cast<double>(leaf.weight));
            }
            std::mt19937_64 random(3);
            std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
            std::discrete_distribution<std::size_t> leafPick(leafWeights.begin(), leafWeights.end());
            Flags precise(Extent + 1, std::vector<bool>(Extent + 1));
            const Quad x1 = view.x1, y1 = view.y1, sx = Quad{Extent} / (Quad{view.x2} - x1), sy = Quad{Extent} / (Quad{view.y2} - y1);
            double x = 0, y = 0;
            for (int i = 0; i < 400'100; ++i) {
                const TAffineMap& m = figure.maps[pick(random)];
                const double nx = m.a * x + m.b * y + m.e;
                y = m.c * x + m.d * y + m.f;
                x = nx;
                if (i < 100) continue;
                const Map& w = composed[leafPick(random)];
                const Quad u = (w.a * x + w.b * y + w.e - x1) * sx, v = (w.c * x + w.d * y + w.f - y1) * sy;
                if (u < -0.5 || v < -0.5 || u > Extent + 0.5 || v > Extent + 0.5) continue;
                const auto col = static_cast<long>(u + 0.5), row = Extent - static_cast<long>(v + 0.5);
                if (col >= 0 && col <= Extent && row >= 0 && row <= Extent) precise[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
            }
            const Flags ours = Lit(RenderChaos(InputFor(figure, view, Extent, 400'000)));
            EXPECT_GT(CountLit(precise), 500U);
            EXPECT_GE(Covered(ours, precise), 1.0);
            EXPECT_GE(Covered(precise, ours), 0.97);
        }
}

}  // namespace
