// The maps as handles on a drawing of the figure: each map the image of the view rectangle, a
// parallelogram with round handles at the images of the corners (x1, y1), (x2, y1), (x1, y2).
// Dragging inside moves the map; a handle moves its corner alone; Shift with a handle turns and
// scales about the centre. Positions snap to 1/100 of the view's width and height unless Ctrl (or
// Alt) is held; then they round to the shortest decimal on the same pixel of the drawing.
// Holds its own copy of the maps and the view, set by its owner; listens to the widget's mouse
// through an event filter and paints on request; the maps it changes go out through mapDragged.
#pragma once

#include "figure.h"
#include "mapsandview.h"
#include "mapgeometry.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPolygonF>

#include <functional>
#include <optional>

class QMouseEvent;
class QPainter;
class QWidget;

// Where the picture lies in the widget: the top-left corner of pixel (0, 0), and the side of one
// pixel on screen.
struct PictureFrame {
    QPointF origin;
    double scale = 1;
};

class MapHandles : public QObject {
    Q_OBJECT

public:
    MapHandles(QWidget* view, std::function<PictureFrame()> frame);

    static QColor MapColor(int map);
    // The maps and the view to show and drag; a drag under way keeps its own map.
    void SetFigure(const MapList& maps, const TViewWindow& view);
    const MapList& Maps() const { return maps_; }
    static constexpr double HandleRadius = 5;
    // Around the maps' names.
    static inline const QColor HaloColor{255, 255, 240};

    // The view rectangle, the parallelograms, the handles and the names.
    void Paint(QPainter& painter) const;
    // Ends a drag without dragEnded: after an error, the map stays where it was last sent.
    void CancelDrag();
    bool Dragging() const { return drag_.has_value(); }

    // World to widget and back, through the view in force; none while the view is flat.
    std::optional<QPointF> ToWidget(WorldPoint point) const;
    std::optional<WorldPoint> ToWorld(QPointF point) const;

signals:
    void dragStarted(int map);
    void mapDragged(int map, const TAffineMap& newMap);
    void dragEnded(int map);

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
    std::optional<TAffineMap> Dragged(const Drag& drag, QPointF point, Qt::KeyboardModifiers modifiers) const;
    std::optional<TAffineMap> Moved(const Drag& drag, WorldPoint world, bool snap) const;
    // The shortest decimals on the same pixel of the drawing as `point`.
    WorldPoint OnPixel(WorldPoint point) const;
    // The side of one screen pixel, in world units along x and along y.
    WorldPoint PixelSide() const;
    bool Press(QMouseEvent* event);
    bool Move(QMouseEvent* event);
    bool Release(QMouseEvent* event);

    QWidget* widget_;
    std::function<PictureFrame()> frame_;
    std::optional<Drag> drag_;
    MapList maps_;
    TViewWindow view_{0, 2, 0, 2};
};
