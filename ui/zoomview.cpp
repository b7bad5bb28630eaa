#include "zoomview.h"

#include <QPainter>

#include <algorithm>

ZoomedImageView::ZoomedImageView(const QImage& image, int margin, QWidget* parent)
    : QWidget(parent), image_(image), margin_(margin) {
    setMinimumSize(image.size() + QSize(2 * margin, 2 * margin));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

int ZoomedImageView::Scale() const {
    return std::max(1, std::min((width() - 2 * margin_) / image_.width(), (height() - 2 * margin_) / image_.height()));
}

QPoint ZoomedImageView::Origin() const {
    const int scale = Scale();
    return {(width() - scale * image_.width()) / 2, (height() - scale * image_.height()) / 2};
}

void ZoomedImageView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    // Whole factors and no smoothing: every cell stays a crisp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(Origin(), image_.size() * Scale()), image_);
    if (overlay) overlay(painter);
}
