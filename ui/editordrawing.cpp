#include "editordrawing.h"

#include "figure.h"
#include "mapsandview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The main window's picture: grid cells 0..GridWidth, one pixel each.
int GridSide() { return std::max(GridWidth, GridHeight) + 1; }

}  // namespace

EditorDrawing::EditorDrawing(int margin, int smallest, QWidget* parent) : ChaosView(parent), margin_(margin) {
    setObjectName(QStringLiteral("Drawing"));
    setMinimumSize(smallest + 2 * margin, smallest + 2 * margin);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
    connect(this, &ChaosView::viewChanged, this, [this] { atMain_ = atMain_ && showingMain_; });
}

void EditorDrawing::SetMain(const TViewWindow& view) {
    if (SameView(view, main_)) return;
    main_ = view;
    // The narrowest view allowed is a billion times narrower than the main one.
    SetHome(view);
    ShowMain();
}

double EditorDrawing::Scale() const {
    const double side = GridSide();
    const double fit = std::min((width() - 2 * margin_) / side, (height() - 2 * margin_) / side);
    return fit >= 1 ? std::floor(fit) : std::max(fit, 0.1);
}

PlaneView EditorDrawing::MainView() const {
    // Square pixels: the wider of the view's two sides fills the grid's.
    const double span = std::max(main_.x2 - main_.x1, main_.y2 - main_.y1);
    const double cells = std::max(GridWidth, GridHeight);
    // The centre on the drawing's centre: pixel column (width - 1) / 2.
    return {(main_.x1 + main_.x2) / 2, (main_.y1 + main_.y2) / 2, span / cells / Scale()};
}

void EditorDrawing::ShowMain() {
    showingMain_ = true;
    ShowView(MainView());
    showingMain_ = false;
    atMain_ = true;
}

void EditorDrawing::paintEvent(QPaintEvent* event) {
    ChaosView::paintEvent(event);
    if (!overlay) return;
    QPainter painter(this);
    overlay(painter);
}

void EditorDrawing::resizeEvent(QResizeEvent* event) {
    ChaosView::resizeEvent(event);
    if (atMain_) ShowMain();
}

QSize EditorDrawing::sizeHint() const { return {GridSide() + 2 * margin_, GridSide() + 2 * margin_}; }
