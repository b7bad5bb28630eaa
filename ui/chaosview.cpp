/*
 * Draws a figure through a background worker and turns view changes and mouse gestures into new
 * render jobs. A change of maps, colours, view or size ends in Restart, which builds a job from
 * the current state and keeps its generation in expected_. Receive accepts frames of that
 * generation only, and paintEvent shows the last one accepted, moved and scaled while it belongs
 * to another view. Steps that Back can undo call Remember before ShowView, because ShowView leaves
 * the history alone. ChaosNavigator stands outside as an event filter and works through the view's
 * public methods.
 */
#include "chaosview.h"

#include "messages.h"
#include "viewleaves.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// The views Back() can walk through.
constexpr std::size_t HistoryLimit = 200;
// SmallestPixel divides the fitted view's pixel by this, and the message in LimitReason spells out
// the same number, so the two must change together.
constexpr double NarrowestZoom = 1e13;

// hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
// thread.
int Cores() { return static_cast<int>(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, MaxChaosThreads)); }

}  // namespace

ChaosView::ChaosView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChaosView"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(64, 64);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&worker_, &ChaosWorker::frameReady, this, &ChaosView::Receive);
    // A failure of a job already replaced says nothing about the picture wanted now, so it is
    // dropped like a late frame.
    connect(&worker_, &ChaosWorker::failed, this, [this](std::uint64_t generation, const QString& reason) {
        if (generation == expected_) emit failed(TranslatedMessage(reason));
    });
}

ChaosView::~ChaosView() { worker_.Stop(); }

void ChaosView::SetFigure(const std::vector<TAffineMap>& maps, const std::vector<double>& weights) {
    // The four-iterator form compares the lengths too, so a figure with a map more or less counts
    // as different and nothing is read past the end.
    const bool same = weights == weights_ && std::equal(maps.begin(), maps.end(), maps_.begin(), maps_.end(), SameMap);
    if (same) return;
    maps_ = maps;
    weights_ = weights;
    Restart();
}

void ChaosView::SetColors(const ChaosColors& colors) {
    if (colors == colors_) return;
    colors_ = colors;
    Restart();
}

void ChaosView::SetHome(const TViewWindow& fitted) {
    fitted_ = fitted;
    // Once a view is set only the frame is stored: an edit of the maps leaves the picture where
    // the user put it, and Home uses the new frame later.
    if (viewSet_) return;
    ShowView(ViewShowing(fitted_, width(), height()));
    // Set after ShowView, which clears the flag whenever it changes the view.
    atHome_ = true;
}

double ChaosView::SmallestPixel() const {
    // The coarser limit wins. With a fitted pixel of 0.01 the zoom limit is 0.01 / 1e13 = 1e-15,
    // and the arithmetic takes over where it needs larger steps than that.
    return std::max(ViewShowing(fitted_, width(), height()).pixel / NarrowestZoom, chaos::SmallestPlaceablePixel(view_.cx, view_.cy));
}

QString ChaosView::LimitReason(const PlaneView& wanted) const {
    const double fitted = ViewShowing(fitted_, width(), height()).pixel / NarrowestZoom;
    const double placeable = chaos::SmallestPlaceablePixel(wanted.cx, wanted.cy);
    // The arithmetic is named only where it is the stricter limit. Where the zoom limit is
    // stricter, a pixel below the placeable one is also below the fitted one, so the next test
    // catches it.
    if (wanted.pixel < placeable && placeable >= fitted)
        return tr("ingrandimento massimo: pi\u00F9 a fondo i numeri a doppia precisione non distinguono pi\u00F9 un pixel dall'altro");
    if (wanted.pixel < fitted) return tr("ingrandimento massimo: 10\u00B9\u00B3 volte la figura intera");
    return {};
}

double ChaosView::Depth() const { return ViewShowing(fitted_, width(), height()).pixel / view_.pixel; }

void ChaosView::ShowView(const PlaneView& view) {
    PlaneView allowed = view;
    allowed.pixel = std::max(view.pixel, SmallestPixel());
    // Judged on the view asked for, since the clamped one no longer shows that a limit was passed,
    // and before the early return, so that a refused zoom still updates it.
    zoomLimit_ = LimitReason(view);
    if (allowed == view_ && viewSet_) return;
    view_ = allowed;
    viewSet_ = true;
    atHome_ = false;
    Restart();
    emit viewChanged(view_);
}

void ChaosView::Remember() {
    // A new step cuts off the views ahead. Back and Forward move views between the two lists
    // themselves and do not come through here.
    ahead_.clear();
    if (!history_.empty() && history_.back() == view_) return;
    history_.push_back(view_);
    if (history_.size() > HistoryLimit) history_.erase(history_.begin());
}

