// tavrel-render: the window's reset and steps without a window, the picture into a BMP file.
#include "commands.h"
#include "errortext.h"
#include "examples.h"
#include "figure.h"
#include "fitview.h"
#include "ifsfigure.h"
#include "ifsfile.h"
#include "imagefile.h"
#include "language.h"
#include "messages.h"
#include "options.h"
#include "picture.h"
#include "randomoptions.h"
#include "randomrender.h"
#include "setrepeat.h"
#include "sizedset.h"

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One line on stderr: what comes from files and arguments escaped, the full stop as the window adds it.
void PrintError(const char* message) {
    const std::string shown = TranslatedMessage(QString::fromUtf8(message)).toStdString();
    std::fprintf(stderr, "tavrel-render: %s\n", WithFullStop(Printable(shown)).c_str());
}

// The lines printed are output too: a failure to write them is an error like any other.
void Flush() {
    if (std::fflush(stdout) != 0) throw std::runtime_error("uscita standard: " + SystemReason(errno));
}

void PrintProgress(int step, int points) {
    std::printf("%s\n", Translated("tavrel-render", "passo %1: %2 punti").arg(step).arg(points).toStdString().c_str());
    Flush();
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

// The Figura menu's fit: the fitted view printed as the window writes it to the fields (with a
// full stop).
void Fit(RenderOptions& options, std::span<const TAffineMap> maps) {
    if (!options.fit) return;
    options.view = FittedView(maps);
    const auto texts = ViewTexts(options.view, '.');
    std::printf("%s %s %s %s %s\n", Translated("tavrel-render", "vista:").toStdString().c_str(), texts[0].c_str(),
                texts[1].c_str(), texts[2].c_str(), texts[3].c_str());
    Flush();
}

// The maps and view written into an entry of the IFS file, once the picture is saved: a run that
// fails leaves the file as it was.
void SaveEntry(const RenderOptions& options, std::span<const TAffineMap> maps) {
    if (options.saveIfs.empty()) return;
    IfsEntrySave(options.saveIfs, options.ifsName.empty() ? "tavrel" : options.ifsName)
        .Write({{maps.begin(), maps.end()}, options.weights, options.view});
}

// The maps and view of the example or IFS entry named, as the window loads them; a view on the
// command line replaces theirs.
void LoadFigure(RenderOptions& options, const RandomOptions& random) {
    std::optional<MapsAndView> loaded;
    if (const Example* example = FindExample(options.example)) loaded = ExampleSettings(*example);
    if (!options.ifsFile.empty()) {
        const std::string text = IsPngName(options.ifsFile) ? IfsTextOfPng(options.ifsFile) : ReadIfsText(options.ifsFile);
        // As the window opens a file: its first entry that opens; the first one's fault when none does.
        const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, options.ifsFile);
        const std::vector<std::size_t> openable = OpenableEntries(entries);
        const IfsEntry entry = !options.ifsName.empty() || openable.empty()
                                   ? ParseIfsEntry(text, options.ifsFile, options.ifsName)
                                   : ParseIfsEntryAt(text, options.ifsFile, entries[openable.front()]);
        loaded = EntrySettings(entry, options.viewGiven ? std::optional(options.view) : std::nullopt);
    }
    if (!loaded) return;
    options.loaded = loaded->maps;
    options.weights = loaded->weights;
    if (!options.viewGiven) options.view = loaded->view;
    // A figure loaded settles, as the window shows it, unless the steps are given (or it is drawn
    // at random).
    if (!options.stepsGiven && random.points == 0) options.untilStable = true;
}

void Step(const RenderOptions& options, SizedSet& set, Picture& picture) {
    if (options.drawOver)
        commands::StepDrawingOver(set, picture);
    else
        commands::StepClearingFirst(set, picture, options.gridOverlay);
}

// The sets stay or go round a cycle from here on: the last step's set is this one or one of the
// next few, by the steps left, and drawing them again over the picture changes nothing. One line
// stands for the steps not taken.
void SkipRepeatedSteps(const RenderOptions& options, SizedSet& set, Picture& picture, int period, int known,
                       int steps) {
    for (int left = (steps - known) % period; left > 0; --left) Step(options, set, picture);
    StepCount = steps;
    const QString note =
        period == 1
            ? Translated("tavrel-render", "dal passo %1 l'insieme non cambia più").arg(known - period)
            : Translated("tavrel-render", "dal passo %1 l'insieme si ripete ogni %2 passi").arg(known - period).arg(period);
    std::printf("%s (%s)\n",
                Translated("tavrel-render", "passo %1: %2 punti").arg(steps).arg(set.Count()).toStdString().c_str(),
                note.toStdString().c_str());
    Flush();
}

