// The one route between the windows: the figure's settings as last applied, the undo stack, and
// the picture of the main window as the other windows see it. The tools beyond the original
// commands change the figure only here, with a settings value; every window follows the signals.
#pragma once

#include "figurechange.h"

#include <QImage>
#include <QList>
#include <QObject>

#include <functional>

class Picture;
class QAction;
class QUndoStack;

class FigureSession : public QObject {
    Q_OBJECT

public:
    // `picture` is the main window's; `gridOverlay` says whether a clear draws the grid.
    FigureSession(Picture& picture, std::function<bool()> gridOverlay, QObject* parent);

    // The maps and view in force for the tools: what was last applied or adopted.
    const FigureSettings& Settings() const { return settings_; }
    const QImage& Image() const;
    QUndoStack* UndoStack() const { return stack_; }
    // The undo and redo items, captioned with the step they undo or redo.
    QAction* UndoAction() const { return undo_; }
    QAction* RedoAction() const { return redo_; }

    // Runs a command as the main window runs its own: an error is shown, and the picture is
    // announced when it ends, also after an error.
    void Run(const std::function<void()>& command);
    // Makes `settings` the ones in force, then shows their settled figure. Returns the steps
    // taken; throws as the step does, with the settings already in force. A `newFigure` (an
    // example, a file) is announced too, so that the views frame it.
    int Apply(const FigureSettings& settings, bool newFigure = false);
    // Apply, recorded as one undo step, also when showing the figure fails midway; its undo and
    // redo are new figures too when it was one.
    void Change(const QString& text, const FigureSettings& settings, bool newFigure = false);
    // The original commands set the figure themselves: what they set is in force from now on.
    void Adopt(const FigureSettings& settings);
    // One undo step from `before` to the settings in force, if they differ.
    void Record(const QString& text, const FigureSettings& before, bool newFigure = false);
    // Says that the picture changed (after one of the original commands).
    void PictureChanged();

    // Items of the main window whose shortcuts work in every window of the program.
    void Share(QAction* action) { shared_.append(action); }
    const QList<QAction*>& SharedActions() const { return shared_; }

signals:
    void settingsChanged(const FigureSettings& settings);
    // After settingsChanged, when the settings are a figure of their own rather than an edit.
    void figureReplaced();
    void figureShown(const QImage& picture);

private:
    Picture& picture_;
    std::function<bool()> gridOverlay_;
    FigureSettings settings_;
    QUndoStack* stack_;
    QAction* undo_;
    QAction* redo_;
    QList<QAction*> shared_;
};
