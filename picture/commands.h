// The command sequences on the figure and its picture, in one place for every front end: the
// window's buttons and menu items, tavrel-render, and the tests. Each throws as the step and the
// number conversions do, leaving what it had changed.
#pragma once

#include "picture.h"

#include <functional>

namespace commands {

// Sets View; may throw midway, with the bounds read before the fault already stored.
using ViewReader = std::function<void()>;

// Counter to 0 (shown through ShowStepCount), the view read, the picture cleared, the grids
// cleared, the initial square marked and drawn, the view bounds written.
void Reset(Picture& picture, bool gridOverlay, const ViewReader& readView);

// The arrow button: the picture cleared, then one step.
void StepClearingFirst(Picture& picture, bool gridOverlay);

// One step drawn over what the picture shows.
void StepDrawingOver();

// The same three on a set of any extent and its picture (tavrel-render --size); the window's
// grids are left alone.
void Reset(SizedSet& set, Picture& picture, bool gridOverlay, const ViewReader& readView);
void StepClearingFirst(SizedSet& set, Picture& picture, bool gridOverlay);
void StepDrawingOver(SizedSet& set, Picture& picture);

// Reset, then steps clearing first until the set stops changing (the same cells two steps
// running) or maxSteps steps: the picture shows the last set alone. Returns the steps taken.
inline constexpr int SettleSteps = 40;
int ShowFigure(Picture& picture, bool gridOverlay, const ViewReader& readView, int maxSteps = SettleSteps);

// Told the number of each step as soon as it is drawn (tavrel-render's progress and step files).
using StepDone = std::function<void(int step)>;

// The steps after the reset; by default those of ShowFigure above.
struct StepRun {
    int maxSteps = SettleSteps;
    bool untilRepeat = true;  // stop at the first step that leaves the set as it was
    bool drawOver = false;    // each step drawn over the last instead of clearing first
    StepDone stepDone;
    // Asked after each plain step: true ends the run there (tavrel-render once the sets cycle).
    std::function<bool(int step)> finished;
};

// ShowFigure on a set of any extent and its picture; `run` also gives tavrel-render's plain
// steps. The window's grids are left alone.
int ShowFigure(SizedSet& set, Picture& picture, bool gridOverlay, const ViewReader& readView, const StepRun& run = {});

}  // namespace commands
