// Compares the picture region of a screenshot with the picture after N presses of the arrow button,
// and looks for the red step counter beside it.
// Usage: e2e_check SCREENSHOT LEFT TOP STEPS [MAP COEFFICIENT VALUE]
// The optional part is one coefficient as typed in the dialog: map 1..3, coefficient a..f.
#include "commands.h"
#include "figure.h"
#include "numbertext.h"
#include "picture.h"
#include "typedmap.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5 && argc != 8) {
        std::fprintf(stderr, "usage: e2e_check SCREENSHOT LEFT TOP STEPS [MAP COEFFICIENT VALUE]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const int left = std::atoi(argv[2]), top = std::atoi(argv[3]), steps = std::atoi(argv[4]);
    if (shot.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    SetStartupValues();
    if (argc == 8) {
        StoreTyped(Maps[std::atoi(argv[5]) - 1], argv[6][0] - 'a', ParseNumber(argv[7], '.'));
    }
    Picture expected;
    expected.StartupFill();
    PlotNewSet = [&expected](const TPointGrid& grid) { expected.PlotGrid(grid); };
    for (int s = 0; s < steps; ++s) commands::StepClearingFirst(expected, false);

    int blue = 0, wrong = 0;
    for (int y = 0; y <= 500; ++y)
        for (int x = 0; x <= 500; ++x) {
            const QRgb seen = shot.pixel(left + x, top + y) | 0xFF000000u;
            blue += seen == qRgb(0, 0, 255);
            if (seen != expected.Image().pixel(x, y)) {
                if (wrong < 5) std::fprintf(stderr, "pixel %d,%d: %08x, expected %08x\n", x, y, seen, expected.Image().pixel(x, y));
                ++wrong;
            }
        }
    // The step counter, red, right of the picture at (520, 16).
    int red = 0;
    for (int y = 16; y < 40; ++y)
        for (int x = 520; x < 556; ++x) red += (shot.pixel(left + x, top + y) | 0xFF000000u) == qRgb(255, 0, 0);
    std::printf("%d blue pixels, %d differ from step %d; %d red pixels in the counter\n", blue, wrong, steps, red);
    return wrong == 0 && red >= 10 ? 0 : 1;
}