// The command line's maps: those opened, else the start-up ones, with --t1..--t3 in place.
std::vector<TAffineMap> OptionMaps(const RenderOptions& options) {
    std::vector<TAffineMap> maps(StartupMaps.begin(), StartupMaps.end());
    if (!options.loaded.empty()) maps.assign(options.loaded.begin(), options.loaded.end());
    for (std::size_t k = 0; k < 3; ++k)
        if (k < maps.size() && options.maps[k]) maps[k] = *options.maps[k];
    return maps;
}

TColor OptionColor(const RenderOptions& options) { return options.color.value_or(StartupPointColor); }

// The window's start-up state with the command line's maps and colour, for the grid's commands.
void SetFigure(const RenderOptions& options) {
    SetStartupValues();
    const std::vector<TAffineMap> maps = OptionMaps(options);
    std::copy(maps.begin(), maps.end(), Maps);
    MapCount = static_cast<std::int32_t>(maps.size());
    PointColor = OptionColor(options);
}

// The figure as an entry of an IFS file, for the PNG's text chunk.
std::string EntryText(const RenderOptions& options, std::span<const TAffineMap> maps) {
    return IfsEntryText(CheckedEntryName(options.ifsName.empty() ? "tavrel" : options.ifsName), maps, options.view,
                        options.weights);
}

// The random algorithm's picture: its input from the options and the entry loaded alone.
void RenderAtRandom(RenderOptions options, const RandomOptions& random) {
    const std::vector<TAffineMap> maps = OptionMaps(options);
    Fit(options, maps);
    RenderRandom(RandomInput(options, random, maps, OptionColor(options)), options.output, EntryText(options, maps));
    SaveEntry(options, maps);
}

// The same commands as the window: opening, reset with the view typed in, then the steps, on a
// grid of the chosen extent (500, the window's, unless --size says otherwise). With --random, the
// random algorithm draws instead.
void Render(RenderOptions options, const RandomOptions& random) {
    if (random.points > 0) return RenderAtRandom(std::move(options), random);
    SetFigure(options);
    Fit(options, ::FigureMaps());
    SizedSet set(options.size);
    Picture picture(options.size);
    picture.StartupFill();

    SetRepeat repeat;
    commands::StepRun run;
    run.maxSteps = options.untilStable && !options.stepsGiven ? commands::SettleSteps : options.steps;
    run.untilRepeat = options.untilStable;
    run.drawOver = options.drawOver;
    run.stepDone = [&](int step) {
        PrintProgress(static_cast<int>(StepCount), set.Count());
        if (!options.everyStepPrefix.empty()) picture.Save(StepFileName(options.everyStepPrefix, step));
    };
    // A count given, and no file of each step: once the sets go round a cycle the rest is known.
    if (options.stepsGiven && !options.untilStable && options.everyStepPrefix.empty())
        run.finished = [&](int step) {
            const int period = step < run.maxSteps ? repeat.Seen(set, step) : 0;
            if (period > 0) SkipRepeatedSteps(options, set, picture, period, repeat.Since(), run.maxSteps);
            return period > 0;
        };
    commands::ShowFigure(set, picture, options.gridOverlay, [&] { View = options.view; }, run);
    SaveImage(picture.Image(), options.output, EntryText(options, ::FigureMaps()));
    SaveEntry(options, ::FigureMaps());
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
            const QString usage =
                Translated("tavrel-render", UsageText().c_str()) +
                QString::fromStdString(RandomUsageText(Translated("tavrel-render", RandomUsagePattern).toStdString()));
            std::fputs(usage.toStdString().c_str(), stdout);
            return 0;
        }
        if (options.listExamples) {
            for (const Example& example : Examples())
                std::printf("%-20s %3zu  %s\n", example.name, example.typed.size(),
                            Translated("Esempi", example.italian).toStdString().c_str());
            return 0;
        }
        LoadFigure(options, random);
        if (!options.saveIfs.empty() && !options.ifsName.empty()) CheckedEntryName(options.ifsName);
        CheckRandomOptions(random, options);
        if (random.points > 0) {
            // Every value checked before anything is written; a fitted view is checked once made.
            RenderOptions checked = options;
            if (options.fit) checked.view = {0, 2, 0, 2};
            RandomInput(checked, random, OptionMaps(options), OptionColor(options));
        }
    } catch (const std::exception& error) {
        PrintError(error.what());
        return 2;
    }

    // Checked before Qt opens files of its own, which would take descriptor 1.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) {
        PrintError(("uscita standard: " + SystemReason(errno)).c_str());
        return 1;
    }

    // No display needed; Qt's own options are not ours, so it sees none of the arguments.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);
    InstallTranslation();

    try {
        Render(options, random);
    } catch (const std::exception& error) {
        PrintError(error.what());
        return 1;
    }
    return 0;
}
