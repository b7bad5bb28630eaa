// Build-time helper: the window's XPM icons as PNG files for the icon theme.
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tavrel-xpm2png INPUT.xpm OUTPUT.png\n");
        return 2;
    }
    // XPM and PNG are built into Qt Gui: no application object, no platform needed.
    const QImage image(QString::fromLocal8Bit(argv[1]), "XPM");
    if (image.isNull()) {
        std::fprintf(stderr, "tavrel-xpm2png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "tavrel-xpm2png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
