/*
 * Draws a caller's image unscaled: the widget keeps only a reference, so the image must outlive
 * it, and each paint copies just the exposed rectangle.
 */
#include "imageview.h"

#include <QPaintEvent>
#include <QPainter>

ImageView::ImageView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(image.size());
}

void ImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, image_, area);
}
