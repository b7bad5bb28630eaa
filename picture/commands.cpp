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
