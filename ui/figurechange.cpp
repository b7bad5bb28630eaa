#include "figurechange.h"

#include <cstring>
#include <utility>

bool FigureSettings::operator==(const FigureSettings& other) const {
    return std::memcmp(maps.data(), other.maps.data(), sizeof(TAffineMap) * maps.size()) == 0 &&
           std::memcmp(&view, &other.view, sizeof view) == 0;
}

FigureChange::FigureChange(const QString& text, FigureSettings before, FigureSettings after, Apply apply)
    : QUndoCommand(text), before_(std::move(before)), after_(std::move(after)), apply_(std::move(apply)) {}

void FigureChange::undo() { apply_(before_); }

void FigureChange::redo() {
    if (done_) {
        done_ = false;
        return;
    }
    apply_(after_);
}
