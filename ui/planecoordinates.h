// The plane's x and y under the mouse on a ChaosView, written into a label of the window's status
// line with as many decimals as the view's pixel needs to tell neighbours apart.
#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

class ChaosView;
class QLabel;

class PlaneCoordinates : public QObject {
    Q_OBJECT

public:
    PlaneCoordinates(ChaosView* view, QLabel* label);

    // "x = 0,125  y = -1,5" for the point shown at `pixel` (the widget's coordinates).
    static QString TextAt(const ChaosView* view, QPointF pixel);
    // Decimals that tell apart two points a pixel of this width apart: 0 for pixels of 1 and more.
    static int DecimalsFor(double pixel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChaosView* view_;
    QLabel* label_;
    QPointF last_;
    bool inside_ = false;
};
