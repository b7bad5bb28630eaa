// The figure drawn live by the random algorithm at a view of its own, in any size: a widget that
// takes the maps, their weights, the colours and the view, and shows the picture as it refines.
// The mouse is a separate piece (ChaosNavigator), so that a window can choose its own gestures.
#pragma once

#include "chaosworker.h"
#include "planeview.h"

#include <QEvent>
#include <QImage>
#include <QWidget>

#include <optional>
#include <vector>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// How the points are coloured.
struct ChaosColors {
    ColorMode mode = ColorMode::None;
    bool blackBackground = false;
    ToneSettings tone;
    std::string palette = DefaultPalette;
    std::optional<Palette> gradient;  // a gradient of no name (a blend), in place of `palette`
    std::vector<MapTint> tints;  // the maps' places in the palette; none: spread evenly
    int supersample = 1;

    bool operator==(const ChaosColors&) const = default;
};

class ChaosView : public QWidget {
    Q_OBJECT

public:
    explicit ChaosView(QWidget* parent = nullptr);
    ~ChaosView() override;
    ChaosView(const ChaosView&) = delete;
    ChaosView& operator=(const ChaosView&) = delete;

    // A new figure restarts the picture; the same one changes nothing.
    void SetFigure(const std::vector<TAffineMap>& maps, const std::vector<double>& weights);
    void SetColors(const ChaosColors& colors);
    const ChaosColors& Colors() const { return colors_; }

    // The view. Home is the view that frames `fitted`, kept for Home().
    void SetHome(const TViewWindow& fitted);
    const PlaneView& View() const { return view_; }
    TViewWindow Bounds() const { return BoundsOf(view_, width(), height()); }
    // Shows `view` (no narrower than the limit) without remembering the one before.
    void ShowView(const PlaneView& view);
    // Remembers the view shown, for Back().
    void Remember();
    // To the view remembered last; false when there is none.
    bool Back();
    // To the view Back() left; false when there is none (a new step forgets them).
    bool Forward();

    // The steps of the mouse and the keys, each remembered for Back().
    void Home();
    void ZoomAbout(QPointF pixel, double factor);
    void Zoom(double factor);  // about the centre
    void Pan(double dx, double dy);  // the picture slides right and down by so many pixels
    void CentreOn(QPointF pixel);
    void ZoomTo(const QRect& pixels);
    // The narrowest pixel allowed: the fitted view's made 10^13 times narrower, or the narrowest
    // the arithmetic can still place about the view's centre.
    double SmallestPixel() const;
    // The last zoom was held at SmallestPixel(): why, in Italian; empty when it was not.
    const QString& ZoomLimit() const { return zoomLimit_; }
    // The view's width against the fitted view's (1 at home, 10 zoomed in tenfold).
    double Depth() const;

    // A rectangle drawn over the picture (a zoom being chosen); empty for none.
    void SetBand(const QRect& band);

    // The job for a picture of `size` of what the view shows (the same bounds).
    ChaosJob JobFor(QSize size) const;
    // The worker lets go of its job at once; the picture stays as it is.
    void Stop();
    bool Rendering() const { return worker_.Busy(); }
    // The last picture received, and how far it got.
    const ChaosFrame& Frame() const { return frame_; }

signals:
    void frameShown(const ChaosFrame& frame);
    void viewChanged(const PlaneView& view);
    void failed(const QString& reason);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Restart();
    void Receive(const ChaosFrame& frame);
    // Why a view with `wanted`'s pixel cannot be shown; empty when it can.
    QString LimitReason(const PlaneView& wanted) const;

    ChaosWorker worker_;
    std::vector<TAffineMap> maps_;
    std::vector<double> weights_;
    ChaosColors colors_;
    TViewWindow fitted_{0, 2, 0, 2};
    PlaneView view_;
    bool viewSet_ = false;
    bool atHome_ = false;  // the fitted view, followed when the size changes
    std::vector<PlaneView> history_;
    std::vector<PlaneView> ahead_;
    ChaosFrame frame_;
    std::uint64_t expected_ = 0;
    QRect band_;
    QString zoomLimit_;
};

// The mouse on a ChaosView: the wheel zooms about the cursor, a drag with `panButton` pans, a
// Shift drag with it zooms to a rectangle, a double click centres. With `spacePans`, a left drag
// while Space is held pans too, for views whose left button does something else.
class ChaosNavigator : public QObject {
public:
    ChaosNavigator(ChaosView* view, Qt::MouseButton panButton, bool spacePans = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Press(const QMouseEvent& event);
    bool Drag(const QMouseEvent& event);
    bool Release(const QMouseEvent& event);
    bool Wheel(const QWheelEvent& event);
    bool Space(QEvent::Type type, const QKeyEvent& event);
    void HoldSpace(bool held);

    ChaosView* view_;
    Qt::MouseButton button_;
    Qt::MouseButton held_ = Qt::NoButton;  // the one that started the gesture
    bool spacePans_, spaceHeld_ = false;
    enum class Gesture { None, Pan, Band } gesture_ = Gesture::None;
    QPointF from_, last_;
    bool remembered_ = false;  // the drag's view kept for Back()
    int wheelAngle_ = 0;
};

// Each notch of the wheel, and + and -, zoom by this.
inline constexpr double ZoomStep = 1.25;
