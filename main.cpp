// Start-up and shutdown: the application, the main window, the two dialogs, the message loop.
#include "Principale2.h"
#include "coefficienti.h"
#include "info.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Qt aborts when it finds no display; say so plainly instead. A local X display is probed
// through its socket; any other display, or a platform chosen by the user, is trusted.
bool DisplayReachable() {
    if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform) return true;
    if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland && *wayland) return true;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    if (display[0] != ':') return true;
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(std::atoi(display + 1));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return reached;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before any display is needed; every other argument is ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("tavrel " TAVREL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("Uso: tavrel [--help | --version]: apre la finestra che disegna il frattale di tre trasformazioni affini");
            return 0;
        }
    }
    // The desktop entry's name, so that desktops match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tavrel"));
    if (!DisplayReachable()) {
        std::fprintf(stderr, "tavrel: nessuno schermo disponibile (X o Wayland): impossibile aprire la finestra\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tavrel - generatore di frattali"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/smiley32.xpm")));

    // The standard dialogs speak the user's language.
    QTranslator qtbase;
    if (qtbase.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);

    TForm1 Form1;
    TOKBottomDlg OKBottomDlg([&Form1] { Form1.ResetFigure(); }, &Form1);
    TOKinfo OKinfo(&Form1);
    Form1.SetDialogs(&OKBottomDlg, &OKinfo);
    Form1.show();
    return QApplication::exec();
}
