/*
 * Lets the user reshape affine maps by dragging their parallelograms over a picture. Mouse events
 * reach Press, Move and Release through the event filter; a press finds the map under the mouse
 * and stores a Drag, and each move computes a new map from the drag's start and sends it out by
 * signal. The object's own maps change only through SetFigure, so the owner must hand the dragged
 * map back. Positions pass between widget and world through the frame callback, asked afresh each
 * time, and a flat view or unusable pixel size stops painting and dragging alike.
 */
#include "maphandles.h"

#include "chaoscolours.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

// That is 8 pixels, so a press just outside the painted circle still takes the handle.
constexpr double GrabDistance = MapHandles::HandleRadius + 3;
constexpr double SnapDivisions = 100;

double Snapped(double value, double origin, double step) {
    return origin + std::round((value - origin) / step) * step;
}

TAffineMap Tidied(TAffineMap m) {
    for (double* field : {&m.a, &m.b, &m.c, &m.d, &m.e, &m.f}) *field = Tidy(*field);
    // b is held negated: a zero b held as -0 is typed, and shown, as "0".
    if (m.b == 0) m.b = -0.0;
    return m;
}

// The number with the fewest decimals less than 0.45 of a pixel's side from `value`: on the same
// pixel of the drawing, clear of its edges.
double ShortestNear(double value, double side) {
    const double reach = 0.45 * std::abs(side);
    // Written as a negation so that a NaN side is caught as well as a zero one; the value then
    // passes unrounded.
    if (!std::isfinite(value) || !(reach > 0)) return value;
    // For 0.33712 and a side of 0.01 the reach is 0.0045: 0 and 0.3 are too far off, 0.34 is
    // 0.00288 away and is taken. If no candidate is near enough, as when the scaling overflows,
    // the value itself is returned.
    for (int decimals = 0; decimals <= 17; ++decimals) {
        const double unit = std::pow(10.0, decimals);
        const double candidate = std::round(value * unit) / unit;
        if (std::abs(candidate - value) < reach) return Tidy(candidate);
    }
    return value;
}

}  // namespace

MapHandles::MapHandles(QWidget* view, std::function<PictureFrame()> frame)
    : QObject(view), widget_(view), frame_(std::move(frame)) {
    view->installEventFilter(this);
    // Without tracking, moves arrive only while a button is down, and Move could not change the
    // cursor on hovering.
    view->setMouseTracking(true);
}

QColor MapHandles::MapColor(int map) {
    // The leading colons reach the global function; without them this method would call itself.
    // The lowest byte of the result is red, then come green and blue.
    const TColor color = ::MapColor(map);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF), static_cast<int>(color >> 16 & 0xFF));
}

std::optional<QPointF> MapHandles::ToWidget(WorldPoint point) const {
    const PictureFrame frame = frame_();
    if (!Usable(frame)) return std::nullopt;
    const PlaneView& view = frame.view;
    // World y grows upwards and widget y downwards, hence the swapped difference. With a 400 x 300
    // widget, centre (1, 1) and pixel 0.01, the world point (2, 2) lands at (300, 50).
    const QPointF widget(frame.size.width() / 2 + (point.x - view.cx) / view.pixel,
                         frame.size.height() / 2 + (view.cy - point.y) / view.pixel);
    if (!std::isfinite(widget.x()) || !std::isfinite(widget.y())) return std::nullopt;
    return widget;
}

std::optional<WorldPoint> MapHandles::ToWorld(QPointF point) const {
    const PictureFrame frame = frame_();
    if (!Usable(frame)) return std::nullopt;
    const PlaneView& view = frame.view;
    return WorldPoint{view.cx + (point.x() - frame.size.width() / 2) * view.pixel,
                      view.cy - (point.y() - frame.size.height() / 2) * view.pixel};
}

bool MapHandles::Usable(const PictureFrame& frame) const {
    // Differences may be negative, so a view with swapped ends is accepted; only zero and
    // non-finite ones are refused.
    const double width = view_.x2 - view_.x1, height = view_.y2 - view_.y1;
    return width != 0 && height != 0 && std::isfinite(width) && std::isfinite(height) && frame.view.pixel > 0 &&
           std::isfinite(frame.view.pixel);
}

void MapHandles::SetFigure(const MapList& maps, const TViewWindow& view) {
    const bool first = maps_.empty();
    maps_ = maps;
    view_ = view;
    const int last = static_cast<int>(maps_.size()) - 1;
    // At first the last map, the one drawn on top.
    if (first || selected_ > last) Select(std::max(last, 0));
    widget_->update();
}

void MapHandles::Select(int map) {
    if (map < 0 || map >= static_cast<int>(maps_.size()) || map == selected_) return;
    selected_ = map;
    widget_->update();
    emit selectionChanged(map);
}

