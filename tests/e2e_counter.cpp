// Checks the step counter on a screenshot: its red ink is the whole text, right of the picture and
// inside the window's client area, in the largest bold font up to 19 pixels that fits the column.
// Usage: e2e_counter SCREENSHOT LEFT TOP TEXT
#include "e2e_compare.h"
#include "pixelfont.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int ColumnLeft = 504, ClientWidth = 557;

bool Red(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

// The box around the red ink in rows top..top+59 from column `from` to the image's right edge.
QRect RedInk(const QImage& image, int from, int top) {
    QRect box;
    for (int y = top; y < top + 60 && y < image.height(); ++y)
        for (int x = from; x < image.width(); ++x)
            if (Red(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: e2e_counter SCREENSHOT LEFT TOP TEXT\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const auto [shot, left, top] = LoadScreenshot(argv[1], argv[2], argv[3]);
    const QString text = QString::fromLocal8Bit(argv[4]);
    if (shot.isNull()) return 1;

    QFont font = PixelFont(19, true);
    while (font.pixelSize() > 1 && QFontMetrics(font).horizontalAdvance(text) > ClientWidth - ColumnLeft)
        font.setPixelSize(font.pixelSize() - 1);
    QImage reference(200, 60, QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        QPainter painter(&reference);
        painter.setFont(font);
        painter.setPen(Qt::red);
        painter.drawText(10, 40, text);
    }
    const QRect expected = RedInk(reference, 0, 0);
    // Right of the picture, to the screen's edge: ink cut by the window's edge is missing here.
    const QRect seen = RedInk(shot, left + 501, top).translated(-left, -top);
    std::printf("counter ink %dx%d at %d,%d in the client area; \"%s\" at %d px is %dx%d\n", seen.width(),
                seen.height(), seen.x(), seen.y(), argv[4], font.pixelSize(), expected.width(), expected.height());
    const bool whole = std::abs(seen.width() - expected.width()) <= 1 && std::abs(seen.height() - expected.height()) <= 1;
    const bool inside = seen.left() >= ColumnLeft && seen.right() < ClientWidth && seen.top() >= 16;
    return whole && inside ? 0 : 1;
}
