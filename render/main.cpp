// tavrel-render: the window's reset and steps without a window, the picture into a BMP file.
#include "commands.h"
#include "errortext.h"
#include "examples.h"
#include "figure.h"
#include "fitview.h"
#include "ifsentries.h"
#include "ifsfile.h"
#include "imagefile.h"
#include "options.h"
#include "picture.h"
#include "randomoptions.h"
#include "randomrender.h"
#include "savefile.h"
#include "sizedset.h"

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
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

// The Figura menu's fit and save: the fitted view printed as the window writes it to the fields
// (with a full stop), the maps and view written into an entry of the IFS file.
void FitAndSave(RenderOptions& options) {
    if (options.fit) {
        options.view = FittedView({Maps[0], Maps[1], Maps[2]});
        const auto texts = ViewTexts(options.view, '.');
        std::printf("vista: %s %s %s %s\n", texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str());
        if (std::fflush(stdout) != 0) throw std::runtime_error(std::string("standard output: ") + std::strerror(errno));
    }
    if (options.saveIfs.empty()) return;
    const std::string name = CheckedEntryName(options.ifsName.empty() ? "tavrel" : options.ifsName);
    std::error_code absent;
    const std::string old = std::filesystem::exists(options.saveIfs, absent) ? ReadIfsText(options.saveIfs) : std::string();
    const std::string entry = IfsEntryText(name, {Maps[0], Maps[1], Maps[2]}, options.view);
    SaveFile(options.saveIfs, WithIfsEntry(old, options.saveIfs, name, entry));
}

// The start-up state with the command line's maps and colour.
std::vector<TAffineMap> FigureMaps(const RenderOptions& options) {
    SetStartupValues();
    for (int k = 0; k < 3; ++k)
        if (options.maps[k]) Maps[k] = *options.maps[k];
    if (options.color) PointColor = *options.color;
    return {Maps[0], Maps[1], Maps[2]};
}

// The figure as an entry of an IFS file, for the PNG's text chunk.
std::string EntryText(const RenderOptions& options) {
    return IfsEntryText(CheckedEntryName(options.ifsName.empty() ? "tavrel" : options.ifsName), {Maps[0], Maps[1], Maps[2]},
                        options.view);
}

// The same commands as the window: opening, reset with the view typed in, then the steps, on a
// grid of the chosen extent (500, the window's, unless --size says otherwise). With --random, the
// random algorithm draws instead.
void Render(RenderOptions options, const RandomOptions& random) {
    FigureMaps(options);
    FitAndSave(options);
    if (random.points > 0) {
        RenderRandom(RandomInput(options, random, FigureMaps(options), PointColor), options.output, EntryText(options));
        return;
    }
    SizedSet set(options.size);
    Picture picture(options.size);
    picture.StartupFill();

    commands::Reset(set, picture, options.gridOverlay, [&] { View = options.view; });
    // Until the set stops changing, as the window shows a figure: the same cells two steps running.
    const std::size_t cells = static_cast<std::size_t>(set.Stride()) * static_cast<std::size_t>(set.Extent() + 1);
    std::vector<std::uint8_t> before;
    const int steps = options.untilStable && !options.stepsGiven ? commands::SettleSteps : options.steps;
    for (int step = 1; step <= steps; ++step) {
        if (options.untilStable) before.assign(set.Cells(), set.Cells() + cells);
        if (options.drawOver)
            commands::StepDrawingOver(set, picture);
        else
            commands::StepClearingFirst(set, picture, options.gridOverlay);
        PrintProgress(static_cast<int>(StepCount), set.Count());
        if (!options.everyStepPrefix.empty()) picture.Save(StepFileName(options.everyStepPrefix, step));
        if (options.untilStable && std::equal(before.begin(), before.end(), set.Cells())) break;
    }
    SaveImage(picture.Image(), options.output, EntryText(options));
}

}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(QtMessage);
    RenderOptions options;
    RandomOptions random;
    try {
        const SplitCommandLine split = TakeRandomOptions(std::vector<std::string>(argv + 1, argv + argc));
        random = split.random;
        options = ParseOptions(split.rest);
        if (options.help) {
            std::fputs((UsageText() + RandomUsageText()).c_str(), stdout);
            return 0;
        }
        if (options.listExamples) {
            for (const Example& example : Examples()) std::printf("%-20s %s\n", example.name, example.italian);
            return 0;
        }
        if (!options.ifsFile.empty()) {
            // The entry's own view, unless the command line gives one.
            const std::string text = IsPngName(options.ifsFile) ? IfsTextOfPng(options.ifsFile) : ReadIfsText(options.ifsFile);
            const IfsEntry entry = ParseIfsEntry(text, options.ifsFile, options.ifsName);
            for (int k = 0; k < 3; ++k) options.maps[k] = entry.maps[k];
            random.fileWeights.assign(entry.weights.begin(), entry.weights.end());
            if (entry.view && !options.viewGiven) options.view = *entry.view;
        }
        if (const Example* example = FindExample(options.example)) {
            const MapTriple maps = HeldMaps(*example);
            for (int k = 0; k < 3; ++k) options.maps[k] = maps[k];
            if (!options.viewGiven) options.view = example->view;
        }
        CheckRandomOptions(random, options);
        if (random.points > 0) {
            // Every value checked before anything is written; a fitted view is checked once made.
            RenderOptions checked = options;
            if (options.fit) checked.view = {0, 2, 0, 2};
            RandomInput(checked, random, FigureMaps(options), PointColor);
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
        Render(options, random);
    } catch (const std::exception& error) {
        PrintError(error.what());
        return 1;
    }
    return 0;
}
