// tavrel-render run as a user runs it: its counts, its picture against the window's, its files,
// its messages and exit statuses; the start script without a display.
#include "examples.h"
#include "figure.h"
#include "sizedset.h"
#include "ifsentries.h"
#include "imagefile.h"
#include "figuretools.h"
#include "qt_helpers.h"
#include "x_endpoints.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

const QString RenderProgram = QStringLiteral(TAVREL_RENDER);
const QString SourceDir = QStringLiteral(TAVREL_SOURCE_DIR);

struct Outcome {
    int status = -1;
    QString out, err;
};

// Runs a program to its end with the given additions to the environment.
Outcome RunProgram(const QString& program, const QStringList& args, const QStringList& env = {},
            const QString& workDir = {}, const QStringList& unset = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset) environment.remove(name);
    for (const QString& pair : env) environment.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workDir.isEmpty()) process.setWorkingDirectory(workDir);
    process.start(program, args);
    Outcome outcome;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        outcome.err = QStringLiteral("did not finish: ") + process.errorString();
        return outcome;
    }
    outcome.status = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// The step counts printed as "passo N: M punti", checking the step numbers run 1, 2, ...
std::vector<int> PrintedCounts(const QString& out) {
    std::vector<int> counts;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        const QStringList words = line.split(' ');
        if (words.size() != 4 || words[0] != QLatin1String("passo") || words[3] != QLatin1String("punti") ||
            words[1] != QString::number(counts.size() + 1) + ':')
            return {-1};
        counts.push_back(words[2].toInt());
    }
    return counts;
}

// The counts the model gives for a reset and these steps, with the maps as held.
std::vector<int> ModelCounts(const std::array<TAffineMap, 3>& maps, const TViewWindow& view, int steps) {
    SetStartupValues();
    for (int k = 0; k < 3; ++k) Maps[k] = maps[k];
    View = view;
    ClearGrids();
    PlaceInitialSquare();
    std::vector<int> counts;
    PlotNewSet = [&](const TPointGrid& grid) { counts.push_back(CountSet(grid)); };
    for (int k = 0; k < steps; ++k) NextStep();
    PlotNewSet = nullptr;
    return counts;
}

// Pixels that differ, after both pictures are read back as 32-bit RGB.
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) n += x.pixel(col, row) != y.pixel(col, row);
    return n;
}

void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(text);
}

class Render : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // A private runtime directory keeps Qt's start-up notes off stderr.
    Outcome RunRender(const QStringList& args, const char* locale = "C") const {
        return RunProgram(RenderProgram, args,
                   {QStringLiteral("LC_ALL=") + locale, QStringLiteral("XDG_RUNTIME_DIR=") + dir.path()});
    }
    QTemporaryDir dir;
};

// ---- counts ----

struct CountCase {
    const char* name;
    QStringList args;
    std::array<TAffineMap, 3> heldMaps;
    TViewWindow view;
    int steps;
};
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

const std::array<TAffineMap, 3> StartupMaps{{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}};

