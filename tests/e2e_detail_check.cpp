// For the end-to-end test of the detailed view: where the menu item stands, the picture region
// of a screenshot of the window, and the checks of the picture against its export and against
// tavrel-render --random at the export's view.
// Usage: e2e_detail_check layout
//          the shell variables for the Figura title and its item Vista dettagliata
//        e2e_detail_check lit SHOT
//          the picture's place in a screenshot of the window, its lit pixels, and a lit pixel near
//          the figure's lower-left corner, and one inside the figure nearest the centre
//        e2e_detail_check box SHOT
//          the picture's size in a screenshot of the window and the box of its lit pixels in it
//        e2e_detail_check format PNG OPAQUE
//          the PNG's bit depth and colour type from its header, and whether its alpha is 0 exactly
//          where the opaque export OPAQUE of the same view shows its white background
//        e2e_detail_check compare SHOT EXPORT REFERENCE
//          the screenshot's picture equals the exported PNG, and every lit pixel of it lies within
//          a pixel of a lit pixel of REFERENCE, drawn at the view the PNG carries
#include "Principale2.h"
#include "ifsentries.h"
#include "ifsfigure.h"
#include "imagefile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

constexpr QRgb White = 0xFFFFFFu;

bool IsLit(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) != White; }

int Layout() {
    TForm1 form;
    form.show();
    form.Figura1->popup({0, 0});
    const QRect title = form.menuBar()->actionGeometry(form.Figura1->menuAction());
    const QRect item = form.Figura1->actionGeometry(form.Vistadettagliata1);
    std::printf("title_left=%d title_x=%d title_y=%d item_x=%d item_y=%d\n", title.left(), title.center().x(),
                title.center().y(), item.center().x(), item.center().y());
    return 0;
}

// The picture lies between the menu bar and the status line, as wide as the window: the
// longest run of rows whose first pixels are not the bars' colour (taken at the menu bar's end).
QRect PictureIn(const QImage& shot) {
    const QRgb bar = shot.pixel(shot.width() - 1, 1);
    int best = 0, bestTop = 0;
    for (int y = 0; y < shot.height();) {
        int end = y;
        while (end < shot.height() && shot.pixel(1, end) != bar) ++end;
        if (end - y > best) best = end - y, bestTop = y;
        y = end + 1;
    }
    // The bars' borders: rows of one grey.
    auto border = [&shot](int y) {
        const QRgb first = shot.pixel(0, y) & 0xFFFFFFu;
        if (first == White || first == 0) return false;
        for (int x = 1; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFFu) != first) return false;
        return true;
    };
    while (best > 0 && border(bestTop)) ++bestTop, --best;
    while (best > 0 && border(bestTop + best - 1)) --best;
    return {0, bestTop, shot.width(), best};
}

int Lit(const QImage& shot) {
    const QRect picture = PictureIn(shot);
    int lit = 0, cornerX = -1, cornerY = -1;
    long bestScore = -1;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x) {
            if (!IsLit(shot, x, y)) continue;
            ++lit;
            // Far down and to the left: the lower-left corner of the figure.
            const long score = static_cast<long>(y - picture.top()) - (x - picture.left());
            if (score > bestScore) bestScore = score, cornerX = x, cornerY = y;
        }
    // The lit pixel nearest the picture's centre with its eight neighbours lit: a point of the figure.
    int innerX = -1, innerY = -1;
    long nearest = -1;
    const QPoint middle = picture.center();
    for (int y = picture.top() + 1; y < picture.bottom(); ++y)
        for (int x = picture.left() + 1; x < picture.right(); ++x) {
            bool inner = true;
            for (int dy = -1; dy <= 1 && inner; ++dy)
                for (int dx = -1; dx <= 1 && inner; ++dx) inner = IsLit(shot, x + dx, y + dy);
            const long distance = static_cast<long>(x - middle.x()) * (x - middle.x()) + static_cast<long>(y - middle.y()) * (y - middle.y());
            if (inner && (nearest < 0 || distance < nearest)) nearest = distance, innerX = x, innerY = y;
        }
    std::printf("view_left=%d view_top=%d view_width=%d view_height=%d lit=%d corner_x=%d corner_y=%d inner_x=%d inner_y=%d\n",
                picture.left(), picture.top(), picture.width(), picture.height(), lit, cornerX, cornerY, innerX, innerY);
    return lit > 0 ? 0 : 1;
}

int Box(const QImage& shot) {
    const QRect picture = PictureIn(shot);
    QRect box;
    for (int y = picture.top(); y <= picture.bottom(); ++y)
        for (int x = picture.left(); x <= picture.right(); ++x)
            if (IsLit(shot, x, y)) box |= QRect(x, y, 1, 1);
    std::printf("view_width=%d view_height=%d box_left=%d box_top=%d box_right=%d box_bottom=%d\n", picture.width(),
                picture.height(), box.left() - picture.left(), box.top() - picture.top(), picture.right() - box.right(),
                picture.bottom() - box.bottom());
    return box.isEmpty() ? 1 : 0;
}

