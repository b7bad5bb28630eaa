// tavrel-render: the window's reset and steps without a window, the picture into a BMP file.
#include "commands.h"
#include "errortext.h"
#include "figure.h"
#include "ifsfile.h"
#include "options.h"
#include "picture.h"

#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One line on stderr: what comes from files and arguments escaped, the full stop as the window adds it.
void PrintError(const char* message) {
    std::fprintf(stderr, "tavrel-render: %s\n", WithFullStop(Printable(message)).c_str());
}

// The progress lines are output too: a failure to write them is an error like any other.
void PrintProgress(int step, int points) {
    std::printf("passo %d: %d punti\n", step, points);
    if (std::fflush(stdout) != 0) throw std::runtime_error(std::string("standard output: ") + std::strerror(errno));
}

// Qt's notes about its own set-up (a missing XDG_RUNTIME_DIR, plugin lookups) are not ours to
// print; its real errors are, as the program's own lines.
void QtMessage(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    for (const QString& line : message.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        std::fprintf(stderr, "tavrel-render: %s\n", line.toLocal8Bit().constData());
}

std::string StepFileName(const std::string& prefix, int step) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", step);
    return prefix + "-" + number + ".bmp";
}

// The same commands as the window: opening, reset with the view typed in, then the steps, on a
// grid of the chosen extent (500, the window's, unless --size says otherwise).
void Render(const RenderOptions& options) {
    SetStartupValues();
    SizedSet set(options.size);
    Picture picture(options.size);
    picture.StartupFill();
    for (int k = 0; k < 3; ++k)
        if (options.maps[k]) Maps[k] = *options.maps[k];
    if (options.color) PointColor = *options.color;

    commands::Reset(set, picture, options.gridOverlay, [&] { View = options.view; });
    for (int step = 1; step <= options.steps; ++step) {
        if (options.drawOver)
            commands::StepDrawingOver(set, picture);
        else
            commands::StepClearingFirst(set, picture, options.gridOverlay);
        PrintProgress(static_cast<int>(StepCount), set.Count());
        if (!options.everyStepPrefix.empty()) picture.Save(StepFileName(options.everyStepPrefix, step));
    }
    picture.Save(options.output);
}

}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(QtMessage);
    RenderOptions options;
    try {
        options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(UsageText().c_str(), stdout);
            return 0;
        }
        if (!options.ifsFile.empty()) {
            const ThreeMaps maps = ReadIfsFile(options.ifsFile, options.ifsName);
            for (int k = 0; k < 3; ++k) options.maps[k] = maps[k];
        }
    } catch (const std::exception& error) {
        PrintError(error.what());
        return 2;
    }

    // No display needed; Qt's own options are not ours, so it sees none of the arguments.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);

    try {
        Render(options);
    } catch (const std::exception& error) {
        PrintError(error.what());
        return 1;
    }
    return 0;
}