TAffineMap MapHandles::Shown(int map) const {
    // During a drag the outline follows the mouse without waiting for the owner. Once drag_ is
    // gone maps_ counts again, so a dragged map not handed back through SetFigure jumps to its old
    // place.
    return drag_ && drag_->map == map ? drag_->current : maps_[static_cast<std::size_t>(map)];
}

std::optional<QPolygonF> MapHandles::Outline(const TAffineMap& map) const {
    const CornerImages corners = ImagesOfCorners(map, view_);
    // The fourth corner, image of (x2, y2), closes the parallelogram.
    const WorldPoint fourth{corners[1].x + corners[2].x - corners[0].x, corners[1].y + corners[2].y - corners[0].y};
    QPolygonF outline;
    // The order runs round the parallelogram, so corners[2] becomes point 3 of the outline. The
    // handles are therefore points 0, 1 and 3 wherever the outline is used.
    for (const WorldPoint& point : {corners[0], corners[1], fourth, corners[2]}) {
        const auto widget = ToWidget(point);
        if (!widget) return std::nullopt;
        outline << *widget;
    }
    return outline;
}

void MapHandles::Paint(QPainter& painter) const {
    // The identity map sends the view's rectangle to itself, so its outline is the view's frame.
    const auto frameOfView = Outline({1, 0, 0, 1, 0, 0});
    if (!frameOfView) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(*frameOfView);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    for (int k = 0; k < static_cast<int>(maps_.size()); ++k)
        if (k != selected_) PaintMap(painter, k);
    if (selected_ < static_cast<int>(maps_.size())) PaintMap(painter, selected_);
    painter.restore();
}

