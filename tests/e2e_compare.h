// Screenshots for the end-to-end checkers: reading one, and its picture region against the
// expected picture.
#pragma once

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

// A screenshot named on the command line and where the window's client area stands in it.
struct Screenshot {
    QImage image;  // RGB32; null when the file could not be read
    int left = 0, top = 0;
};

// FILE LEFT TOP as the checkers take them; says on stderr when the file cannot be read.
inline Screenshot LoadScreenshot(const char* file, const char* left, const char* top) {
    Screenshot shot{QImage(QString::fromLocal8Bit(file)).convertToFormat(QImage::Format_RGB32), std::atoi(left),
                    std::atoi(top)};
    if (shot.image.isNull()) std::fprintf(stderr, "cannot read %s\n", file);
    return shot;
}

struct PictureComparison {
    int blue = 0;   // point-coloured pixels seen
    int wrong = 0;  // pixels that differ from the expected picture
};

// The 501 x 501 picture seen at (left, top) of the screenshot; the first few differences are
// printed on stderr.
inline PictureComparison ComparePicture(const QImage& shot, int left, int top, const QImage& expected) {
    PictureComparison result;
    for (int y = 0; y <= 500; ++y)
        for (int x = 0; x <= 500; ++x) {
            const QRgb seen = shot.pixel(left + x, top + y) | 0xFF000000u;
            result.blue += seen == qRgb(0, 0, 255);
            if (seen == expected.pixel(x, y)) continue;
            if (result.wrong < 5) std::fprintf(stderr, "pixel %d,%d: %08x, expected %08x\n", x, y, seen, expected.pixel(x, y));
            ++result.wrong;
        }
    return result;
}