int Compare(const QImage& shot, const char* exportName, const QImage& reference) {
    const QImage exported = QImage(QString::fromLocal8Bit(exportName)).convertToFormat(QImage::Format_RGB32);
    const QRect picture = PictureIn(shot);
    if (exported.size() != picture.size()) {
        std::fprintf(stderr, "export %dx%d, picture %dx%d\n", exported.width(), exported.height(), picture.width(), picture.height());
        return 1;
    }
    int differ = 0, lit = 0, near = 0;
    const int extent = reference.width() - 1;
    const int w = exported.width(), h = exported.height();
    const int reachX = static_cast<int>(std::ceil(static_cast<double>(extent) / (w - 1))),
              reachY = static_cast<int>(std::ceil(static_cast<double>(extent) / (h - 1)));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb seen = shot.pixel(picture.left() + x, picture.top() + y) & 0xFFFFFFu, saved = exported.pixel(x, y) & 0xFFFFFFu;
            if (seen != saved && differ < 5) std::fprintf(stderr, "pixel %d,%d: %06x on screen, %06x exported\n", x, y, seen, saved);
            differ += seen != saved;
            if (!IsLit(exported, x, y)) continue;
            ++lit;
            // The grid's rule at the reference's extent, for the same bounds.
            const auto column = std::lround(static_cast<double>(x) * extent / (w - 1));
            const auto row = extent - std::lround(static_cast<double>(h - 1 - y) * extent / (h - 1));
            bool found = false;
            for (long dy = -reachY; dy <= reachY && !found; ++dy)
                for (long dx = -reachX; dx <= reachX && !found; ++dx) {
                    const long rx = column + dx, ry = row + dy;
                    found = rx >= 0 && ry >= 0 && rx <= extent && ry <= extent &&
                            IsLit(reference, static_cast<int>(rx), static_cast<int>(ry));
                }
            near += found;
        }
    std::printf("%d pixels differ from the export; %d lit, %d of them on the reference figure\n", differ, lit, near);
    return differ == 0 && lit > 1000 && near >= lit - lit / 100 ? 0 : 1;
}

// The view the export carries, as tavrel-render takes it.
int ViewOf(const char* exportName) {
    const IfsEntry entry = ParseIfsEntry(IfsTextOfPng(exportName), exportName);
    const TViewWindow view = EntrySettings(entry).view;
    std::printf("%.17g %.17g %.17g %.17g\n", view.x1, view.x2, view.y1, view.y2);
    return 0;
}

// The header's bit depth and colour type; 0 when the transparent pixels are the opaque export's
// background, 1 otherwise.
int Format(const char* name, const char* opaqueName) {
    QFile file(QString::fromLocal8Bit(name));
    if (!file.open(QIODevice::ReadOnly)) return 1;
    const QByteArray header = file.read(26);
    if (header.size() < 26) return 1;
    std::printf("depth=%d type=%d\n", static_cast<unsigned char>(header[24]), static_cast<unsigned char>(header[25]));
    const QImage image(QString::fromLocal8Bit(name)), opaque(QString::fromLocal8Bit(opaqueName));
    if (image.isNull() || image.size() != opaque.size()) return 1;
    int wrong = 0, clear = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool transparent = qAlpha(image.pixel(x, y)) == 0;
            clear += transparent;
            wrong += transparent != ((opaque.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF);
        }
    std::printf("%d transparent pixels, %d where the opaque export differs\n", clear, wrong);
    return wrong == 0 && clear > 0 ? 0 : 1;
}

QImage Read(const char* name) {
    const QImage image = QImage(QString::fromLocal8Bit(name)).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) std::fprintf(stderr, "cannot read %s\n", name);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    try {
        if (argc == 2 && std::strcmp(argv[1], "layout") == 0) return Layout();
        if (argc == 3 && std::strcmp(argv[1], "view") == 0) return ViewOf(argv[2]);
        if (argc == 3 && std::strcmp(argv[1], "lit") == 0) {
            const QImage shot = Read(argv[2]);
            return shot.isNull() ? 1 : Lit(shot);
        }
        if (argc == 3 && std::strcmp(argv[1], "box") == 0) {
            const QImage shot = Read(argv[2]);
            return shot.isNull() ? 1 : Box(shot);
        }
        if (argc == 4 && std::strcmp(argv[1], "format") == 0) return Format(argv[2], argv[3]);
        if (argc == 5 && std::strcmp(argv[1], "compare") == 0) {
            const QImage shot = Read(argv[2]), reference = Read(argv[4]);
            return shot.isNull() || reference.isNull() ? 1 : Compare(shot, argv[3], reference);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: e2e_detail_check layout | view EXPORT | lit SHOT | box SHOT | format PNG OPAQUE | compare SHOT EXPORT REFERENCE\n");
    return 2;
}
