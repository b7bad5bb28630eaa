// A change of the maps or of the view, as one step that can be undone and redone.
#pragma once

#include "figuretypes.h"
#include "mapsandview.h"

#include <QString>
#include <QUndoCommand>

#include <functional>

// What a change touches: the maps as held with their weights, and the view as numbers (the bounds
// last applied, not what the fields may hold typed since).
using FigureSettings = MapsAndView;

class FigureChange : public QUndoCommand {
public:
    using Apply = std::function<void(const FigureSettings&)>;

    // The change has already been made when it is pushed: the first redo does nothing.
    FigureChange(const QString& text, const FigureSettings& before, const FigureSettings& after, Apply apply);

    void undo() override;
    void redo() override;

    const FigureSettings& After() const { return after_; }

private:
    FigureSettings before_, after_;
    Apply apply_;
    bool done_ = true;
};
