/*
 * Draws shapes straight into a QImage's scan lines, written as QRgb, so the image needs 32 bits a
 * pixel. Boxes leave out their right and bottom edges, and Put drops pixels that fall outside the
 * image. Text alone goes through QPainter. LineTo and TextOut move the pen position, where the
 * next line starts.
 */
#include "canvas.h"

#include "pixelfont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

QRgb ToRgb(TColor color) {
    // Red sits in the low byte: 0x0000FF gives qRgb(255, 0, 0).
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TColor FromRgb(QRgb rgb) {
    return TColor(qRed(rgb)) | TColor(qGreen(rgb)) << 8 | TColor(qBlue(rgb)) << 16;
}

void Canvas::Put(int x, int y, QRgb rgb) {
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return;
    reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
}

void Canvas::SetPixel(int x, int y, TColor color) { Put(x, y, ToRgb(color)); }


void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x1 == x2 || y1 == y2) return;
    const int left = std::max(x1, 0), right = std::min(x2, image_.width());
    const int top = std::max(y1, 0), bottom = std::min(y2, image_.height());
    const QRgb pen = ToRgb(PenColor), brush = ToRgb(BrushColor);
    for (int y = top; y < bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        // Edges are judged on the unclipped corners, so a side beyond the image is not redrawn at
        // its border: with x1 = -5 no left outline shows.
        const bool edgeRow = y == y1 || y == y2 - 1;
        if (edgeRow) {
            std::fill(line + left, line + right, pen);
        } else {
            std::fill(line + left, line + right, brush);
            if (x1 >= 0 && x1 < image_.width()) line[x1] = pen;
            if (x2 - 1 >= 0 && x2 - 1 < image_.width()) line[x2 - 1] = pen;
        }
    }
}

void Canvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Canvas::LineTo(int x, int y) {
    // Bresenham from the current position; the last point is left out.
    int cx = penX_, cy = penY_;
    const int dx = std::abs(x - cx), sx = cx < x ? 1 : -1;
    const int dy = -std::abs(y - cy), sy = cy < y ? 1 : -1;
    // From (0, 0) to (3, 1), dx = 3, dy = -1 and err starts at 2; the pixels drawn are (0, 0), (1,
    // 0) and (2, 1).
    int err = dx + dy;
    const QRgb pen = ToRgb(PenColor);
    while (cx != x || cy != y) {
        Put(cx, cy, pen);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
    MoveTo(x, y);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    if (rx <= 0 || ry <= 0) return;
    auto inside = [&](int px, int py) {
        if (px < x1 || px >= x2 || py < y1 || py >= y2) return false;
        // Pixels are tested at their centres. In the box 0..4 pixel (0, 0) gives u = v = -0.75,
        // sum 1.125, outside; (1, 0) gives 0.625, inside.
        const double u = (px + 0.5 - cx) / rx, v = (py + 0.5 - cy) / ry;
        return u * u + v * v <= 1.0;
    };
    const QRgb pen = ToRgb(PenColor), brush = ToRgb(BrushColor);
    for (int py = y1; py < y2; ++py)
        for (int px = x1; px < x2; ++px) {
            if (!inside(px, py)) continue;
            // A pixel with one of its four neighbours outside belongs to the outline; the box test
            // in inside makes this hold at the box's borders too.
            const bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) ||
                              !inside(px, py + 1);
            Put(px, py, edge ? pen : brush);
        }
}

void Canvas::TextOut(int x, int y, const QString& text) {
    QFont font = PixelFont(11);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    QPainter painter(&image_);
    painter.setFont(font);
    painter.fillRect(x, y, metrics.horizontalAdvance(text), metrics.height(), QColor(ToRgb(BrushColor)));
    painter.setPen(QColor(Qt::black));
    // drawText takes the baseline, so the ascent is added to keep y as the top of the text.
    painter.drawText(x, y + metrics.ascent(), text);
    MoveTo(x + metrics.horizontalAdvance(text), y);
}
