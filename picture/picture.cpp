#include "picture.h"

#include "savefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr TColor White = 0xFFFFFF, Grey = 0x808080, Black = 0x000000;
constexpr int PictureSize = 501;
}  // namespace

Picture::Picture() : image_(PictureSize, PictureSize, QImage::Format_RGB32), canvas_(image_) {
    image_.fill(ToRgb(White));
}

void Picture::StartupFill() {
    canvas_.PenColor = White;
    canvas_.Rectangle(0, 0, GridWidth, GridHeight);
}

void Picture::ClearImage(bool gridOverlay) {
    canvas_.PenColor = White;
    canvas_.BrushColor = White;
    canvas_.Rectangle(0, 0, GridWidth + 1, GridHeight + 1);
    if (!gridOverlay) return;
    canvas_.PenColor = Grey;
    const int s = GridWidth / 10, t = GridHeight / 10;
    for (int k = 0; k <= 11; ++k) {
        canvas_.MoveTo(k * s, 0);
        canvas_.LineTo(k * s, GridHeight);
        canvas_.MoveTo(0, k * t);
        canvas_.LineTo(GridWidth, k * t);
    }
    canvas_.BrushColor = Grey;
    const int cx = GridWidth / 2, cy = GridHeight / 2;
    canvas_.Ellipse(cx - 3, cy - 3, cx + 3, cy + 3);
}

void Picture::PlotGrid(const TPointGrid& grid) {
    const QRgb color = ToRgb(PointColor);
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const int w = std::min(GridWidth, PictureSize - 1), h = std::min(GridHeight, PictureSize - 1);
    for (int i = 0; i <= w; ++i)
        for (int j = 0; j <= h; ++j)
            if (grid[i][j] == 1) reinterpret_cast<QRgb*>(bits + (GridHeight - j) * stride)[i] = color;
}

void Picture::PlotInitialSquare() {
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) canvas_.SetPixel(200 + 5 * i, 300 - 5 * j, PointColor);
}

std::pair<std::string, std::string> ViewCaption(const TViewWindow& view, char separator) {
    return {"[x1,x2]=[" + FormatBound(view.x1, separator) + "," + FormatBound(view.x2, separator) + "]",
            "[y1,y2]=[" + FormatBound(view.y1, separator) + "," + FormatBound(view.y2, separator) + "]"};
}

void Picture::DrawViewCaption() {
    canvas_.PenColor = Black;
    canvas_.BrushColor = White;
    const auto [x, y] = ViewCaption(View);
    canvas_.TextOut(1, 1, QString::fromStdString(x));
    canvas_.TextOut(1, 20, QString::fromStdString(y));
}

QByteArray Picture::Bmp() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (!writer.write(image_)) return {};
    return bytes;
}

void Picture::Save(const QString& fileName) const { Save(QFile::encodeName(fileName).toStdString()); }

void Picture::Save(const std::string& path) const {
    const QByteArray bytes = Bmp();
    if (bytes.isEmpty()) throw std::runtime_error("Stream write error: " + path);
    SaveFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
