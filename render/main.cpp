// tavrel-render: the window's reset and steps without a window, the picture into a BMP file.
#include "animateoptions.h"
#include "chaosrender.h"
#include "commands.h"
#include "errortext.h"
#include "examples.h"
#include "figure.h"
#include "flamefile.h"
#include "fitview.h"
#include "ifsfigure.h"
#include "ifsfile.h"
#include "imagefile.h"
#include "keyframes.h"
#include "language.h"
#include "messages.h"
#include "options.h"
#include "picture.h"
#include "randomoptions.h"
#include "randomrender.h"
#include "setrepeat.h"
#include "videofile.h"
#include "sizedset.h"

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <memory>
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

// The steps of a video of --every-step: slow enough to follow.
constexpr int StepsPerSecond = 2;

// A prefix takes the step as PREFIX-001.bmp; a name with a number conversion (passo-%03d.png)
// takes it there, in the format its name says.
std::string StepFileName(const std::string& prefix, int step) {
    if (prefix.find('%') != std::string::npos) return FrameFileName(prefix, static_cast<std::size_t>(step));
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
    const std::string name = options.ifsName.empty() ? "tavrel" : options.ifsName;
    const MapsAndView settings{{maps.begin(), maps.end()}, options.weights, options.view};
    if (!options.saveIfs.empty()) IfsEntrySave(options.saveIfs, name).Write(settings);
    if (options.saveFlame.empty()) return;
    const FlameEntrySave save(options.saveFlame, name);
    const TColor color = options.color.value_or(StartupPointColor);
    save.Write(FlameEntryText(save.Name(), settings, options.size, options.flameColors,
                              {static_cast<std::uint8_t>(color & 0xFF), static_cast<std::uint8_t>(color >> 8 & 0xFF),
                               static_cast<std::uint8_t>(color >> 16 & 0xFF)}));
}

// A flame file's entry (by --name, else the first that opens), its camera's square picture the
// size drawn unless --size says otherwise.
MapsAndView FlameSettings(RenderOptions& options, RandomOptions& random, const std::string& text) {
    const std::vector<FlameEntry> entries = ReadFlameEntries(text, options.ifsFile);
    const FlameEntry& entry = PickFlameEntry(entries, options.ifsFile, options.ifsName);
    if (!options.sizeGiven && entry.width == entry.height && entry.width - 1 >= MinSize && entry.width - 1 <= MaxSize)
        options.size = entry.width - 1;
    options.flameColors = entry.colors;
    // The flame's gradient and the maps' places in it, for the palette mode.
    if (entry.colors.palette) random.ownPalette = Palette{"flame", *entry.colors.palette};
    if (entry.colors.color.size() == entry.settings.maps.size() && entry.colors.speed.size() == entry.colors.color.size()) {
        random.tints.clear();
        for (std::size_t i = 0; i < entry.colors.color.size(); ++i) random.tints.push_back({entry.colors.color[i], entry.colors.speed[i]});
    }
    MapsAndView settings = entry.settings;
    if (options.viewGiven) settings.view = options.view;
    return settings;
}

void Loaded(RenderOptions& options, const MapsAndView& loaded, const RandomOptions& random) {
    options.loaded = loaded.maps;
    options.weights = loaded.weights;
    if (!options.viewGiven) options.view = loaded.view;
    // A figure loaded settles, as the window shows it, unless the steps are given (or it is drawn
    // at random).
    if (!options.stepsGiven && random.points == 0) options.untilStable = true;
}

// The maps and view of the example or IFS entry named, as the window loads them; a view on the
// command line replaces theirs.
void LoadFigure(RenderOptions& options, RandomOptions& random) {
    std::optional<MapsAndView> loaded;
    if (const Example* example = FindExample(options.example)) loaded = ExampleSettings(*example);
    if (!options.ifsFile.empty()) {
        const std::string text = IsPngName(options.ifsFile) ? IfsTextOfPng(options.ifsFile) : ReadIfsText(options.ifsFile);
        if (IsFlameText(text)) return Loaded(options, FlameSettings(options, random, text), random);
        // As the window opens a file: its first entry that opens; the first one's fault when none does.
        const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, options.ifsFile);
        const std::vector<std::size_t> openable = OpenableEntries(entries);
        const IfsEntry entry = !options.ifsName.empty() || openable.empty()
                                   ? ParseIfsEntry(text, options.ifsFile, options.ifsName)
                                   : ParseIfsEntryAt(text, options.ifsFile, entries[openable.front()]);
        loaded = EntrySettings(entry, options.viewGiven ? std::optional(options.view) : std::nullopt);
        // The look saved with the entry, where the command line does not say otherwise.
        for (const IfsEntryInfo& info : entries)
            if (options.ifsName.empty() ? &info == &entries[openable.empty() ? 0 : openable.front()] : info.name == options.ifsName) {
                const ColourLook look = LookOfEntry(std::string_view(text).substr(info.begin, info.end - info.begin));
                if (!random.toneGiven && !random.toneTouched) random.tone = look.tone, random.toneGiven = true;
                if (!random.paletteGiven && !look.palette.empty()) random.palette = look.palette;
                if (look.tints.size() == entry.maps.size()) random.tints = look.tints;
                break;
            }
    }
    if (loaded) Loaded(options, *loaded, random);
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