bool ChaosView::Back() {
    // A click that moved nothing left the view shown on the list.
    while (!history_.empty() && history_.back() == view_) history_.pop_back();
    if (history_.empty()) return false;
    // With A and B remembered and C shown, Back shows B and puts C ahead; Forward then puts B back
    // on the history and shows C.
    const PlaneView previous = history_.back();
    history_.pop_back();
    ahead_.push_back(view_);
    ShowView(previous);
    return true;
}

bool ChaosView::Forward() {
    while (!ahead_.empty() && ahead_.back() == view_) ahead_.pop_back();
    if (ahead_.empty()) return false;
    const PlaneView next = ahead_.back();
    ahead_.pop_back();
    // Pushed directly, because Remember would clear the views still ahead.
    history_.push_back(view_);
    ShowView(next);
    return true;
}

void ChaosView::Home() {
    Remember();
    ShowView(ViewShowing(fitted_, width(), height()));
    atHome_ = true;
}

void ChaosView::ZoomAbout(QPointF pixel, double factor) {
    Remember();
    // The request before any limit, kept for LimitReason. A factor above 1 narrows the pixel: 0.01
    // zoomed by 1.25 becomes 0.008.
    const PlaneView wanted{view_.cx, view_.cy, view_.pixel / factor};
    ShowView(ZoomedAbout(view_, width(), height(), pixel.x(), pixel.y(), factor, SmallestPixel()));
    // Held at the narrowest: the status says why.
    if (zoomLimit_.isEmpty()) zoomLimit_ = LimitReason(wanted);
}

// Pixels count from 0 to width - 1, so the centre of a view 101 wide is 50.
void ChaosView::Zoom(double factor) { ZoomAbout({(width() - 1) / 2.0, (height() - 1) / 2.0}, factor); }

void ChaosView::Pan(double dx, double dy) {
    Remember();
    ShowView(Panned(view_, dx, dy));
}

// In a view 101 wide, a click at 80 gives 50 - 80 = -30: the picture slides 30 pixels left and the
// point lands in the centre.
void ChaosView::CentreOn(QPointF pixel) { Pan((width() - 1) / 2.0 - pixel.x(), (height() - 1) / 2.0 - pixel.y()); }

void ChaosView::ZoomTo(const QRect& pixels) {
    const QRect box = pixels.normalized();
    // A Shift click without a real drag ends here, with view and history untouched.
    if (box.width() < 2 || box.height() < 2) return;
    const WorldPoint corner = PointAt(view_, width(), height(), box.left(), box.top());
    const WorldPoint other = PointAt(view_, width(), height(), box.right(), box.bottom());
    Remember();
    // Rows grow downwards and y upwards, so the lower edge of the box gives the smaller y.
    ShowView(ViewShowing({corner.x, other.x, other.y, corner.y}, width(), height()));
}

void ChaosView::SetBand(const QRect& band) {
    band_ = band;
    update();
}

ChaosJob ChaosView::JobFor(QSize size) const {
    ChaosJob job;
    job.maps = maps_;
    job.weights = weights_;
    job.width = size.width();
    job.height = size.height();
    // The same bounds: the first and last columns where the view has them.
    job.view = view_;
    // Steps between pixels are matched, not pixels. A view 101 wide has 100 steps; drawn 201 wide
    // it has 200, each half as long. The max keeps a side of one pixel from dividing by zero.
    job.view.pixel = view_.pixel * std::max(width() - 1, 1) / std::max(size.width() - 1, 1);
    job.color = colors_.mode;
    job.blackBackground = colors_.blackBackground;
    job.tone = colors_.tone;
    if (colors_.gradient)
        job.palette = *colors_.gradient;
    else if (const Palette* palette = FindPalette(colors_.palette))
        job.palette = *palette;
    // Tints go along only with one for each map; a list left from another count would not fit.
    if (colors_.tints.size() == maps_.size()) job.tints = colors_.tints;
    job.supersample = colors_.supersample;
    job.threads = Cores();
    return job;
}

void ChaosView::Stop() {
    worker_.Stop();
    expected_ = 0;
}

void ChaosView::Restart() {
    // Nothing is drawn while hidden. showEvent comes back here, so changes made meanwhile are
    // picked up then.
    if (!isVisible() || maps_.empty() || !viewSet_ || width() < 1 || height() < 1) return;
    expected_ = worker_.Render(JobFor(size()));
    update();
}

void ChaosView::Receive(const ChaosFrame& frame) {
    // A picture of a job already replaced is dropped.
    if (frame.generation != expected_) return;
    frame_ = frame;
    update();
    emit frameShown(frame_);
}