void MapHandles::PaintMap(QPainter& painter, int map) const {
    const auto outline = Outline(Shown(map));
    if (!outline) return;
    const QColor color = MapColor(map);
    painter.setPen(QPen(color, map == selected_ ? 4 : 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(*outline);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(color);
    for (const int corner : {0, 1, 3}) painter.drawEllipse((*outline)[corner], HandleRadius, HandleRadius);
    // Points 1 and 3 are the ends of a diagonal, whose midpoint is the parallelogram's centre.
    const QPointF centre = ((*outline)[1] + (*outline)[3]) / 2;
    const QString name = QStringLiteral("T%1").arg(map + 1);
    const QFont& font = painter.font();
    const QFontMetricsF metrics(font);
    // The baseline lies below the centre by half of ascent less descent: with 12 and 4 that is 4
    // pixels, and the text then spans 8 above and 8 below.
    const QPointF baseline = centre + QPointF(-metrics.horizontalAdvance(name) / 2, (metrics.ascent() - metrics.descent()) / 2);
    QPainterPath text;
    text.addText(baseline, font, name);
    // A light halo keeps the name readable over any figure.
    painter.strokePath(text, QPen(HaloColor, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Filled after the stroke, since the halo's pen also covers the inner edge of the letters.
    painter.fillPath(text, color);
}

std::optional<MapHandles::Hit> MapHandles::HitOn(int map, QPointF point) const {
    const auto outline = Outline(maps_[static_cast<std::size_t>(map)]);
    if (!outline) return std::nullopt;
    const int corners[3] = {0, 1, 3};
    // Handles come before the inside, which they overlap. Where several coincide, as on a
    // collapsed map, the lowest number wins. A map squeezed flat has no inside to hit but can
    // still be taken by its handles.
    for (int h = 0; h < 3; ++h) {
        const QPointF d = (*outline)[corners[h]] - point;
        if (std::hypot(d.x(), d.y()) <= GrabDistance) return Hit{map, h};
    }
    if (outline->containsPoint(point, Qt::OddEvenFill)) return Hit{map, -1};
    return std::nullopt;
}

std::optional<MapHandles::Hit> MapHandles::HitAt(QPointF point) const {
    // The selected map is on top; then the last drawn first, handles before insides.
    if (selected_ < static_cast<int>(maps_.size()))
        if (const auto hit = HitOn(selected_, point)) return hit;
    // An inside hit is only remembered, because a handle of a lower map goes before it: where T3's
    // inside covers T1's handle and neither is selected, T1's handle is returned.
    std::optional<Hit> inside;
    for (const int k : MapsAt(point)) {
        const auto hit = HitOn(k, point);
        if (hit && hit->handle >= 0) return hit;
        if (hit && !inside) inside = hit;
    }
    return inside;
}

std::vector<int> MapHandles::MapsAt(QPointF point) const {
    std::vector<int> under;
    for (int k = static_cast<int>(maps_.size()) - 1; k >= 0; --k)
        if (HitOn(k, point)) under.push_back(k);
    return under;
}

void MapHandles::Clicked(QPointF point) {
    // A press that has just selected its map does not count as a repeat, so the first click
    // selects and only the next one at the same place, within 3 pixels, moves on.
    const bool again = pressKept_ && lastClick_ && std::hypot(lastClick_->x() - point.x(), lastClick_->y() - point.y()) <= 3;
    lastClick_ = point;
    if (!again) return;
    const std::vector<int> under = MapsAt(point);
    const auto at = std::find(under.begin(), under.end(), selected_);
    if (at == under.end()) return;
    // With maps 2 and 0 under the mouse, a repeat goes from 2 to 0 and then back to 2. With one
    // map alone, Select finds it already selected and does nothing.
    Select(std::next(at) == under.end() ? under.front() : *std::next(at));
}

WorldPoint MapHandles::PixelSide() const {
    const double pixel = frame_().view.pixel;
    return {pixel, pixel};
}

WorldPoint MapHandles::OnPixel(WorldPoint point) const {
    const WorldPoint side = PixelSide();
    return {ShortestNear(point.x, side.x), ShortestNear(point.y, side.y)};
}

std::optional<TAffineMap> MapHandles::Moved(const Drag& drag, WorldPoint world, bool snap) const {
    // Moving: e and f change by the distance, the linear part stays as it was.
    const double dx = world.x - drag.grabbed.x, dy = world.y - drag.grabbed.y;
    // Computed from the start of the drag and not from the last position, so rounding does not
    // build up from move to move.
    TAffineMap moved = drag.start;
    if (snap) {
        const double stepX = (view_.x2 - view_.x1) / SnapDivisions, stepY = (view_.y2 - view_.y1) / SnapDivisions;
        // The distance is snapped, then the sum shortened. With a view 2 wide the step is 0.02: a
        // move of 0.337 becomes 0.34, and a start e of 0.333 gives 0.673, shortened to 0.67.
        moved.e = ShortestNear(moved.e + Snapped(dx, 0, stepX), stepX);
        moved.f = ShortestNear(moved.f + Snapped(dy, 0, stepY), stepY);
    } else {
        const WorldPoint side = PixelSide();
        moved.e = ShortestNear(moved.e + dx, side.x);
        moved.f = ShortestNear(moved.f + dy, side.y);
    }
    return moved;
}

// Snapped, a handle changes the coefficients it moves by whole hundredths (a corner of the view
// is sent by 1/100 of the view per hundredth), each the shortest decimal there; e and f keep the
// corner at (x1, y1), or the centre for a turn, on its pixel, or go on the grid with that corner.
TAffineMap MapHandles::SnappedCorner(const Drag& drag, const TAffineMap& raw, bool turned) const {
    constexpr double Hundredth = 1 / SnapDivisions;
    const TAffineMap& start = drag.start;
    auto onGrid = [](double value, double step) { return ShortestNear(Snapped(value, 0, step), step); };
    TAffineMap m = start;
    // The corner at (x2, y1) sets a and c, the one at (x1, y2) sets b and d. Moving the corner at
    // (x1, y1) while the others stay, or turning, changes all four.
    const bool all = turned || drag.handle == 0;
    if (all || drag.handle == 1) {
        m.a = onGrid(raw.a, Hundredth);
        m.c = onGrid(raw.c, Hundredth);
    }
    if (all || drag.handle == 2) {
        m.b = onGrid(raw.b, Hundredth);
        m.d = onGrid(raw.d, Hundredth);
    }
    // The corner or the centre that stays does so within its pixel, at the shortest decimals there.
    const WorldPoint side = PixelSide();
    if (turned) {
        const double cx = (view_.x1 + view_.x2) / 2, cy = (view_.y1 + view_.y2) / 2;
        // Rounding the linear part would shift the centre, so e and f take up the difference. If a
        // goes from 0.5 to 0.67 with cx = 1 and b unchanged, e drops by 0.17.
        m.e = ShortestNear(start.e + (start.a - m.a) * cx + (start.b - m.b) * cy, side.x);
        m.f = ShortestNear(start.f + (start.c - m.c) * cx + (start.d - m.d) * cy, side.y);
    } else if (drag.handle == 0) {
        m.e = onGrid(raw.e, (view_.x2 - view_.x1) / SnapDivisions);
        m.f = onGrid(raw.f, (view_.y2 - view_.y1) / SnapDivisions);
    } else {
        // The same correction for the corner at (x1, y1), which a drag of either other handle must
        // leave in place.
        m.e = ShortestNear(start.e + (start.a - m.a) * view_.x1 + (start.b - m.b) * view_.y1, side.x);
        m.f = ShortestNear(start.f + (start.c - m.c) * view_.x1 + (start.d - m.d) * view_.y1, side.y);
    }
    return Tidied(m);
}

std::optional<TAffineMap> MapHandles::Dragged(const Drag& drag, QPointF point, Qt::KeyboardModifiers modifiers) const {
    const auto world = ToWorld(point);
    if (!world) return std::nullopt;
    // Ctrl, since window managers take Alt-drag for moving the window; Alt still works where it arrives.
    const bool snap = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    if (drag.handle < 0) return Moved(drag, *world, snap);
    CornerImages corners = ImagesOfCorners(drag.start, view_);
    const WorldPoint held = corners[static_cast<std::size_t>(drag.handle)];
    // The handle keeps its offset from the mouse; free, it lands on its pixel's shortest decimals.
    WorldPoint target{held.x + (world->x - drag.grabbed.x), held.y + (world->y - drag.grabbed.y)};
    if (!snap) target = OnPixel(target);
    const bool turned = (modifiers & Qt::ShiftModifier) != 0;
    if (turned) {
        // Turn and scale about the centre: the one similarity that takes the handle to the target.
        const WorldPoint centre{(corners[1].x + corners[2].x) / 2, (corners[1].y + corners[2].y) / 2};
        const std::complex<double> from(held.x - centre.x, held.y - centre.y), to(target.x - centre.x, target.y - centre.y);
        // A handle lying on the centre has no direction to turn from, and the division below would
        // be by zero.
        if (from == 0.0) return std::nullopt;
        // The quotient holds turn and scale in one number: from (1, 0) to (0, 2) it is 2i, a
        // quarter turn at double size. Applying it to every corner keeps the shape.
        const std::complex<double> turn = to / from;
        for (WorldPoint& corner : corners) {
            const std::complex<double> rotated = turn * std::complex<double>(corner.x - centre.x, corner.y - centre.y);
            corner = {centre.x + rotated.real(), centre.y + rotated.imag()};
        }
    } else {
        corners[static_cast<std::size_t>(drag.handle)] = target;
    }
    const auto map = MapFromCorners(corners, view_);
    if (!map) return std::nullopt;
    return snap ? SnappedCorner(drag, *map, turned) : Tidied(*map);
}

bool MapHandles::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return Move(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent*>(event));
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // Escape during a drag puts the map back: the key is the drag's, before any shortcut.
        auto* key = static_cast<QKeyEvent*>(event);
        if (!drag_ || key->key() != Qt::Key_Escape) return false;
        key->accept();
        if (event->type() == QEvent::KeyPress) {
            // Copied first, because CancelDrag clears drag_. The signal goes out last, so its
            // receivers already find no drag under way.
            const int map = drag_->map;
            CancelDrag();
            emit dragCancelled(map);
        }
        return true;
    }
    default: return false;
    }
}

bool MapHandles::Press(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_) return false;
    const auto hit = HitAt(event->position());
    const auto grabbed = ToWorld(event->position());
    if (!hit || !grabbed) return false;
    // Must be read before Select changes the selection; Clicked relies on it at the release.
    pressKept_ = hit->map == selected_;
    Select(hit->map);
    // The start and current maps begin equal, so a release without a change is recognised as a
    // click.
    drag_ = Drag{hit->map, hit->handle, maps_[static_cast<std::size_t>(hit->map)], *grabbed, maps_[static_cast<std::size_t>(hit->map)]};
    emit dragStarted(hit->map);
    return true;
}

