// For the end-to-end test of the examples: where the menu items stand, and the picture check.
// Usage: e2e_example_check layout NAME
//          prints the shell variables for the Figura menu title, the Esempi item and the example's
//          item, each relative to the window or popup that holds it, as the window lays them out
//        e2e_example_check SCREENSHOT LEFT TOP NAME
//          compares the picture region of a screenshot with the example shown as the window shows it
//        e2e_example_check SCREENSHOT LEFT TOP --picture REFERENCE
//          compares it with a reference picture (tavrel-render's, 501 x 501)
#include "Principale2.h"
#include "commands.h"
#include "e2e_compare.h"
#include "examples.h"
#include "figure.h"
#include "picture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

int Layout(const char* name) {
    TForm1 form;
    form.show();
    form.Figura1->popup({0, 0});
    form.Esempi1->popup({0, 0});
    const QRect title = form.menuBar()->actionGeometry(form.Figura1->menuAction());
    const QRect esempi = form.Figura1->actionGeometry(form.Esempi1->menuAction());
    for (QAction* item : form.Esempi1->actions())
        if (item->objectName() == QLatin1String("Esempio_") + QLatin1String(name)) {
            const QRect rect = form.Esempi1->actionGeometry(item);
            const QRect first = form.Esempi1->actionGeometry(form.Esempi1->actions().first());
            std::printf("title_left=%d title_x=%d title_y=%d menu_width=%d esempi_x=%d esempi_y=%d esempi_top=%d "
                        "item_dy=%d\n",
                        title.left(), title.center().x(), title.center().y(), form.Figura1->width(),
                        esempi.center().x(), esempi.center().y(), esempi.top(), rect.center().y() - first.top());
            return 0;
        }
    std::fprintf(stderr, "no example '%s'\n", name);
    return 2;
}

int Check(const Screenshot& shot, const char* name) {
    const Example* example = FindExample(name);
    if (!example) std::fprintf(stderr, "no example '%s'\n", name);
    if (shot.image.isNull() || !example) return 1;
    SetStartupValues();
    const MapList maps = HeldMaps(*example);
    std::copy(maps.begin(), maps.end(), Maps);
    MapCount = static_cast<std::int32_t>(maps.size());
    Picture expected;
    expected.StartupFill();
    PlotNewSet = [&expected](const TPointGrid& grid) { expected.PlotGrid(grid); };
    const int steps = commands::ShowFigure(expected, false, [example] { View = example->view; });

    const auto [blue, wrong] = ComparePicture(shot.image, shot.left, shot.top, expected.Image());
    std::printf("%d blue pixels, %d differ from the example '%s' after %d steps\n", blue, wrong, name, steps);
    return wrong == 0 && blue > 1000 ? 0 : 1;
}

int CheckPicture(const Screenshot& shot, const char* reference) {
    const QImage expected = QImage(QString::fromLocal8Bit(reference)).convertToFormat(QImage::Format_RGB32);
    if (expected.size() != QSize(501, 501)) std::fprintf(stderr, "cannot read %s as a 501 x 501 picture\n", reference);
    if (shot.image.isNull() || expected.size() != QSize(501, 501)) return 1;
    const auto [blue, wrong] = ComparePicture(shot.image, shot.left, shot.top, expected);
    std::printf("%d blue pixels, %d differ from %s\n", blue, wrong, reference);
    return wrong == 0 && blue > 1000 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "layout") == 0) return Layout(argv[2]);
    if (argc == 5) return Check(LoadScreenshot(argv[1], argv[2], argv[3]), argv[4]);
    if (argc == 6 && std::strcmp(argv[4], "--picture") == 0)
        return CheckPicture(LoadScreenshot(argv[1], argv[2], argv[3]), argv[5]);
    std::fprintf(stderr, "usage: e2e_example_check layout NAME | SCREENSHOT LEFT TOP NAME | "
                         "SCREENSHOT LEFT TOP --picture REFERENCE\n");
    return 2;
}
