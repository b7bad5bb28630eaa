// The maps as handles on a drawing of the figure: each map the image of the view rectangle, a
// parallelogram with round handles at the images of the corners (x1, y1), (x2, y1), (x1, y2).
// Dragging inside moves the map; a handle moves its corner alone; Shift with a handle turns and
// scales about the centre. Positions snap to 1/100 of the view's width and height unless Ctrl (or
// Alt) is held; then they round to the shortest decimal on the same pixel of the drawing. Snapped
// values are the shortest decimals of the snap grid.
// Escape during a drag cancels it.
// One map is selected (the last one until another is chosen): drawn last and thicker, and taken
// first wherever it lies under the mouse, so every handle of it can be grabbed. A press selects the
// map it takes; a second click (no drag) at the same place selects the next map under the mouse.
// Holds its own copy of the maps and the view, set by its owner; listens to the widget's mouse
// through an event filter and paints on request; the maps it changes go out through mapDragged.
#pragma once

#include "figure.h"
#include "mapsandview.h"
#include "mapgeometry.h"
#include "planeview.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>

#include <functional>
#include <optional>
#include <vector>

class QMouseEvent;
class QPainter;
class QWidget;

// What the widget shows: the view of its pictures, whose centre lies at the widget's centre, and
// the widget's size. A world point is at the centre of its pixel.
struct PictureFrame {
    PlaneView view;
    QSizeF size;
};

class MapHandles : public QObject {
    Q_OBJECT

public:
    MapHandles(QWidget* view, std::function<PictureFrame()> frame);

    static QColor MapColor(int map);
    // The maps and the view to show and drag; a drag under way keeps its own map. A selection
    // beyond the last map moves to the last.
    void SetFigure(const MapList& maps, const TViewWindow& view);
    int Selected() const { return selected_; }
    void Select(int map);
    const MapList& Maps() const { return maps_; }
    static constexpr double HandleRadius = 5;
    // Around the maps' names.
    static inline const QColor HaloColor{255, 255, 240};

    // The view rectangle, the parallelograms, the handles and the names.
    void Paint(QPainter& painter) const;
    // Ends a drag without dragEnded: after an error, the map stays where it was last sent.
    void CancelDrag();
    bool Dragging() const { return drag_.has_value(); }

    // World to widget and back, through the frame; none while the view in force is flat.
    std::optional<QPointF> ToWidget(WorldPoint point) const;
    std::optional<WorldPoint> ToWorld(QPointF point) const;

signals:
    void dragStarted(int map);
    void mapDragged(int map, const TAffineMap& newMap);
    void dragEnded(int map);
    // Escape ended the drag: the map is to go back to where the drag took it from.
    void dragCancelled(int map);
    void selectionChanged(int map);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag {
        int map;
        int handle;  // 0..2, or -1 for the inside
        TAffineMap start;
        WorldPoint grabbed;  // the world point under the mouse at the press
        TAffineMap current;
    };
    struct Hit {
        int map, handle;
    };

    TAffineMap Shown(int map) const;
    std::optional<QPolygonF> Outline(const TAffineMap& map) const;
    std::optional<Hit> HitAt(QPointF point) const;
    std::optional<Hit> HitOn(int map, QPointF point) const;
    // The maps under `point`, the last drawn first as they lie before any selection.
    std::vector<int> MapsAt(QPointF point) const;
    void PaintMap(QPainter& painter, int map) const;
    // A click that moved nothing: at the place of the last one, the next map under it.
    void Clicked(QPointF point);
    std::optional<TAffineMap> Dragged(const Drag& drag, QPointF point, Qt::KeyboardModifiers modifiers) const;
    std::optional<TAffineMap> Moved(const Drag& drag, WorldPoint world, bool snap) const;
    // The map `raw` of a snapped handle drag, its changed coefficients put on the snap grid.
    TAffineMap SnappedCorner(const Drag& drag, const TAffineMap& raw, bool turned) const;
    // The shortest decimals on the same pixel of the drawing as `point`.
    WorldPoint OnPixel(WorldPoint point) const;
    // The side of one screen pixel, in world units along x and along y.
    WorldPoint PixelSide() const;
    // Neither the view in force nor the frame's is flat or beyond the numbers.
    bool Usable(const PictureFrame& frame) const;
    bool Press(QMouseEvent* event);
    bool Move(QMouseEvent* event);
    bool Release(QMouseEvent* event);

    QWidget* widget_;
    std::function<PictureFrame()> frame_;
    std::optional<Drag> drag_;
    int selected_ = 0;
    bool pressKept_ = false;  // the press took the map already selected
    std::optional<QPointF> lastClick_;
    MapList maps_;
    TViewWindow view_{0, 2, 0, 2};
};
