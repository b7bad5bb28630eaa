// Start-up and shutdown: the command line, the display check, the main window with its dialogs,
// the makers of the editor and the detailed view, the file named on the command line, the message
// loop.
#include "Principale2.h"
#include "chaosrender.h"
#include "coefficienti.h"
#include "detailview.h"
#include "display.h"
#include "editor.h"
#include "formlook.h"
#include "info.h"
#include "language.h"

#include <QApplication>
#include <QTimer>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // Answered before any display is needed; other options are ignored, the first other word is a file.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("tavrel " TAVREL_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts(Translated("tavrel",
                                 "Uso: tavrel [--help | --version] [FILE]: apre la finestra che disegna il frattale di "
                                 "trasformazioni affini del piano (da 1 a 100), e vi apre FILE (.ifs o .png con le "
                                 "trasformazioni)")
                          .toUtf8()
                          .constData());
            return 0;
        }
    }
    // The desktop entry's name, so that desktops match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Tavrel"));
    if (!DisplayAvailable()) {
        std::fprintf(stderr, "tavrel: %s\n",
                     Translated("tavrel", "nessuno schermo disponibile (X o Wayland): impossibile aprire la finestra")
                         .toUtf8()
                         .constData());
        return 1;
    }
    // The start script asks this way, by the same rule, and opens no window.
    if (argc == 2 && std::strcmp(argv[1], "--check-display") == 0) return 0;
    KeepRenderMemory();  // the detailed view renders at every change
    QApplication app(argc, argv);
    // No display name: on X11 Qt would append it to every window's title.
    QApplication::setWindowIcon(ProgramIcon());

    // The standard dialogs speak the user's language.
    QTranslator qtbase;
    if (qtbase.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtbase);
    InstallTranslation();

    TForm1 Form1;
    TOKBottomDlg OKBottomDlg([&Form1] { Form1.ResetFigure(); }, &Form1);
    TOKinfo OKinfo(&Form1);
    Form1.SetDialogs(&OKBottomDlg, &OKinfo);
    OKBottomDlg.Follow(Form1.Session);
    Form1.SetEditorMaker([&Form1] { return new TEditor(Form1.Session, &Form1); });
    Form1.SetDetailMaker([&Form1] { return new TDetailView(Form1.Session, &Form1); });
    Form1.show();
    // Qt has taken its own options (-platform and the like) out of the arguments by now.
    QString file;
    for (const QString& argument : QApplication::arguments().mid(1))
        if (!argument.startsWith(QLatin1Char('-'))) {
            file = argument;
            break;
        }
    // Once the window shows: an error's box stands over the start-up figure.
    QTimer opening;
    opening.setSingleShot(true);
    QObject::connect(&opening, &QTimer::timeout, &Form1, [&Form1, &file] { Form1.OpenFile(file); });
    if (!file.isEmpty()) opening.start(0);
    return QApplication::exec();
}
