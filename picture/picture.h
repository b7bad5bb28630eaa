// The picture of the figure and the drawing operations the commands compose: 501 x 501 in the
// window, (N + 1) x (N + 1) for a set of extent N, drawn by the same rules with N for 500.
#pragma once

#include "canvas.h"
#include "figure.h"
#include "numbertext.h"
#include "savefile.h"
#include "sizedset.h"

#include <QImage>
#include <QString>

#include <string>
#include <utility>

// The two caption lines for a view: "[x1,x2]=[0,2]" and "[y1,y2]=[0,2]". The comma between the
// numbers is always a comma, whatever the decimal separator.
std::pair<std::string, std::string> ViewCaption(const TViewWindow& view, char separator = DecimalSeparator());

class Picture {
public:
    // A picture for a grid of the given extent, all white.
    explicit Picture(int extent = 500);

    const QImage& Image() const { return image_; }
    Canvas& DrawingCanvas() { return canvas_; }

    // Start-up: the picture all white.
    void StartupFill();
    // White, then the grey grid (a line every tenth of the extent) and the centre disc (7 pixels
    // across at any extent) when the overlay is switched on.
    void ClearImage(bool gridOverlay);
    // Every cell holding 1 at pixel (i, GridHeight - j), in PointColor; other pixels untouched.
    void PlotGrid(const TPointGrid& grid);
    // Every cell of a sized set holding 1 at pixel (i, extent - j), in PointColor.
    void PlotSet(const SizedSet& set);
    // The initial lattice at its screen positions, in PointColor.
    void PlotInitialSquare();
    // The view bounds, two lines of text at the top left, the same size at any extent.
    void DrawViewCaption();
    // The whole picture as a BMP file, whatever the name's extension, written as SaveFile writes.
    // Throws "Cannot create file <name>" or "Stream write error: <name>", or SaveFile's Italian
    // message for a pipe or device when `kind` asks a regular file (the window's save).
    void Save(const QString& fileName, SaveTarget kind = SaveTarget::AnyFile) const;
    // The same, the name given as the system's bytes (a command line's argument).
    void Save(const std::string& path, SaveTarget kind = SaveTarget::AnyFile) const;
    // The BMP file's bytes; none if the encoder fails.
    QByteArray Bmp() const;

private:
    int extent_;
    QImage image_;
    Canvas canvas_;
};