void ChaosView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), colors_.blackBackground ? Qt::black : Qt::white);
    if (frame_.image.size() == size() && frame_.view == view_) {
        painter.drawImage(QPoint(0, 0), frame_.image);
    } else if (!frame_.image.isNull()) {
        // The last picture where its view lies in this one, until the new view's picture comes.
        const PlaneView& drawn = frame_.view;
        const WorldPoint corner = PointAt(drawn, frame_.image.width(), frame_.image.height(), 0, 0);
        // After zooming in twofold the old pixel is twice the new one, so the old picture is
        // stretched by 2.
        const double scale = drawn.pixel / view_.pixel;
        const double left = (corner.x - view_.cx) / view_.pixel + (width() - 1) / 2.0;
        const double top = (view_.cy - corner.y) / view_.pixel + (height() - 1) / 2.0;
        const QRectF target(left, top, frame_.image.width() * scale, frame_.image.height() * scale);
        // Far beyond the window (a deep zoom) it is not drawn at all.
        if (std::isfinite(target.width()) && target.width() < 1e6 && std::abs(left) < 1e6 && std::abs(top) < 1e6)
            painter.drawImage(target, frame_.image);
    }
    if (!band_.isEmpty()) {
        painter.setPen(QPen(colors_.blackBackground ? Qt::white : Qt::black, 1, Qt::DashLine));
        painter.drawRect(band_.normalized());
    }
}

void ChaosView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The whole figure stays whole; any other view keeps its centre and scale.
    if (atHome_) {
        ShowView(ViewShowing(fitted_, width(), height()));
        atHome_ = true;
    }
    // Needed for a view that keeps its centre and scale: ShowView is not called for it, yet the
    // job's size has changed.
    Restart();
}

void ChaosView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Restart();
}

void ChaosView::hideEvent(QHideEvent* event) {
    Stop();
    QWidget::hideEvent(event);
}

ChaosNavigator::ChaosNavigator(ChaosView* view, Qt::MouseButton panButton, bool spacePans)
    : QObject(view), view_(view), button_(panButton), spacePans_(spacePans) {
    view->installEventFilter(this);
}

bool ChaosNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseMove: return Drag(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonDblClick: {
        const auto& click = static_cast<QMouseEvent&>(*event);
        if (click.button() != button_) return false;
        view_->CentreOn(click.position());
        return true;
    }
    case QEvent::Wheel: return Wheel(static_cast<QWheelEvent&>(*event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return spacePans_ && Space(event->type(), static_cast<QKeyEvent&>(*event));
    // The release of Space may go to another widget once the focus is lost, so the hand is dropped
    // here.
    case QEvent::FocusOut: HoldSpace(false); return false;
    default: return false;
    }
}

bool ChaosNavigator::Press(const QMouseEvent& event) {
    const bool spaceDrag = spaceHeld_ && event.button() == Qt::LeftButton;
    if (event.button() != button_ && !spaceDrag) return false;
    // With Space this can be the left button instead of button_, and only the release of the
    // button that began the gesture ends it.
    held_ = event.button();
    from_ = last_ = event.position();
    gesture_ = (event.modifiers() & Qt::ShiftModifier) != 0 ? Gesture::Band : Gesture::Pan;
    remembered_ = false;
    return true;
}

bool ChaosNavigator::Drag(const QMouseEvent& event) {
    // Space held: the hand stays, whatever lies under the mouse.
    if (gesture_ == Gesture::None) return spaceHeld_;
    if (gesture_ == Gesture::Band) {
        view_->SetBand(QRectF(from_, event.position()).toRect());
    } else {
        const QPointF step = event.position() - last_;
        if (step.isNull()) return true;
        // A drag is one step back, however long; a click that moves nothing keeps the views ahead.
        if (!remembered_) view_->Remember();
        remembered_ = true;
        view_->ShowView(Panned(view_->View(), step.x(), step.y()));
    }
    last_ = event.position();
    return true;
}

bool ChaosNavigator::Release(const QMouseEvent& event) {
    if (gesture_ == Gesture::None || event.button() != held_) return false;
    if (gesture_ == Gesture::Band) {
        view_->SetBand({});
        view_->ZoomTo(QRectF(from_, event.position()).toRect());
    }
    gesture_ = Gesture::None;
    return true;
}

bool ChaosNavigator::Wheel(const QWheelEvent& event) {
    // A notch is 120; finer wheels add up to one.
    wheelAngle_ += event.angleDelta().y();
    // Division truncates towards zero, so the rest keeps its sign: -150 gives one notch back and
    // leaves -30 for the next event.
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    if (notches != 0) view_->ZoomAbout(event.position(), std::pow(ZoomStep, notches));
    return true;
}

bool ChaosNavigator::Space(QEvent::Type type, const QKeyEvent& event) {
    if (event.key() != Qt::Key_Space) return false;
    // A held key repeats its presses; the repeats are swallowed but change nothing.
    if (!event.isAutoRepeat()) HoldSpace(type == QEvent::KeyPress);
    return true;
}

void ChaosNavigator::HoldSpace(bool held) {
    if (held == spaceHeld_) return;
    spaceHeld_ = held;
    if (held)
        view_->setCursor(Qt::OpenHandCursor);
    else
        view_->unsetCursor();
}
