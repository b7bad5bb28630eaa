#include "examples.h"

#include "typedmap.h"

namespace {

// Complex multipliers u + iv are written a = d = u, b = c = v (x' = u x - v y, y' = v x + u y).
// Each view is the fitted one (FittedView), kept here so that the table reads as it renders.
constexpr Example Table[] = {
    {"sierpinski", "Triangolo di Sierpinski",
     {{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}},
     {-0.1, 2.1, -0.1, 2.1}},
    {"terdrago", "Terdrago",
     {{{0.5, -0.288675, -0.288675, 0.5, 0, 0},
       {0, 0.57735, 0.57735, 0, 0.5, -0.288675},
       {0.5, -0.288675, -0.288675, 0.5, 0.5, 0.288675}}},
     {-0.12, 1.12, -0.62, 0.62}},
    {"sierpinski-ruotato", "Sierpinski con copie ruotate",
     {{{0.5, 0, 0, 0.5, 0, 0}, {0, 0.5, 0.5, 0, 1, 0}, {0, -0.5, -0.5, 0, 0, 1}}},
     {-0.05, 1.05, -0.05, 1.05}},
    {"pascal", "Triangolo di Pascal",
     {{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0.5, 1}}},
     {-0.1, 2.1, -0.1, 2.1}},
    {"albero", "Albero",
     {{{0.05, 0, 0, 0.6, 0, 0}, {0.459627, 0.385673, 0.385673, 0.459627, 0, 0.6},
       {0.459627, -0.385673, -0.385673, 0.459627, 0, 0.6}}},
     {-0.82, 0.82, -0.13, 1.5}},
    {"cristallo", "Cristallo",
     {{{0.225, 0.389711, 0.389711, 0.225, 1, 0}, {0.225, 0.389711, 0.389711, 0.225, -0.5, 0.866025},
       {0.225, 0.389711, 0.389711, 0.225, -0.5, -0.866025}}},
     {-1.56, 1.91, -1.74, 1.74}},
    {"felce", "Felce",
     {{{0.85, -0.04, -0.04, 0.85, 0, 0.16}, {0.2, 0.26, 0.23, 0.22, 0, 0.16}, {-0.15, -0.28, 0.26, 0.24, 0, 0.044}}},
     {-0.5, 0.55, 0, 1.05}},
    {"spirale", "Spirale",
     {{{0.770366, 0.359224, 0.359224, 0.770366, 0, 0}, {0.3, 0, 0, 0.3, 1, 0}, {0.3, 0, 0, 0.3, -1, 0}}},
     {-1.58, 1.58, -1.58, 1.58}},
};

}  // namespace

std::span<const Example> Examples() { return Table; }

const Example* FindExample(std::string_view name) {
    for (const Example& example : Table)
        if (name == example.name) return &example;
    return nullptr;
}

MapList HeldMaps(const Example& example) {
    MapList maps(example.typed.size());
    for (std::size_t k = 0; k < maps.size(); ++k)
        for (int field = 0; field < 6; ++field) StoreTyped(maps[k], field, example.typed[k][static_cast<std::size_t>(field)]);
    return maps;
}

MapsAndView ExampleSettings(const Example& example) { return {HeldMaps(example), {}, example.view}; }
