// The editor's drawing: the figure drawn live by the random algorithm at the editor's own view,
// with the maps drawn over it. Its main view shows the main window's view as the main window's
// picture would lie there: enlarged by whole factors (shrunk when the drawing is smaller), with a
// margin around it for handles that leave the view.
#pragma once

#include "chaosview.h"

#include <functional>

class EditorDrawing : public ChaosView {
public:
    // `margin` around the main view on screen; `smallest` the least side it is shown at.
    EditorDrawing(int margin, int smallest, QWidget* parent);

    // The main window's view. A new one is shown at once (see ShowMain), the same one changes nothing.
    void SetMain(const TViewWindow& view);
    const TViewWindow& Main() const { return main_; }
    // Screen pixels per cell of the main window's grid at the main view.
    double Scale() const;
    PlaneView MainView() const;
    // "Vista principale": the main view, which then follows the drawing's size until the view changes.
    void ShowMain();
    bool AtMain() const { return atMain_; }

    // Drawn over the picture, in the widget's coordinates.
    std::function<void(QPainter&)> overlay;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QSize sizeHint() const override;

private:
    TViewWindow main_{0, 0, 0, 0};
    int margin_;
    bool atMain_ = false, showingMain_ = false;
};
