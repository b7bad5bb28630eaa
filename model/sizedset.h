// A figure's set on a square grid of any size N (columns and rows 0..N), a byte per cell, with
// the window's arithmetic: N in place of 500. tavrel-render --size draws from it.
#pragma once

#include "figure.h"
#include "setstep.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class SizedSet {
public:
    explicit SizedSet(int extent);

    int Extent() const { return extent_; }
    std::ptrdiff_t Stride() const { return extent_ + 1; }
    // The current set: cell (i, j) at [i * Stride() + j], 1 when in the set.
    const std::uint8_t* Cells() const { return current_.data(); }
    bool Holds(int i, int j) const { return current_[static_cast<std::size_t>(i * Stride() + j)] == 1; }
    int Count() const;
    // The memory held: both grids and the step's tables.
    std::size_t Bytes() const { return current_.size() + next_.size() + step_.Bytes(); }

    // Both grids cleared, the initial square marked.
    void Reset();
    // NextStep on this grid with Maps and View: StepCount advanced and shown through
    // ShowStepCount first; the new set replaces the current one and is handed to plotNew. A
    // fault throws as NextStep's, with the set unchanged and nothing plotted.
    void Step(const std::function<void(const SizedSet&)>& plotNew);

private:
    int extent_;
    std::vector<std::uint8_t> current_, next_;
    SetStep step_;
};
