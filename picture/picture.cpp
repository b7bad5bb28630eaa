/*
 * Draws into one QImage by two routes: shapes, text and the initial square go through `canvas_`,
 * while the cells of a grid or set are stored straight into pixel memory. Figure rows count
 * upwards and image rows downwards, so row j is measured back from the bottom. The plotting
 * methods do not clear what is there, so ClearImage has to come before them. Saving encodes the
 * whole BMP in memory before SaveFileFrom is called.
 */
#include "picture.h"

#include "savefile.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <stdexcept>

namespace {
constexpr TColor White = 0xFFFFFF, Grey = 0x808080, Black = 0x000000;
}  // namespace

// The window's picture is 501 x 501 and its grid extent 500, as GridWidth and GridHeight are.
Picture::Picture(int extent) : extent_(extent), image_(extent + 1, extent + 1, QImage::Format_RGB32), canvas_(image_) {
    // A QImage made from a size alone holds uninitialised pixels until it is filled.
    image_.fill(ToRgb(White));
}

void Picture::StartupFill() {
    canvas_.PenColor = White;
    canvas_.Rectangle(0, 0, extent_, extent_);
}

void Picture::ClearImage(bool gridOverlay) {
    canvas_.PenColor = White;
    canvas_.BrushColor = White;
    canvas_.Rectangle(0, 0, extent_ + 1, extent_ + 1);
    if (!gridOverlay) return;
    canvas_.PenColor = Grey;
    // Whole pixels: extent 500 gives a step of 50, and k = 10 falls on the last column and row.
    const int s = extent_ / 10;
    for (int k = 0; k <= 11; ++k) {
        canvas_.MoveTo(k * s, 0);
        canvas_.LineTo(k * s, extent_);
        canvas_.MoveTo(0, k * s);
        canvas_.LineTo(extent_, k * s);
    }
    canvas_.BrushColor = Grey;
    const int c = extent_ / 2;
    canvas_.Ellipse(c - 3, c - 3, c + 3, c + 3);
}

void Picture::PlotGrid(const TPointGrid& grid) {
    const QRgb color = ToRgb(PointColor);
    // bits() detaches an image that is shared, so it is called once, before the loops.
    uchar* bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    const int w = std::min(GridWidth, extent_), h = std::min(GridHeight, extent_);
    for (int i = 0; i <= w; ++i)
        for (int j = 0; j <= h; ++j)
            if (grid[i][j] == 1) reinterpret_cast<QRgb*>(bits + (GridHeight - j) * stride)[i] = color;
}

void Picture::PlotSet(const SizedSet& set) {
    const QRgb color = ToRgb(PointColor);
    // The smaller extent bounds both indices, so neither the set's cells nor the picture's rows
    // are overrun.
    const int n = std::min(set.Extent(), extent_);
    for (int i = 0; i <= n; ++i) {
        // Cells lie column by column: column i starts i strides in, and j walks along it.
        const std::uint8_t* column = set.Cells() + i * set.Stride();
        for (int j = 0; j <= n; ++j)
            if (column[j] == 1) reinterpret_cast<QRgb*>(image_.scanLine(extent_ - j))[i] = color;
    }
}

void Picture::PlotInitialSquare() {
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j)
            canvas_.SetPixel(InitialSquareCell(extent_, i), extent_ - InitialSquareCell(extent_, j), PointColor);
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

void Picture::Save(const QString& fileName, SaveTarget kind) const {
    Save(QFile::encodeName(fileName).toStdString(), kind);
}

void Picture::Save(const std::string& path, SaveTarget kind) const {
    const QByteArray bytes = Bmp();
    // A failed encoding ends here, before the target is touched.
    if (bytes.isEmpty()) throw std::runtime_error("Stream write error: " + path);
    // A view into `bytes`, which has to outlive the call that runs the lambda.
    const std::string_view file(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    SaveFileFrom(path, [file](const ByteSink& put) { return put(file); }, kind);
}
