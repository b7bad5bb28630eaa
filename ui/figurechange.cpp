/*
 * Undo and redo each hand a whole settings value to the same callback, so no difference is ever
 * computed.
 */
#include "figurechange.h"

#include <utility>

FigureChange::FigureChange(const QString& text, const FigureSettings& before, const FigureSettings& after, Apply apply)
    : QUndoCommand(text), before_(before), after_(after), apply_(std::move(apply)) {}

void FigureChange::undo() { apply_(before_); }

void FigureChange::redo() {
    // QUndoStack::push calls redo itself; the flag swallows that one call.
    if (done_) {
        done_ = false;
        return;
    }
    apply_(after_);
}
