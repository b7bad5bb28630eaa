/*
 * Paints an image centred in the widget, then lets the optional overlay draw on top. Scale and
 * Origin are worked out anew from the current widget and image sizes at each call, so painting and
 * any caller placing things over the image agree without stored state.
 */
#include "zoomview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ZoomedImageView::ZoomedImageView(const QImage& image, int margin, int smallest, QWidget* parent)
    : QWidget(parent), image_(image), margin_(margin) {
    setMinimumSize(smallest + 2 * margin, smallest + 2 * margin);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt no longer clears the background, so paintEvent has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void ZoomedImageView::SetImage(const QImage& image) {
    image_ = image;
    update();
}

QSize ZoomedImageView::sizeHint() const { return image_.size() + QSize(2 * margin_, 2 * margin_); }

double ZoomedImageView::Scale() const {
    const double fit = std::min(double(width() - 2 * margin_) / image_.width(), double(height() - 2 * margin_) / image_.height());
    // A 100 x 50 image in a 340 x 400 widget with margin 10 fits 3.2 times and is shown at 3. The
    // floor of 0.1 keeps the scale positive when the margins use up the widget.
    return fit >= 1 ? std::floor(fit) : std::max(fit, 0.1);
}

QPoint ZoomedImageView::Origin() const {
    const double scale = Scale();
    return {int(std::lround((width() - scale * image_.width()) / 2)), int(std::lround((height() - scale * image_.height()) / 2))};
}

void ZoomedImageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Whole factors and no smoothing: every cell stays a crisp square. Shrunk, the points are smoothed
    // so that none disappears between the screen's pixels.
    const double scale = Scale();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, scale < 1);
    const QSize shown(int(std::lround(scale * image_.width())), int(std::lround(scale * image_.height())));
    painter.drawImage(QRect(Origin(), shown), image_);
    if (overlay) overlay(painter);
}
