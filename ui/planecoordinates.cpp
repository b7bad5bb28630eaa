/*
 * Writes the plane position under the mouse into a label. An event filter on the view stores the
 * last mouse position and whether the mouse is inside; a mouse move or a change of view then turns
 * that position into text through the view's current plane, with decimals chosen from its pixel
 * width.
 */
#include "planecoordinates.h"

#include "chaosview.h"
#include "numbertext.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>

PlaneCoordinates::PlaneCoordinates(ChaosView* view, QLabel* label) : QObject(label), view_(view), label_(label) {
    // Without tracking, moves would arrive only while a button is held.
    view->setMouseTracking(true);
    view->installEventFilter(this);
    // A zoom under a resting mouse moves the plane under it.
    connect(view, &ChaosView::viewChanged, this, [this] {
        if (inside_) label_->setText(TextAt(view_, last_));
    });
}

int PlaneCoordinates::DecimalsFor(double pixel) {
    // A pixel of 0.003 gives 2.52, rounded up to 3 decimals. The 1e-9 keeps an exact power of ten,
    // such as 0.001, from gaining a decimal through rounding error in the logarithm.
    if (!(pixel > 0) || !std::isfinite(pixel)) return 0;
    // Beyond 17 decimals a double holds no more.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(pixel) - 1e-9)), 0, 17);
}

namespace {

QString Number(double value, int decimals) {
    // The largest double has 309 digits before the point; with sign, point, 17 decimals and
    // terminator it still fits.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    QString shown = QString::fromLatin1(text);
    // The decimal separator of the view fields.
    shown.replace(QLatin1Char('.'), QLatin1Char(DecimalSeparator()));
    // No "-0" beside a "0".
    if (shown.startsWith(QLatin1Char('-')) && shown.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char(DecimalSeparator())).isEmpty())
        shown.remove(0, 1);
    return shown;
}

}  // namespace

QString PlaneCoordinates::TextAt(const ChaosView* view, QPointF pixel) {
    const PlaneView& plane = view->View();
    const WorldPoint point = PointAt(plane, view->width(), view->height(), pixel.x(), pixel.y());
    const int decimals = DecimalsFor(plane.pixel);
    return QStringLiteral("x = %1  y = %2").arg(Number(point.x, decimals), Number(point.y, decimals));
}

bool PlaneCoordinates::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        inside_ = true;
        last_ = static_cast<QMouseEvent*>(event)->position();
        label_->setText(TextAt(view_, last_));
        break;
    case QEvent::Leave:
        inside_ = false;
        label_->clear();
        break;
    default: break;
    }
    // False lets the view handle the event itself as well.
    return false;
}
