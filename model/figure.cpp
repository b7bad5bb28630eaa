/*
 * Holds the figure's shared state and advances it one step at a time. SetStartupValues has to run
 * before the first NextStep, which computes from CurrentGrid into NextGrid, shows the result, then
 * copies it back and empties NextGrid for the following step.
 */
#include "figure.h"

#include "setstep.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

TAffineMap Maps[MaxMapCount];
std::int32_t MapCount;
TViewWindow View;
TPointGrid CurrentGrid;
TPointGrid NextGrid;
std::int32_t GridWidth;
std::int32_t GridHeight;
std::int32_t StepCount;
TColor PointColor;

std::function<void(std::int32_t)> ShowStepCount;
std::function<void(const TPointGrid&)> PlotNewSet;

namespace {

// The window's grids: both arrays share one layout, a column of GridExtentY cells after another.
SetStep WindowStep(GridExtentX - 1, GridExtentY - 1);

}  // namespace

void PlaceInitialSquare() {
    // The lattice is placed for a 500-pixel grid, whatever GridWidth and GridHeight hold.
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) CurrentGrid[InitialSquareCell(500, i)][InitialSquareCell(500, j)] = 1;
}

void ClearGrids() {
    for (int i = 0; i <= GridWidth; ++i) {
        // Cells beyond GridHeight keep their values, as do columns beyond GridWidth.
        std::memset(CurrentGrid[i], 0, sizeof(std::int32_t) * (GridHeight + 1));
        std::memset(NextGrid[i], 0, sizeof(std::int32_t) * (GridHeight + 1));
    }
}

int CountSet(const TPointGrid& grid) {
    int n = 0;
    for (const auto& column : grid)
        for (const auto cell : column) n += cell == 1;
    return n;
}

void SetStartupValues() {
    GridWidth = 500;
    GridHeight = 500;
    View = StartupView;
    PointColor = StartupPointColor;
    std::copy(StartupMaps.begin(), StartupMaps.end(), Maps);
    MapCount = static_cast<std::int32_t>(StartupMaps.size());
    StepCount = 0;
    std::memset(CurrentGrid, 0, sizeof CurrentGrid);
    std::memset(NextGrid, 0, sizeof NextGrid);
    // Must follow the clearing, which would wipe the square.
    PlaceInitialSquare();
}

void NextStep() {
    ++StepCount;
    if (ShowStepCount) ShowStepCount(StepCount);

    try {
        WindowStep.Run(&CurrentGrid[0][0], &NextGrid[0][0], GridExtentY, GridWidth, GridHeight, FigureMaps(), View);
    } catch (...) {
        // A failed step must not leak its partial set into the next one.
        std::memset(NextGrid, 0, sizeof NextGrid);
        throw;
    }

    if (PlotNewSet) PlotNewSet(NextGrid);
    // NextGrid is cleared only after the copy, so the next step starts on an empty target.
    std::memcpy(CurrentGrid, NextGrid, sizeof CurrentGrid);
    std::memset(NextGrid, 0, sizeof NextGrid);
}
