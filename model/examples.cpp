#include "examples.h"

#include "texts.h"
#include "typedmap.h"

namespace {

// Complex multipliers u + iv are written a = d = u, b = c = v (x' = u x - v y, y' = v x + u y).
// Each view is the fitted one (FittedView), kept here so that the table reads as it renders.
constexpr TypedRow Sierpinski[] = {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}};
constexpr TypedRow Terdragon[] = {{0.5, -0.288675, -0.288675, 0.5, 0, 0},
                                  {0, 0.57735, 0.57735, 0, 0.5, -0.288675},
                                  {0.5, -0.288675, -0.288675, 0.5, 0.5, 0.288675}};
constexpr TypedRow TurnedSierpinski[] = {{0.5, 0, 0, 0.5, 0, 0}, {0, 0.5, 0.5, 0, 1, 0}, {0, -0.5, -0.5, 0, 0, 1}};
constexpr TypedRow Pascal[] = {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0.5, 1}};
constexpr TypedRow Tree[] = {{0.05, 0, 0, 0.6, 0, 0},
                             {0.459627, 0.385673, 0.385673, 0.459627, 0, 0.6},
                             {0.459627, -0.385673, -0.385673, 0.459627, 0, 0.6}};
constexpr TypedRow Crystal[] = {{0.225, 0.389711, 0.389711, 0.225, 1, 0},
                                {0.225, 0.389711, 0.389711, 0.225, -0.5, 0.866025},
                                {0.225, 0.389711, 0.389711, 0.225, -0.5, -0.866025}};
constexpr TypedRow Fern[] = {
    {0.85, -0.04, -0.04, 0.85, 0, 0.16}, {0.2, 0.26, 0.23, 0.22, 0, 0.16}, {-0.15, -0.28, 0.26, 0.24, 0, 0.044}};
constexpr TypedRow Spiral[] = {
    {0.770366, 0.359224, 0.359224, 0.770366, 0, 0}, {0.3, 0, 0, 0.3, 1, 0}, {0.3, 0, 0, 0.3, -1, 0}};
// The stem, the frond and the two lowest leaves.
constexpr TypedRow BarnsleyFern[] = {{0, 0, 0, 0.16, 0, 0},
                                     {0.85, -0.04, -0.04, 0.85, 0, 1.6},
                                     {0.2, 0.26, 0.23, 0.22, 0, 1.6},
                                     {-0.15, -0.28, 0.26, 0.24, 0, 0.44}};
// The trunk, two branches turned by 45 degrees, and a small crown.
constexpr TypedRow BranchingTree[] = {
    {0, 0, 0, 0.5, 0, 0}, {0.42, 0.42, 0.42, 0.42, 0, 0.2}, {0.42, -0.42, -0.42, 0.42, 0, 0.2}, {0.1, 0, 0, 0.1, 0, 0.2}};
// Each third of the segment, the middle one raised into three sides of a square.
constexpr double Third = 1.0 / 3;
constexpr TypedRow SquareKoch[] = {{Third, 0, 0, Third, 0, 0},
                                   {0, Third, Third, 0, Third, 0},
                                   {Third, 0, 0, Third, Third, Third},
                                   {0, -Third, -Third, 0, 2 * Third, Third},
                                   {Third, 0, 0, Third, 2 * Third, 0}};
constexpr TypedRow Dragon[] = {{0.5, 0.5, 0.5, 0.5, 0, 0}, {-0.5, 0.5, 0.5, -0.5, 1, 0}};
// A turn by 20 degrees shrinking by 0.85 about the origin, and a copy turned half round at (1, 0):
// arms that curl both ways.
constexpr TypedRow TwinSpiral[] = {{0.798, 0.291, 0.291, 0.798, 0, 0}, {-0.4, 0, 0, -0.4, 1, 0}};

constexpr Example Table[] = {
    {"sierpinski", TAVREL_TEXT("Esempi", "Triangolo di Sierpinski"), Sierpinski, {-0.1, 2.1, -0.1, 2.1}},
    {"terdrago", TAVREL_TEXT("Esempi", "Terdrago"), Terdragon, {-0.12, 1.12, -0.62, 0.62}},
    {"sierpinski-ruotato", TAVREL_TEXT("Esempi", "Sierpinski con copie ruotate"), TurnedSierpinski, {-0.05, 1.05, -0.05, 1.05}},
    {"pascal", TAVREL_TEXT("Esempi", "Triangolo di Pascal"), Pascal, {-0.1, 2.1, -0.1, 2.1}},
    {"albero", TAVREL_TEXT("Esempi", "Albero"), Tree, {-0.82, 0.82, -0.13, 1.5}},
    {"cristallo", TAVREL_TEXT("Esempi", "Cristallo"), Crystal, {-1.56, 1.91, -1.74, 1.74}},
    {"felce", TAVREL_TEXT("Esempi", "Felce"), Fern, {-0.5, 0.55, 0, 1.05}},
    {"spirale", TAVREL_TEXT("Esempi", "Spirale"), Spiral, {-1.58, 1.58, -1.58, 1.58}},
    {"felce-barnsley", TAVREL_TEXT("Esempi", "Felce di Barnsley"), BarnsleyFern, {-5.3, 5.8, -0.5, 10.5}},
    {"albero-ramificato", TAVREL_TEXT("Esempi", "Albero a quattro rami"), BranchingTree, {-0.263, 0.263, -0.044, 0.483}},
    {"koch-quadrata", TAVREL_TEXT("Esempi", "Curva di Koch quadrata"), SquareKoch, {-0.05, 1.05, -0.3, 0.8}},
    {"drago", TAVREL_TEXT("Esempi", "Drago di Heighway"), Dragon, {-0.41, 1.25, -0.66, 1}},
    {"spirale-doppia", TAVREL_TEXT("Esempi", "Spirale doppia"), TwinSpiral, {-0.36, 1.19, -0.6, 0.95}},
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