// The random algorithm's picture: its input from the options and the entry loaded alone; the
// entry in the PNG carries the look.
void RenderAtRandom(RenderOptions options, const RandomOptions& random) {
    const std::vector<TAffineMap> maps = OptionMaps(options);
    Fit(options, maps);
    const ChaosInput input = RandomInput(options, random, maps, OptionColor(options));
    const ColourLook look{input.tone, input.color == ColorMode::Palette ? input.palette.name : std::string(), input.tints};
    RenderRandom(input, options.output, WithLookLines(EntryText(options, maps), look), random.bits);
    // A flame saved from the palette mode carries the gradient and the maps' places drawn with.
    if (input.color == ColorMode::Palette) options.flameColors = FlameColorsOf(look, maps.size());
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
    // Each step a frame of a video, when the name is a video's.
    std::optional<VideoFile> video;
    if (IsVideoName(options.everyStepPrefix)) video.emplace(options.everyStepPrefix, StepsPerSecond);
    run.stepDone = [&](int step) {
        PrintProgress(static_cast<int>(StepCount), set.Count());
        if (video)
            video->Add(picture.Image());
        else if (!options.everyStepPrefix.empty())
            SaveImage(picture.Image(), StepFileName(options.everyStepPrefix, step), EntryText(options, ::FigureMaps()));
    };
    // A count given, and no file of each step: once the sets go round a cycle the rest is known.
    if (options.stepsGiven && !options.untilStable && options.everyStepPrefix.empty())
        run.finished = [&](int step) {
            const int period = step < run.maxSteps ? repeat.Seen(set, step) : 0;
            if (period > 0) SkipRepeatedSteps(options, set, picture, period, repeat.Since(), run.maxSteps);
            return period > 0;
        };
    commands::ShowFigure(set, picture, options.gridOverlay, [&] { View = options.view; }, run);
    if (video) video->Save();
    SaveImage(picture.Image(), options.output, EntryText(options, ::FigureMaps()));
    SaveEntry(options, ::FigureMaps());
}

// The keyframes of --animate, read before anything is drawn.
std::vector<Keyframe> ReadKeyframes(const std::string& path) {
    const std::string text = IsPngName(path) ? IfsTextOfPng(path) : ReadIfsText(path);
    return KeyframesOf(text, path);
}

// The frame's blended colours, as a still of a keyframe takes the entry's: the places always, the
// gradient and the tone where the command line names none.
RandomOptions FrameLook(RandomOptions random, const Keyframe& figure) {
    random.tints = figure.tints;
    if (figure.palette && !random.paletteGiven) random.ownPalette = *figure.palette;
    if (figure.tone && !random.toneGiven && !random.toneTouched) {
        random.tone = *figure.tone;
        random.toneGiven = true;
    }
    return random;
}