bool MapHandles::Move(QMouseEvent* event) {
    if (!drag_) {
        const auto hit = HitAt(event->position());
        widget_->setCursor(!hit ? Qt::ArrowCursor : hit->handle < 0 ? Qt::SizeAllCursor : Qt::CrossCursor);
        return false;
    }
    const auto map = Dragged(*drag_, event->position(), event->modifiers());
    // The event is consumed even when no map results or nothing changed; the last good map then
    // stays and no signal is sent.
    if (!map || SameMap(*map, drag_->current)) return true;
    drag_->current = *map;
    widget_->update();
    emit mapDragged(drag_->map, *map);
    return true;
}

bool MapHandles::Release(QMouseEvent* event) {
    if (!drag_ || event->button() != Qt::LeftButton) return false;
    const int map = drag_->map;
    // A map dragged away and back to its start also counts as not moved, and so as a click.
    const bool moved = !SameMap(drag_->current, drag_->start);
    // Cleared before any signal, so that receivers of selectionChanged and dragEnded see the drag
    // as over.
    drag_.reset();
    widget_->update();
    if (moved)
        lastClick_.reset();
    else
        Clicked(event->position());
    emit dragEnded(map);
    return true;
}

void MapHandles::CancelDrag() {
    // With drag_ empty, the button release that follows is ignored and neither selects another map
    // nor sends dragEnded.
    drag_.reset();
    widget_->update();
}
