#include "figurechange.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

bool SameView(const TViewWindow& one, const TViewWindow& other) {
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    return bits(one.x1) == bits(other.x1) && bits(one.x2) == bits(other.x2) && bits(one.y1) == bits(other.y1) &&
           bits(one.y2) == bits(other.y2);
}

FigureChange::FigureChange(const QString& text, const FigureSettings& before, const FigureSettings& after, Apply apply)
    : QUndoCommand(text), before_(before), after_(after), apply_(std::move(apply)) {}

void FigureChange::undo() { apply_(before_); }

void FigureChange::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    apply_(after_);
}
