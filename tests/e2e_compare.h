// The picture region of a screenshot against the expected picture, for the end-to-end checkers.
#pragma once

#include <QImage>

#include <cstdio>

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