class RenderCounts : public Render, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RenderCounts, EqualTheModelsForTheSameSteps) {
    const CountCase& c = GetParam();
    const Outcome run = RunRender(c.args + QStringList{Path("out.bmp")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(PrintedCounts(run.out), ModelCounts(c.heldMaps, c.view, c.steps)) << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderCounts,
    ::testing::Values(CountCase{"StartUp", {"--steps", "6"}, StartupMaps, {0, 2, 0, 2}, 6},
                      // b typed 0.25 is held as -0.25, as the dialog stores it.
                      CountCase{"TypedMapsAndView",
                                {"--t1", "0.5 0.25 0 0.5 0 0", "--t2", "0.4 0 -0.2 0.6 1 0.125", "--t3",
                                 "0.5 -0.1 0.1 0.5 0.2 1", "--view", "-0.5 2.5 -0.25 2.25", "--steps", "5"},
                                {{{0.5, -0.25, 0, 0.5, 0, 0}, {0.4, 0, -0.2, 0.6, 1, 0.125}, {0.5, 0.1, 0.1, 0.5, 0.2, 1}}},
                                {-0.5, 2.5, -0.25, 2.25},
                                5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Render, StartUpCountsAreTheSierpinskiOnes) {
    const Outcome run = RunRender({"--steps", "4", Path("out.bmp")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(PrintedCounts(run.out), (std::vector<int>{1323, 3969, 4612, 3916}));
    EXPECT_EQ(run.err, QString());
    const QImage picture(Path("out.bmp"));
    EXPECT_EQ(picture.size(), QSize(501, 501));
}

// ---- the picture against the window's ----

// What a user does in the window: the coefficients typed in the dialog (none: the start-up maps),
// the view typed in the fields, the colour chosen, the overlay switched, then reset and the steps.
struct WindowCase {
    const char* name;
    const char* locale;
    std::vector<const char*> coefficients;  // 18 numbers with a full stop, as the command line takes them
    std::array<const char*, 4> view;
    std::optional<QRgb> color;
    int steps;
    bool drawOver;
    bool grid;
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

QString InLocale(const char* number, const char* locale) {
    QString text = QString::fromLatin1(number);
    if (QByteArray(locale).startsWith("it_IT")) text.replace('.', ',');
    return text;
}

QStringList RenderArgs(const WindowCase& c) {
    QStringList args;
    for (int k = 0; k < 3 && !c.coefficients.empty(); ++k) {
        QStringList six;
        for (int n = 0; n < 6; ++n) six << QString::fromLatin1(c.coefficients[6 * k + n]);
        args << QStringLiteral("--t%1").arg(k + 1) << six.join(' ');
    }
    args << "--view" << QStringLiteral("%1 %2 %3 %4").arg(c.view[0], c.view[1], c.view[2], c.view[3]);
    if (c.color) args << "--color" << QStringLiteral("%1").arg(*c.color & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    args << "--steps" << QString::number(c.steps);
    if (c.drawOver) args << "--draw-over";
    if (c.grid) args << "--grid";
    return args;
}

// The window's numbers follow the process's LC_NUMERIC: set for one case, then back to "C".
struct NumericLocale {
    explicit NumericLocale(const char* name) : ok(std::setlocale(LC_NUMERIC, name) != nullptr) {}
    ~NumericLocale() { std::setlocale(LC_NUMERIC, "C"); }
    bool ok;
};

struct WindowResult {
    QStringList errors;
    QString counter;
};

// Drives a main window as the case says and saves its picture.
WindowResult RunWindow(const WindowCase& c, const QString& saveAs) {
    WindowResult result;
    {
        ProgramWindows windows;
        TForm1& form = windows.form;
        TOKBottomDlg& coefficients = windows.coefficients;
        form.Assicartesiani1->setChecked(c.grid);
        if (c.color) PointColor = FromRgb(*c.color);  // what the colour dialog stores
        QLineEdit* fields[] = {form.Edit13, form.Edit14, form.Edit15, form.Edit16};
        for (int k = 0; k < 4; ++k) fields[k]->setText(InLocale(c.view[k], c.locale));
        if (c.coefficients.empty()) {
            form.BitBtn1->click();  // reset
        } else {
            for (int n = 0; n < 18; ++n) coefficients.Edits[n]->setText(InLocale(c.coefficients[n], c.locale));
            coefficients.OKBtn->click();  // stores them and resets
        }
        for (int k = 0; k < c.steps; ++k) {
            if (c.drawOver)
                form.Disegna2->trigger();
            else
                form.BitBtn11->click();
        }
        result.counter = form.Label2->text();
        result.errors = windows.errors;
        if (result.errors.isEmpty()) form.ShownPicture().Save(saveAs);
    }
    return result;
}

class SameAsWindow : public Render, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SameAsWindow, PictureEqualsTheWindowsPixelForPixel) {
    const WindowCase& c = GetParam();
    const NumericLocale locale(c.locale);
    ASSERT_TRUE(locale.ok) << "locale " << c.locale << " is not installed";
    const WindowResult window = RunWindow(c, Path("window.bmp"));
    ASSERT_EQ(window.errors, QStringList());
    ASSERT_EQ(window.counter, QString::number(c.steps));

    const Outcome run = RunRender(RenderArgs(c) << Path("render.bmp"), c.locale);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(PrintedCounts(run.out).size(), static_cast<std::size_t>(c.steps));
    const QImage rendered(Path("render.bmp")), shown(Path("window.bmp"));
    ASSERT_EQ(rendered.size(), QSize(501, 501));
    EXPECT_EQ(DifferentPixels(rendered, shown), 0);

    // --size 500 is the window's grid: the same picture, pixel for pixel.
    ASSERT_EQ(RunRender(RenderArgs(c) << "--size" << "500" << Path("sized.bmp"), c.locale).status, 0);
    EXPECT_EQ(DifferentPixels(QImage(Path("sized.bmp")), shown), 0);
}

const std::vector<const char*> TypedMaps = {"0.5", "0.2", "0",   "0.5", "0",    "0",   //
                                            "0.5", "0",   "0.1", "0.5", "1",    "0",   //
                                            "0.45", "-0.1", "0", "0.5", "0.25", "1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, SameAsWindow,
    ::testing::Values(
        WindowCase{"ArrowButtonStepsWithOverlay", "C", {}, {"0", "2", "0", "2"}, std::nullopt, 3, false, true},
        WindowCase{"DrawOverWithOverlay", "C", {}, {"0", "2", "0", "2"}, std::nullopt, 4, true, true},
        // The caption keeps the reset's view text; under Italian numbers it reads "-0,5".
        WindowCase{"TypedMapsViewAndColourItalian", "it_IT.UTF-8", TypedMaps, {"-0.5", "2.5", "-0.25", "2.25"},
                   qRgb(0x00, 0xA0, 0x40), 5, true, false},
        WindowCase{"ResetOnlyRedWithOverlay", "C", {}, {"0", "1.5", "0", "1.5"}, qRgb(0xFF, 0, 0), 0, false,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the system's errors: status 1, the window's message ----

class SystemError : public Render, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SystemError, EndsWithTheWindowsMessageAndNoPicture) {
    const WindowCase& c = GetParam();
    const WindowResult window = RunWindow(c, Path("window.bmp"));
    ASSERT_EQ(window.errors.size(), 1);

    const Outcome run = RunRender(RenderArgs(c) << Path("render.bmp"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QStringLiteral("tavrel-render: ") + window.errors.first() + '\n');
    EXPECT_EQ(run.out, QString());
    EXPECT_FALSE(QFile::exists(Path("render.bmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemError,
    ::testing::Values(
        WindowCase{"NoWidthAtZero", "C", {}, {"0", "0", "0", "2"}, std::nullopt, 1, false, false},
        WindowCase{"NoWidthAtOne", "C", {}, {"1", "1", "0", "2"}, std::nullopt, 1, false, false},
        WindowCase{"NoHeight", "C", {}, {"0", "2", "1", "1"}, std::nullopt, 1, true, false},
        WindowCase{"Overflow",
                   "C",
                   {"1e308", "0", "0", "1", "1e308", "0", "0.5", "0", "0", "0.5", "1", "0", "0.5", "0", "0", "0.5", "0", "1"},
                   {"0", "2", "0", "2"},
                   std::nullopt,
                   1,
                   false,
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Render, FileThatCannotBeCreatedEndsWithStatusOne) {
    const QString target = Path("no-such-dir/out.bmp");
    const Outcome run = RunRender({"--steps", "2", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavrel-render: Cannot create file " + target + ".\n");
    EXPECT_EQ(PrintedCounts(run.out), (std::vector<int>{1323, 3969}));
}

// ---- every step ----

TEST_F(Render, EveryStepWritesOneNumberedPicturePerStep) {
    const Outcome run = RunRender({"--steps", "3", "--every-step", Path("step"), Path("final.bmp")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({"step-*"}, QDir::Files),
              (QStringList{"step-001.bmp", "step-002.bmp", "step-003.bmp"}));
    const Outcome one = RunRender({"--steps", "1", Path("one.bmp")});
    ASSERT_EQ(one.status, 0) << one.err.toStdString();

    const QImage first(Path("step-001.bmp")), second(Path("step-002.bmp")), third(Path("step-003.bmp"));
    EXPECT_EQ(DifferentPixels(first, QImage(Path("one.bmp"))), 0);
    EXPECT_GT(DifferentPixels(first, second), 0);
    EXPECT_EQ(DifferentPixels(third, QImage(Path("final.bmp"))), 0);
}

// ---- IFS files ----

const QByteArray SierpinskiIfs =
    "; the start-up maps\n"
    "sierpinski {\n"
    "  0.5 0 0 0.5 0 0 0.333   ; T1\n"
    "  0.5 0 0 0.5 1 0 0.333\n"
    "  0.5 0 0 0.5 0 1 0.334\n"
    "}\n"
    "leaning{ 0.5 0.25 0 0.5 0 0 0.3\n"
    "\t0.5 0 0 0.5 1 0 0.3\n"
    "0.5 -0.125 0.1 0.5 0 1 0.4 }\n";

TEST_F(Render, IfsFileWithTheStartUpMapsGivesTheSierpinskiCountsAndPicture) {
    WriteFile(Path("maps.ifs"), SierpinskiIfs);
    // An entry without a view comment is framed as the window frames it: here the view is given.
    const Outcome fromFile = RunRender({"--ifs", Path("maps.ifs"), "--view", "0 2 0 2", "--steps", "4", Path("ifs.bmp")});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err.toStdString();
    EXPECT_EQ(PrintedCounts(fromFile.out), (std::vector<int>{1323, 3969, 4612, 3916}));
    ASSERT_EQ(RunRender({"--steps", "4", Path("plain.bmp")}).status, 0);
    EXPECT_EQ(DifferentPixels(QImage(Path("ifs.bmp")), QImage(Path("plain.bmp"))), 0);
}

TEST_F(Render, IfsEntryByNameTakesBAsWritten) {
    WriteFile(Path("maps.ifs"), SierpinskiIfs);
    const Outcome fromFile =
        RunRender({"--ifs", Path("maps.ifs"), "--name", "leaning", "--view", "0 2 0 2", "--steps", "5", "--draw-over",
                   Path("ifs.bmp")});
    ASSERT_EQ(fromFile.status, 0) << fromFile.err.toStdString();
    // The dialog's b is the file's b negated.
    const Outcome typed = RunRender({"--t1", "0.5 -0.25 0 0.5 0 0", "--t2", "0.5 0 0 0.5 1 0", "--t3",
                                     "0.5 0.125 0.1 0.5 0 1", "--steps", "5", "--draw-over", Path("typed.bmp")});
    ASSERT_EQ(typed.status, 0) << typed.err.toStdString();
    EXPECT_EQ(fromFile.out, typed.out);
    EXPECT_EQ(DifferentPixels(QImage(Path("ifs.bmp")), QImage(Path("typed.bmp"))), 0);
    ASSERT_EQ(RunRender({"--steps", "5", "--draw-over", Path("plain.bmp")}).status, 0);
    EXPECT_GT(DifferentPixels(QImage(Path("ifs.bmp")), QImage(Path("plain.bmp"))), 0);
}

// ---- usage and file errors ----

struct ErrorCase {
    const char* name;
    QStringList args;       // "{dir}" stands for the scratch directory
    QByteArray ifs;         // written to {dir}/maps.ifs when not empty
    int status;
    const char* message;    // the one line on stderr after "tavrel-render: ", a full stop as the window adds it
};
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class RenderError : public Render, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(RenderError, SaysWhyOnOneLineWithItsStatus) {
    const ErrorCase& c = GetParam();
    if (!c.ifs.isEmpty()) WriteFile(Path("maps.ifs"), c.ifs);
    QStringList args = c.args;
    args.replaceInStrings("{dir}", dir.path());
    const Outcome run = RunRender(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, "tavrel-render: " + QString::fromUtf8(c.message).replace("{dir}", dir.path()) + '\n');
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(QDir(dir.path()).entryList({"*.bmp"}, QDir::Files), QStringList());
}

// The reasons themselves are checked without a process (render_input_test.cpp); here, that a
// usage error and a file error end the program with status 2 and their one line.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RenderError,
    ::testing::Values(
        ErrorCase{"UnknownOption", {"--bogus", "{dir}/x.bmp"}, {}, 2, "opzione sconosciuta \u00AB--bogus\u00BB."},
        ErrorCase{"ThreeDimensional", {"--ifs", "{dir}/maps.ifs", "{dir}/x.bmp"},
                  "spazio {\n .5 0 0 0 .5 0 0 0 .5 0 0 0 .5\n}\n", 2,
                  "{dir}/maps.ifs, riga 2: voce \u00ABspazio\u00BB: \u00E8 tridimensionale (13 numeri per riga): si "
                  "aprono solo figure piane, di 7 numeri per riga."},
        // No view comment and no finite figure to frame: as Apri trasformazioni refuses it.
        ErrorCase{"EntryThatDoesNotShrink", {"--ifs", "{dir}/maps.ifs", "{dir}/x.bmp"},
                  "grande { 2 0 0 2 0 0 1\n 0.5 0 0 0.5 1 0 1\n 0.5 0 0 0.5 0 1 1 }\n", 2,
                  "Le trasformazioni non sono tutte contrattive: la figura non ha un contorno finito."},
        ErrorCase{"MissingFile", {"--ifs", "{dir}/none.ifs", "{dir}/x.bmp"}, {}, 2,
                  "{dir}/none.ifs: lettura impossibile: il file non esiste."},
        ErrorCase{"SizeTooSmall", {"--size", "99", "{dir}/x.bmp"}, {}, 2,
                  "--size: atteso un numero intero da 100 a 8000, trovato \u00AB99\u00BB."},
        ErrorCase{"SizeTooLarge", {"--size=8001", "{dir}/x.bmp"}, {}, 2,
                  "--size: atteso un numero intero da 100 a 8000, trovato \u00AB8001\u00BB."},
        ErrorCase{"SizeNotANumber", {"--size", "1e3", "{dir}/x.bmp"}, {}, 2,
                  "--size: atteso un numero intero da 100 a 8000, trovato \u00AB1e3\u00BB."}),
    [](const auto& info) { return std::string(info.param.name); });

// A larger grid: the picture one pixel larger than the extent, the initial square scaled with it
// (cells 400 + 10 k at 1000), the grid lines every tenth, the counts those of the sized model.
TEST_F(Render, SizedGridScalesTheSquareAndTheOverlay) {
    const Outcome reset = RunRender({"--size", "1000", "--steps", "0", "--grid", Path("reset.bmp")});
    ASSERT_EQ(reset.status, 0) << reset.err.toStdString();
    const QImage square(Path("reset.bmp"));
    ASSERT_EQ(square.size(), QSize(1001, 1001));
    const QRgb blue = qRgb(0, 0, 0xFF), grey = qRgb(0x80, 0x80, 0x80);
    int bluePixels = 0;
    for (int y = 0; y < 1001; ++y)
        for (int x = 0; x < 1001; ++x) bluePixels += square.pixel(x, y) == blue;
    EXPECT_EQ(bluePixels, 441);
    for (int k = 0; k <= 20; k += 5) EXPECT_EQ(square.pixel(400 + 10 * k, 600 - 10 * k), blue) << k;
    EXPECT_EQ(square.pixel(100, 950), grey);  // a vertical line of the overlay
    EXPECT_EQ(square.pixel(950, 700), grey);  // a horizontal one
    EXPECT_EQ(square.pixel(150, 950), qRgb(0xFF, 0xFF, 0xFF));

    const Outcome run = RunRender({"--size", "1000", "--steps", "3", "--t1", "0.5 0.5 0.5 0.5 0.3 0", Path("turned.bmp")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    SetStartupValues();
    Maps[0] = {0.5, -0.5, 0.5, 0.5, 0.3, 0};
    SizedSet set(1000);
    set.Reset();
    std::vector<int> counts;
    for (int step = 0; step < 3; ++step) {
        set.Step(nullptr);
        counts.push_back(set.Count());
    }
    EXPECT_EQ(PrintedCounts(run.out), counts);
    const QImage turned(Path("turned.bmp"));
    ASSERT_EQ(turned.size(), QSize(1001, 1001));
    for (int i = 0; i <= 1000; i += 7)
        for (int j = 0; j <= 1000; j += 3) {
            if (j < 960 || i > 200) {  // clear of the caption
                ASSERT_EQ(turned.pixel(i, 1000 - j) == blue, set.Holds(i, j)) << i << ", " << j;
            }
        }
}

TEST_F(Render, HelpShowsTheUsageAndSucceeds) {
    const Outcome run = RunRender({"--steps", "3", "--help", Path("x.bmp")});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out.startsWith("Uso: tavrel-render [OPZIONI] FILE.bmp\n")) << run.out.toStdString();
    for (const char* option : {"--t1", "--ifs", "--name", "--view", "--steps", "--size", "--draw-over", "--grid",
                               "--color", "--every-step", "--fit", "--example", "--list-examples", "--until-stable",
                               "--save-ifs", "--save-flame"})
        EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
    EXPECT_EQ(run.err, QString());
    EXPECT_FALSE(QFile::exists(Path("x.bmp")));
}

// ---- the start script on a machine without a display ----

struct StartCase {
    const char* name;
    bool silentDisplay;  // DISPLAY names a server that never answers; else none (no Wayland, no platform)
    bool underXvfb;
};
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartScript : public Render, public ::testing::WithParamInterface<StartCase> {
protected:
    // A copy of the start script over a tree where installing and building do nothing, the renderer
    // is the one built here and the window program answers --check-display as the real one, else
    // only leaves a mark.
    void SetUp() override {
        Render::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath("scripts") && QDir(dir.path()).mkpath("build/render"));
        ASSERT_TRUE(QFile::copy(SourceDir + "/scripts/start.sh", Path("scripts/start.sh")));
        WriteFile(Path("scripts/deps.sh"), "true\n");
        WriteFile(Path("scripts/build.sh"), "true\n");
        WriteFile(Path("build/tavrel"), "#!/bin/sh\n[ \"$1\" = --check-display ] && exec '" TAVREL_WINDOW
                                         "' \"$@\"\necho \"$DISPLAY\" > window-opened\n");
        ASSERT_TRUE(QFile::setPermissions(Path("build/tavrel"), QFile::ReadOwner | QFile::ExeOwner));
        ASSERT_TRUE(QFile::link(RenderProgram, Path("build/render/tavrel-render")));
    }
};

TEST_P(StartScript, RendersTheStartUpFigureOnlyWithoutADisplay) {
    const StartCase& c = GetParam();
    QStringList command{Path("scripts/start.sh")};
    QString program = QStringLiteral("bash");
    if (c.underXvfb) {
        if (QStandardPaths::findExecutable("xvfb-run").isEmpty()) GTEST_SKIP() << "xvfb-run is not installed";
        command.prepend("bash");
        command.prepend("-a");
        program = QStringLiteral("xvfb-run");
    }
    const SilentDisplay silent;
    QStringList env;
    if (c.silentDisplay) env << QStringLiteral("DISPLAY=") + QString::fromStdString(silent.Name());
    const Outcome run = RunProgram(program, command, env, dir.path(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QString picture = Path("tavrel-sierpinski.bmp");
    if (c.underXvfb) {
        EXPECT_TRUE(QFile::exists(Path("window-opened")));
        EXPECT_FALSE(QFile::exists(picture));
        return;
    }
    EXPECT_FALSE(QFile::exists(Path("window-opened")));
    EXPECT_TRUE(run.out.contains("Nessuno schermo disponibile")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(picture)) << run.out.toStdString();
    ASSERT_EQ(RunRender({Path("eight.bmp")}).status, 0);
    EXPECT_EQ(DifferentPixels(QImage(picture), QImage(Path("eight.bmp"))), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartScript,
                         ::testing::Values(StartCase{"NoDisplayVariables", false, false},
                                           StartCase{"DisplayThatDoesNotAnswer", true, false},
                                           StartCase{"Xvfb", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the Figura menu's tools from the command line ----

// How the figure reaches both programs: Figura > Esempi and --example, or Apri trasformazioni and
// --ifs on a file of that one entry, with its view comment or without (then both fit the view).
enum class Source { Example, IfsWithView, IfsWithoutView };

struct ExampleCase {
    const Example* example;
    Source source;
};
void PrintTo(const ExampleCase& c, std::ostream* out) { *out << c.example->name << ' ' << static_cast<int>(c.source); }

std::vector<ExampleCase> EveryExampleEveryWay() {
    std::vector<ExampleCase> cases;
    for (const Example& example : Examples())
        for (const Source source : {Source::Example, Source::IfsWithView, Source::IfsWithoutView})
            cases.push_back({&example, source});
    return cases;
}

class ExampleRendering : public Render, public ::testing::WithParamInterface<ExampleCase> {
protected:
    // The entry "figura" holding the example, as Salva trasformazioni writes it.
    QString WriteIfs(const Example& example, bool withView) const {
        std::string text = IfsEntryText("figura", HeldMaps(example), example.view);
        const std::size_t comment = text.find("  ; vista ");
        if (!withView && comment != std::string::npos) text.erase(comment, text.find('\n', comment) + 1 - comment);
        const QString path = Path("figura.ifs");
        WriteFile(path, QByteArray::fromStdString(text));
        return path;
    }
};

TEST_P(ExampleRendering, IsFramedAndEqualsTheWindowsPixelForPixel) {
    const Example& example = *GetParam().example;
    const Source source = GetParam().source;
    const NumericLocale locale("it_IT.UTF-8");
    ASSERT_TRUE(locale.ok) << "locale it_IT.UTF-8 is not installed";
    const QString ifs = source == Source::Example ? QString() : WriteIfs(example, source == Source::IfsWithView);
    QString counter;
    {
        ProgramWindows windows;
        if (source == Source::Example) {
            auto* item = windows.form.Esempi1->findChild<QAction*>(QStringLiteral("Esempio_") + QLatin1String(example.name));
            ASSERT_NE(item, nullptr);
            item->trigger();
        } else {
            windows.form.RunCommand([&] { windows.form.Tools->OpenFile(ifs); });
        }
        ASSERT_EQ(windows.errors, QStringList());
        counter = windows.form.Label2->text();
        windows.form.ShownPicture().Save(Path("window.bmp"));
    }
    // Framed: the settled figure touches no edge and fills half the width or the height.
    const QImage shown = QImage(Path("window.bmp")).convertToFormat(QImage::Format_RGB32);
    const std::set<Pixel> points = PixelsOf(shown, qRgb(0, 0, 255));
    ASSERT_FALSE(points.empty());
    int left = 500, right = 0, top = 500, bottom = 0;
    for (const auto& [x, y] : points) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    EXPECT_GT(left, 0);
    EXPECT_LT(right, 500);
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, 500);
    EXPECT_GE(std::max(right - left, bottom - top), 250);

    // Without --steps: the settled figure, as the window shows it.
    QStringList args = source == Source::Example ? QStringList{"--example", example.name} : QStringList{"--ifs", ifs};
    const Outcome run = RunRender(args << Path("render.bmp"), "it_IT.UTF-8");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QString::number(PrintedCounts(run.out).size()), counter);
    EXPECT_EQ(DifferentPixels(QImage(Path("render.bmp")), shown), 0);
}

std::string ExampleCaseName(const ::testing::TestParamInfo<ExampleCase>& info) {
    const char* const ways[] = {"Menu", "IfsWithView", "IfsWithoutView"};
    return QString::fromLatin1(info.param.example->name).replace('-', '_').toStdString() + '_' +
           ways[static_cast<int>(info.param.source)];
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleRendering, ::testing::ValuesIn(EveryExampleEveryWay()), ExampleCaseName);

TEST_F(Render, FitPrintsTheViewFirstAndDrawsWithIt) {
    const Outcome fitted = RunRender({"--fit", "--steps", "3", Path("fit.bmp")});
    ASSERT_EQ(fitted.status, 0) << fitted.err.toStdString();
    ASSERT_TRUE(fitted.out.startsWith("vista: -0.1 2.1 -0.1 2.1\n")) << fitted.out.toStdString();
    const Outcome typed = RunRender({"--view", "-0.1 2.1 -0.1 2.1", "--steps", "3", Path("typed.bmp")});
    EXPECT_EQ(fitted.out.section('\n', 1), typed.out);
    EXPECT_EQ(DifferentPixels(QImage(Path("fit.bmp")), QImage(Path("typed.bmp"))), 0);

    const Outcome stretching = RunRender({"--t1", "1 0 0 0.5 0 0", "--fit", Path("no.bmp")});
    EXPECT_EQ(stretching.status, 1);
    EXPECT_EQ(stretching.err, QStringLiteral("tavrel-render: Le trasformazioni non sono tutte contrattive: la figura "
                                             "non ha un contorno finito.\n"));
    EXPECT_EQ(stretching.out, QString());
    EXPECT_FALSE(QFile::exists(Path("no.bmp")));
}

TEST_F(Render, UntilStableStopsWhenTheSetRepeatsOrAtTheSteps) {
    const Outcome settled = RunRender({"--example", "sierpinski-ruotato", "--until-stable", Path("a.bmp")});
    ASSERT_EQ(settled.status, 0) << settled.err.toStdString();
    const std::vector<int> counts = PrintedCounts(settled.out);
    ASSERT_GE(counts.size(), 2u);
    ASSERT_LT(counts.size(), 40u);
    EXPECT_EQ(counts[counts.size() - 1], counts[counts.size() - 2]);
    const Outcome capped = RunRender({"--example", "sierpinski-ruotato", "--until-stable", "--steps", "3", Path("b.bmp")});
    EXPECT_EQ(PrintedCounts(capped.out), std::vector<int>(counts.begin(), counts.begin() + 3));
    // An example settles by itself; --steps alone still means that many steps.
    EXPECT_EQ(RunRender({"--example", "sierpinski-ruotato", Path("c.bmp")}).out, settled.out);
    const Outcome stepped = RunRender({"--example", "sierpinski-ruotato", "--steps", "2", Path("d.bmp")});
    EXPECT_EQ(PrintedCounts(stepped.out), std::vector<int>(counts.begin(), counts.begin() + 2));
}

TEST_F(Render, SavedEntryOpensWithItsMapsAndView) {
    const Outcome saved = RunRender({"--example", "felce", "--save-ifs", Path("mie.ifs"), "--name", "la felce",
                                     "--steps", "6", Path("saved.bmp")});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    const Outcome opened = RunRender({"--ifs", Path("mie.ifs"), "--name", "la felce", "--steps", "6", Path("opened.bmp")});
    ASSERT_EQ(opened.status, 0) << opened.err.toStdString();
    EXPECT_EQ(opened.out, saved.out);
    EXPECT_EQ(DifferentPixels(QImage(Path("saved.bmp")), QImage(Path("opened.bmp"))), 0);

    // The same name again replaces the entry; another name is added; the default name is "tavrel".
    ASSERT_EQ(RunRender({"--example", "albero", "--save-ifs", Path("mie.ifs"), "--name", "la felce", "--steps", "0",
                         Path("x.bmp")}).status, 0);
    ASSERT_EQ(RunRender({"--save-ifs", Path("mie.ifs"), "--steps", "0", Path("x.bmp")}).status, 0);
    QFile file(Path("mie.ifs"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string text = file.readAll().toStdString();
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, "mie.ifs");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "la felce");
    EXPECT_EQ(entries[1].name, "tavrel");
    const MapList tree = HeldMaps(*FindExample("albero"));
    EXPECT_EQ(ParseIfs(text, "mie.ifs", "la felce")[1].a, tree[1].a);
}

TEST_F(Render, ListsTheExamplesWithTheirCountsOfMapsAndItalianNames) {
    const Outcome run = RunRender({"--list-examples"});
    EXPECT_EQ(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(Examples().size()));
    for (std::size_t k = 0; k < Examples().size(); ++k) {
        const QStringList words = lines[static_cast<qsizetype>(k)].split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 3);
        EXPECT_EQ(words[0], QLatin1String(Examples()[k].name));
        EXPECT_EQ(words[1], QString::number(Examples()[k].typed.size()));
        EXPECT_EQ(words.mid(2).join(' '), QString::fromUtf8(Examples()[k].italian));
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("felce-barnsley         4  Felce di Barnsley")));
    EXPECT_TRUE(lines.contains(QStringLiteral("drago                  2  Drago di Heighway")));
}

// An entry of four maps with weights of its own, opened and saved again: the same maps and weights
// bit for bit, and the same picture from both files.
TEST_F(Render, SavedEntryKeepsTheMapsAndWeightsOfTheEntryOpened) {
    const std::string fern = "fern {\n 0 0 0 .16 0 0 .01\n .85 .04 -.04 .85 0 1.6 .85\n"
                             " .2 -.26 .23 .22 0 1.6 .07\n -.15 .28 .26 .24 0 .44 .07\n}\n";
    WriteFile(Path("fern.ifs"), QByteArray::fromStdString(fern));
    const Outcome saved = RunRender({"--ifs", Path("fern.ifs"), "--save-ifs", Path("copia.ifs"), "--name", "fern",
                                     Path("fern.bmp")});
    ASSERT_EQ(saved.status, 0) << saved.err.toStdString();
    QFile file(Path("copia.ifs"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string copy = file.readAll().toStdString();
    std::vector<double> weights, copied;
    const MapList maps = ParseIfs(fern, "fern.ifs", "fern", &weights);
    const MapList back = ParseIfs(copy, "copia.ifs", "fern", &copied);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), maps.begin(), maps.end(), SameMap));
    EXPECT_EQ(copied, (std::vector<double>{0.01, 0.85, 0.07, 0.07}));
    const Outcome opened = RunRender({"--ifs", Path("copia.ifs"), Path("copia.bmp")});
    ASSERT_EQ(opened.status, 0) << opened.err.toStdString();
    EXPECT_EQ(opened.out, saved.out);
    EXPECT_EQ(DifferentPixels(QImage(Path("fern.bmp")), QImage(Path("copia.bmp"))), 0);
}

// The random algorithm takes the entry of four maps too, with the file's weights: the PNG carries
// the four maps and those weights, and weights of the file differ in picture from equal ones.
TEST_F(Render, RandomDrawsAFourMapEntryWithTheWeightsOfItsFile) {
    const std::string fern = "fern {\n 0 0 0 .16 0 0 .01\n .85 .04 -.04 .85 0 1.6 .85\n"
                             " .2 -.26 .23 .22 0 1.6 .07\n -.15 .28 .26 .24 0 .44 .07\n}\n";
    WriteFile(Path("fern.ifs"), QByteArray::fromStdString(fern));
    for (const char* weights : {"file", "equal"}) {
        const Outcome run = RunRender({"--ifs", Path("fern.ifs"), "--random", "200k", "--weights", weights, "--threads",
                                       "1", Path(weights) + ".png"});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    const IfsEntry entry = ParseIfsEntry(IfsTextOfPng(Path("file.png").toStdString()), "file.png");
    std::vector<double> weights;
    const MapList maps = ParseIfs(fern, "fern.ifs", "fern", &weights);
    ASSERT_EQ(entry.maps.size(), 4u);
    EXPECT_TRUE(std::equal(entry.maps.begin(), entry.maps.end(), maps.begin(), maps.end(), SameMap));
    EXPECT_EQ(entry.weights, weights);
    const QImage byFile(Path("file.png")), equal(Path("equal.png"));
    EXPECT_GT(PixelsOf(byFile.convertToFormat(QImage::Format_RGB32), qRgb(0, 0, 255)).size(), 10000u);
    EXPECT_GT(DifferentPixels(byFile, equal), 0);
}

// ---- counts that cannot finish ----

// A count of steps no lifetime reaches ends once the sets go round a cycle (a set stays, or comes
// back every few steps): the picture and the count are those of the step the cycle leads to, and
// one line says so. The step compared with is computed in full (--every-step takes every step):
// 67 leaves the same remainder as 2147483647 by every cycle up to 6 steps and by 10, 12, 15, 20, 30.
struct EndlessCase {
    const char* name;
    QStringList args;
    const char* note;  // how the last line ends
};
void PrintTo(const EndlessCase& c, std::ostream* out) { *out << c.name; }

class EndlessSteps : public Render, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessSteps, EndOnceTheSetsRepeatWithThePictureOfTheSameStepInTheCycle) {
    const EndlessCase& c = GetParam();
    const Outcome endless = RunRender(c.args + QStringList{"--steps", "2147483647", Path("endless.bmp")});
    ASSERT_EQ(endless.status, 0) << endless.err.toStdString();
    const Outcome full = RunRender(c.args + QStringList{"--steps", "67", "--every-step", Path("step"), Path("full.bmp")});
    ASSERT_EQ(full.status, 0) << full.err.toStdString();

    QStringList lines = endless.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_LT(lines.size(), 67) << endless.out.toStdString();
    const QString last = lines.takeLast();
    const QStringList fullLines = full.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(fullLines.size(), 67);
    // The steps taken are printed as always, the same as the full run's.
    EXPECT_EQ(lines, fullLines.mid(0, lines.size()));
    const QString count = fullLines.last().section(' ', 2, 2);
    EXPECT_TRUE(last.startsWith(QStringLiteral("passo 2147483647: ") + count + QStringLiteral(" punti (dal passo ")))
        << last.toStdString() << " against " << fullLines.last().toStdString();
    EXPECT_TRUE(last.endsWith(QString::fromUtf8(c.note))) << last.toStdString();
    EXPECT_EQ(DifferentPixels(QImage(Path("endless.bmp")), QImage(Path("full.bmp"))), 0);
    EXPECT_FALSE(QImage(Path("full.bmp")).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndlessSteps,
    ::testing::Values(EndlessCase{"SetThatStays", {}, "l'insieme non cambia più)"},
                      EndlessCase{"SetsInACycleOfSix", {"--size", "333"}, "l'insieme si ripete ogni 6 passi)"},
                      EndlessCase{"CycleDrawnOver", {"--size", "333", "--draw-over"}, "si ripete ogni 6 passi)"},
                      EndlessCase{"ExampleWithTheAxes", {"--example", "sierpinski", "--grid"}, "ogni 12 passi)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
