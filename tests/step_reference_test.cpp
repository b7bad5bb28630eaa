// The step against a plain evaluation of its rules, written out here without any shortcut:
// every cell and every fault message must agree, whatever the maps and the view.
#include "figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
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

ReferenceResult ReferenceStep(const std::vector<std::int32_t>& current) {
    ReferenceResult out{std::vector<std::int32_t>(501 * 501, 0), std::nullopt};
    const TViewWindow v = View;
    try {
        for (int i = 0; i <= 500; ++i)
            for (int j = 0; j <= 500; ++j) {
                if (current[i * 501 + j] != 1) continue;
                const double wx = StoreDouble(((static_cast<Extended>(v.x2) - v.x1) * i) / 500 + v.x1);
                const double wy = StoreDouble(((static_cast<Extended>(v.y2) - v.y1) * j) / 500 + v.y1);
                for (const TAffineMap& m : Maps) {
                    const double nx = StoreDouble((static_cast<Extended>(wx) * m.a + static_cast<Extended>(wy) * m.b) + m.e);
                    const double ny = StoreDouble((static_cast<Extended>(wx) * m.c + static_cast<Extended>(wy) * m.d) + m.f);
                    const Extended yi = RoundIndex(Divide((static_cast<Extended>(ny) - v.y1) * 500, static_cast<Extended>(v.y2) - v.y1));
                    const Extended xi = RoundIndex(Divide((static_cast<Extended>(nx) - v.x1) * 500, static_cast<Extended>(v.x2) - v.x1));
                    if (xi >= 0 && xi <= 500 && yi >= 0 && yi <= 500)
                        out.cells[static_cast<int>(xi) * 501 + static_cast<int>(yi)] = 1;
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

class AgainstReference : public ::testing::TestWithParam<Figure> {};

TEST_P(AgainstReference, EveryStepMarksTheSameCells) {
    SetStartupValues();
    const Figure& figure = GetParam();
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
        ASSERT_EQ(fault, expected.fault) << "step " << s;
        if (fault) {
            EXPECT_EQ(Snapshot(), before);
            return;
        }
        ASSERT_EQ(Snapshot(), expected.cells) << "step " << s;
    }
}

constexpr TAffineMap Half0{0.5, -0.0, 0, 0.5, 0, 0}, Half1{0.5, -0.0, 0, 0.5, 1, 0}, Half2{0.5, -0.0, 0, 0.5, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Figures, AgainstReference,
    ::testing::Values(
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
        Figure{"NarrowTurned", {{0.5, 0.1, 0, 0.5, 0, 0}, Half1, Half2}, {0, 1e-17, 0, 2}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
