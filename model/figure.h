// The figure state and the set step. One instance, module-level, statically allocated.
//
// Where the data goes. Writers, and nothing else writes:
// - SetStartupValues: the whole state, when the main window (ui/Principale2) is created and when
//   tavrel-render starts.
// - The step (NextStep, SizedSet::Step): the grids and StepCount; it hands the count and the new
//   set to the call-outs ShowStepCount and PlotNewSet, which the main window sets to its red label
//   and its picture (and clears when it goes), and tavrel-render sets to its own.
// - The command sequences in picture/commands: StepCount, the grids, and View through the reader
//   the caller passes (the main window's reads the four fields; Reset, Enter in a field).
// - The coefficients dialog's OK: Maps, StepCount. The colour command: PointColor.
// - ui/figuresession, the one place for everything beyond those commands (the editor's drags,
//   the Figura tools, undo and redo): Maps, then View through its show's reader, from a
//   settings value. The other windows only follow its signals.
// - tavrel-render: Maps, View and PointColor from its options.
// Everything else only reads. The editor measures its figure on a grid of its own.
// The arrow button, from click to screen: TForm1::BitBtn11Click -> commands::StepClearingFirst ->
// Picture::ClearImage, then NextStep -> ShowStepCount (the label), the scan of CurrentGrid into
// NextGrid -> PlotNewSet (Picture::PlotGrid) -> NextGrid copied into CurrentGrid and cleared; when
// the command returns, FigureSession::figureShown has the main window and the editor repaint.
#pragma once

#include "figuretypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

// The figure's maps T1..TK, K = MapCount (1..MaxMapCount, 3 at start-up), applied in that order.
extern TAffineMap Maps[MaxMapCount];
extern std::int32_t MapCount;
// T1..TK as the step reads them.
inline std::span<const TAffineMap> FigureMaps() { return {Maps, static_cast<std::size_t>(MapCount)}; }
extern TViewWindow View;
extern TPointGrid CurrentGrid;
extern TPointGrid NextGrid;
extern std::int32_t GridWidth;
extern std::int32_t GridHeight;
extern std::int32_t StepCount;
extern TColor PointColor;

// Call-outs of NextStep: the new count (before any computing) and the new set.
extern std::function<void(std::int32_t)> ShowStepCount;
extern std::function<void(const TPointGrid&)> PlotNewSet;

// Gives the whole state its start-up values, with the initial square in CurrentGrid.
void SetStartupValues();
// Marks the 21 x 21 lattice (200 + 5i, 200 + 5j) in CurrentGrid; clears nothing.
void PlaceInitialSquare();
// Clears both grids over x 0..GridWidth, y 0..GridHeight.
void ClearGrids();
// The number of cells holding 1: the points of a set.
int CountSet(const TPointGrid& grid);
// One step of the set. Floating-point faults throw std::runtime_error with the system's
// message; StepCount has advanced by then, and NextGrid is left empty.
void NextStep();
