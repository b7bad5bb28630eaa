// A drawing surface over a QImage with the pixel rules the picture relies on:
// rectangles cover X1..X2-1, lines leave out their end point, text has an opaque background.
#pragma once

#include "figure.h"

#include <QImage>
#include <QString>

QRgb ToRgb(TColor color);
TColor FromRgb(QRgb rgb);

class Canvas {
public:
    explicit Canvas(QImage& image) : image_(image) {}

    TColor PenColor = 0x000000;    // outlines and lines, one pixel wide
    TColor BrushColor = 0xFFFFFF;  // interiors and the background behind text

    // Outline in the pen colour, interior in the brush colour, pixels X1..X2-1, Y1..Y2-1.
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    // From the current position to (x, y), the end point itself not drawn.
    void LineTo(int x, int y);
    // The ellipse inscribed in the box X1..X2-1, Y1..Y2-1.
    void Ellipse(int x1, int y1, int x2, int y2);
    void SetPixel(int x, int y, TColor color);
    // Black text in the default sans-serif at 11 pixels, not antialiased, top-left at (x, y).
    void TextOut(int x, int y, const QString& text);

private:
    void Put(int x, int y, QRgb rgb);

    QImage& image_;
    int penX_ = 0, penY_ = 0;
};
