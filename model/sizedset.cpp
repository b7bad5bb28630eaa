/*
 * Advances a set held in two byte grids of equal size: the step marks images from the current grid
 * in the next one, blank between steps, and a swap then makes that one current.
 */
#include "sizedset.h"

#include <algorithm>

SizedSet::SizedSet(int extent)
    : extent_(extent),
      current_(static_cast<std::size_t>(extent + 1) * static_cast<std::size_t>(extent + 1)),
      next_(current_.size()),
      step_(extent, extent) {}

int SizedSet::Count() const { return static_cast<int>(std::count(current_.begin(), current_.end(), 1)); }

void SizedSet::Reset() {
    std::fill(current_.begin(), current_.end(), 0);
    std::fill(next_.begin(), next_.end(), 0);
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j)
            current_[static_cast<std::size_t>(InitialSquareCell(extent_, i) * Stride() + InitialSquareCell(extent_, j))] = 1;
}

void SizedSet::Step(const std::function<void(const SizedSet&)>& plotNew) {
    ++StepCount;
    if (ShowStepCount) ShowStepCount(StepCount);
    try {
        step_.Run(current_.data(), next_.data(), Stride(), extent_, extent_, FigureMaps(), View);
    } catch (...) {
        // A fault midway leaves marks in next_; wiping them keeps it blank for the following step,
        // while current_ was only read.
        std::fill(next_.begin(), next_.end(), 0);
        throw;
    }
    current_.swap(next_);
    std::fill(next_.begin(), next_.end(), 0);
    if (plotNew) plotNew(*this);
}