// Frame after frame, each a still of the random algorithm with the blended figure, its file named
// by the pattern: every frame depends only on its number, so a range gives the whole run's files.
void Animate(const AnimateOptions& animate, const std::vector<Keyframe>& keyframes, RenderOptions options,
             const RandomOptions& random) {
    const std::size_t first = animate.rangeGiven ? animate.first : 0;
    const std::size_t last = animate.rangeGiven ? animate.last : animate.frames - 1;
    std::optional<VideoFile> video;
    if (IsVideoName(options.output)) video.emplace(options.output, animate.fps);
    if (video) {
        auto inputOf = [&](std::size_t frame) {
            const Keyframe figure = FrameFigure(keyframes, frame, animate.frames, animate.loop, animate.linear);
            RenderOptions framed = options;
            framed.view = figure.view;
            framed.weights = figure.weights;
            return RandomInput(framed, FrameLook(random, figure), figure.maps, OptionColor(framed));
        };
        // Each frame drawn on the pool while the one before is encoded on this thread.
        auto next = std::make_unique<ChaosRender>(inputOf(first));
        for (std::size_t frame = first; frame <= last; ++frame) {
            const std::unique_ptr<ChaosRender> render = std::move(next);
            const ChaosImage picture = render->Result();
            if (frame < last) next = std::make_unique<ChaosRender>(inputOf(frame + 1));
            video->Add(picture);
        }
    }
    for (std::size_t frame = first; frame <= last && !video; ++frame) {
        const Keyframe figure = FrameFigure(keyframes, frame, animate.frames, animate.loop, animate.linear);
        options.view = figure.view;
        options.weights = figure.weights;
        const RandomOptions framed = FrameLook(random, figure);
        const std::string file = FrameFileName(options.output, frame);
        const ChaosInput input = RandomInput(options, framed, figure.maps, OptionColor(options));
        const ColourLook look{input.tone, input.color == ColorMode::Palette ? input.palette.name : std::string(), input.tints};
        RenderRandom(input, file, WithLookLines(EntryText(options, figure.maps), look));
        std::printf("fotogramma %zu: %s\n", frame, file.c_str());
        Flush();
    }
    if (video) {
        video->Save();
        std::printf("video: %d fotogrammi in %s\n", video->Frames(), options.output.c_str());
        Flush();
    }
}

// The points of a frame when --random is not given: 20 a pixel.
constexpr std::uint64_t FramePointsPerPixel = 20;

}  // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(QtMessage);
    KeepRenderMemory();  // an animation renders frame after frame
    RenderOptions options;
    RandomOptions random;
    AnimateOptions animate;
    std::vector<Keyframe> keyframes;
    try {
        const AnimateSplit animateSplit = TakeAnimateOptions(std::vector<std::string>(argv + 1, argv + argc));
        animate = animateSplit.animate;
        const SplitCommandLine split = TakeRandomOptions(animateSplit.rest);
        random = split.random;
        if (random.listPalettes) {
            for (const Palette& palette : Palettes()) std::printf("%s\n", palette.name.c_str());
            return 0;
        }
        options = ParseOptions(split.rest);
        if (options.help) {
            const QString usage =
                Translated("tavrel-render", UsageText().c_str()) +
                QString::fromStdString(RandomUsageText(Translated("tavrel-render", RandomUsagePattern).toStdString())) +
                Translated("tavrel-render", AnimateUsageText);
            std::fputs(usage.toStdString().c_str(), stdout);
            return 0;
        }
        if (options.listExamples) {
            for (const Example& example : Examples())
                std::printf("%-20s %3zu  %s\n", example.name, example.typed.size(),
                            Translated("Esempi", example.italian).toStdString().c_str());
            return 0;
        }
        CheckAnimateOptions(animate, options, random);
        if (options.everyStepPrefix.find('%') != std::string::npos && !IsVideoName(options.everyStepPrefix))
            FrameFileName(options.everyStepPrefix, 0);
        if (!animate.file.empty()) {
            keyframes = ReadKeyframes(animate.file);
            options.ifsFile = animate.file;  // the weights of --weights file come from it
            if (random.points == 0) {
                const auto side = static_cast<std::uint64_t>(random.size > 0 ? random.size : options.size) + 1;
                random.points = FramePointsPerPixel * side * side;
            }
            for (const Keyframe& k : keyframes) {
                RenderOptions checked = options;
                checked.view = k.view;
                checked.weights = k.weights;
                RandomInput(checked, FrameLook(random, k), k.maps, OptionColor(options));
            }
        }
        if (animate.file.empty()) LoadFigure(options, random);
        if (!options.saveIfs.empty() && !options.ifsName.empty()) CheckedEntryName(options.ifsName);
        if (!options.saveFlame.empty()) CheckedFlameName(options.ifsName.empty() ? "tavrel" : options.ifsName);
        CheckRandomOptions(random, options);
        if (random.points > 0 && animate.file.empty()) {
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
        if (!animate.file.empty())
            Animate(animate, keyframes, options, random);
        else
            Render(options, random);
    } catch (const std::exception& error) {
        PrintError(error.what());
        return 1;
    }
    return 0;
}
