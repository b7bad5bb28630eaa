#include "commands.h"

#include "figure.h"

#include <cstring>

namespace commands {

void Reset(Picture& picture, bool gridOverlay, const ViewReader& readView) {
    StepCount = 0;
    if (ShowStepCount) ShowStepCount(0);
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
    set.Step([&picture](const SizedSet& newSet) { picture.PlotSet(newSet); });
}

int ShowFigure(Picture& picture, bool gridOverlay, const ViewReader& readView, int maxSteps) {
    static TPointGrid before;  // static, as the grids are: no megabyte on the stack
    Reset(picture, gridOverlay, readView);
    for (int step = 1; step <= maxSteps; ++step) {
        std::memcpy(before, CurrentGrid, sizeof before);
        StepClearingFirst(picture, gridOverlay);
        if (std::memcmp(before, CurrentGrid, sizeof before) == 0) return step;
    }
    return maxSteps;
}

}  // namespace commands
