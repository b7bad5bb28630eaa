// Compares the picture region of a screenshot with the picture after N presses of the arrow button,
// and looks for the red step counter beside it.
// Usage: e2e_check SCREENSHOT LEFT TOP STEPS [MAP COEFFICIENT VALUE]...
// Each optional triple is one coefficient as typed in the dialog: map 1..3, coefficient a..f; a
// map beyond the count (4 after 3) adds maps, zero until given, up to it.
// STEPS "settled" is the figure as a change of maps shows it: reset, then steps until the set
// stops changing or 40.
#include "commands.h"
#include "e2e_compare.h"
#include "figure.h"
#include "numbertext.h"
#include "picture.h"
#include "typedmap.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 5) % 3 != 0) {
        std::fprintf(stderr, "usage: e2e_check SCREENSHOT LEFT TOP STEPS|settled [MAP COEFFICIENT VALUE]...\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const auto [shot, left, top] = LoadScreenshot(argv[1], argv[2], argv[3]);
    const bool settled = std::strcmp(argv[4], "settled") == 0;
    int steps = settled ? 0 : std::atoi(argv[4]);
    if (shot.isNull()) return 1;

    SetStartupValues();
    for (int arg = 5; arg + 2 < argc; arg += 3) {
        const int map = std::atoi(argv[arg]);
        if (map < 1 || map > MaxMapCount) return 2;
        for (; MapCount < map; ++MapCount) Maps[MapCount] = {};
        StoreTyped(Maps[map - 1], argv[arg + 1][0] - 'a', ParseNumber(argv[arg + 2], '.'));
    }
    Picture expected;
    expected.StartupFill();
    PlotNewSet = [&expected](const TPointGrid& grid) { expected.PlotGrid(grid); };
    if (settled) {
        const TViewWindow view = View;
        steps = commands::ShowFigure(expected, false, [&view] { View = view; });
    } else {
        for (int s = 0; s < steps; ++s) commands::StepClearingFirst(expected, false);
    }

    const auto [blue, wrong] = ComparePicture(shot, left, top, expected.Image());
    // The step counter, red, right of the picture at (520, 16).
    int red = 0;
    for (int y = 16; y < 40; ++y)
        for (int x = 520; x < 556; ++x) red += (shot.pixel(left + x, top + y) | 0xFF000000u) == qRgb(255, 0, 0);
    std::printf("%d blue pixels, %d differ from step %d; %d red pixels in the counter\n", blue, wrong, steps, red);
    return wrong == 0 && red >= 10 ? 0 : 1;
}
