/*
 * Puts the calls on model and picture in the order each command needs, once for the window's grids
 * and once for a SizedSet. Both ShowFigure forms reset first and then repeat a step command,
 * ending at a limit or when the cells stop changing; the second can also run plain steps that the
 * caller ends.
 */
#include "commands.h"

#include "figure.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace commands {

void Reset(Picture& picture, bool gridOverlay, const ViewReader& readView) {
    StepCount = 0;
    if (ShowStepCount) ShowStepCount(0);
    // Read before the picture and the grids are touched: if it throws, the counter is already 0
    // but the old figure still stands.
    readView();
    picture.ClearImage(gridOverlay);
    ClearGrids();
    PlaceInitialSquare();
    picture.PlotInitialSquare();
    picture.DrawViewCaption();
}

void StepClearingFirst(Picture& picture, bool gridOverlay) {
    picture.ClearImage(gridOverlay);
    NextStep();
}

void StepDrawingOver() { NextStep(); }

void Reset(SizedSet& set, Picture& picture, bool gridOverlay, const ViewReader& readView) {
    StepCount = 0;
    if (ShowStepCount) ShowStepCount(0);
    readView();
    picture.ClearImage(gridOverlay);
    set.Reset();
    picture.PlotInitialSquare();
    picture.DrawViewCaption();
}

void StepClearingFirst(SizedSet& set, Picture& picture, bool gridOverlay) {
    picture.ClearImage(gridOverlay);
    StepDrawingOver(set, picture);
}

void StepDrawingOver(SizedSet& set, Picture& picture) {
    // The set plots itself through this callback once the step has succeeded; on a fault nothing
    // is drawn, and a picture cleared beforehand stays cleared.
    set.Step([&picture](const SizedSet& newSet) { picture.PlotSet(newSet); });
}

namespace {

using Cells = std::span<const std::byte>;

// Steps until one leaves the set's cells as they were, or maxSteps; returns the steps taken.
// `cells` is asked each time: a step may move the set to other memory.
int StepsUntilRepeat(int maxSteps, const std::function<Cells()>& cells, const StepDone& step) {
    std::vector<std::byte> before;
    for (int n = 1; n <= maxSteps; ++n) {
        const Cells now = cells();
        before.assign(now.begin(), now.end());
        step(n);
        const Cells after = cells();
        // The step that changes nothing is counted too: if steps 1 and 2 alter the set and 3 does
        // not, the result is 3. Only neighbouring sets are compared, so one alternating between
        // two shapes runs to maxSteps.
        if (std::equal(after.begin(), after.end(), before.begin(), before.end())) return n;
    }
    return maxSteps;
}

}  // namespace

int ShowFigure(Picture& picture, bool gridOverlay, const ViewReader& readView, int maxSteps) {
    Reset(picture, gridOverlay, readView);
    return StepsUntilRepeat(
        maxSteps, [] { return std::as_bytes(std::span(&CurrentGrid[0][0], sizeof CurrentGrid / sizeof CurrentGrid[0][0])); },
        [&](int /*step*/) { StepClearingFirst(picture, gridOverlay); });
}

int ShowFigure(SizedSet& set, Picture& picture, bool gridOverlay, const ViewReader& readView, const StepRun& run) {
    Reset(set, picture, gridOverlay, readView);
    const StepDone step = [&](int n) {
        if (run.drawOver)
            StepDrawingOver(set, picture);
        else
            StepClearingFirst(set, picture, gridOverlay);
        if (run.stepDone) run.stepDone(n);
    };
    // Here run.finished is not consulted; stepDone is still told of each step, as it is called
    // within step.
    if (run.untilRepeat) {
        const auto size = static_cast<std::size_t>(set.Stride()) * static_cast<std::size_t>(set.Extent() + 1);
        return StepsUntilRepeat(run.maxSteps, [&set, size] { return std::as_bytes(std::span(set.Cells(), size)); }, step);
    }
    for (int n = 1; n <= run.maxSteps; ++n) {
        step(n);
        if (run.finished && run.finished(n)) return n;
    }
    return run.maxSteps;
}

}  // namespace commands
