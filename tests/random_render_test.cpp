// tavrel-render --random run as a program: the same file for the same seed on any number of
// threads, PNG with the figure in its text chunk and read back by --ifs, every bad value refused
// before anything is written.
#include "ifsentries.h"
#include "imagefile.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <bit>
#include <set>
#include <sstream>
#include <utility>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs the renderer whose path is TAVREL_RENDER as a separate process and judges it from outside:
// by its exit status, its two output streams and the files it leaves in a temporary folder. Run
// builds the command and its environment, and Rendered asks on top that the run succeed without a
// word and hands back the file's bytes. Files are compared byte by byte where the bytes themselves
// are promised, and through QImage where the pixels count. For the figure a PNG carries,
// IfsTextOfPng and ParseIfsEntry are called in this process, as is SaveChaosImage in the test of
// the file writers.
const std::string Render = TAVREL_RENDER;

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

::testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
    // Reports the sizes alone; EXPECT_EQ on the strings would print whole pictures into the log.
    if (got == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.size() << " bytes, not the expected " << expected.size();
}

class RandomRender : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test's body from running without a folder.
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // run comes by value, so a caller may fill in other parts of the Command first; the program
    // and its arguments are added to whatever it holds.
    Outcome Run(const std::vector<std::string>& args, Command run = {}) const {
        run.args.push_back(Render);
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.env.push_back("XDG_RUNTIME_DIR=" + folder);
        run.env.push_back("LC_ALL=C");
        return RunProgram(run);
    }
    // Renders and returns the file's bytes, the run expected to succeed silently.
    std::string Rendered(std::vector<std::string> args, const std::string& name) {
        args.push_back(Path(name));
        const Outcome run = Run(args);
        // EXPECT rather than ASSERT: the function returns a value, which ASSERT's bare return does
        // not allow.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "");
        return Contents(Path(name));
    }

    QTemporaryDir dir;
    std::string folder;
};

TEST_F(RandomRender, SameSeedSameFileOnOneOrTwoThreadsAnotherSeedAnotherFile) {
    for (const char* mode : {"none", "map", "density"}) {
        const std::vector<std::string> args = {"--example", "felce", "--random", "2M", "--color-by", mode, "--seed", "5"};
        std::vector<std::string> one = args, two = args, other = args;
        one.insert(one.end(), {"--threads", "1"});
        two.insert(two.end(), {"--threads", "2"});
        // args already holds --seed 5, so this counts on the last --seed given being the one used.
        other.insert(other.end(), {"--threads", "2", "--seed", "6"});
        const std::string a = Rendered(one, "one.png"), b = Rendered(two, "two.png"), c = Rendered(other, "other.png");
        // Guards the comparisons below against files that agree because they are empty or almost
        // so.
        EXPECT_GT(a.size(), 1000U) << mode;
        EXPECT_TRUE(SameBytes(b, a)) << mode;
        EXPECT_NE(c, a) << mode;
        EXPECT_TRUE(SameBytes(Rendered(one, "one.bmp"), Rendered(two, "two.bmp"))) << mode;
    }
}

// The picture's size, its background and its colours as the options ask, no caption, no grid.
TEST_F(RandomRender, SizeBackgroundAndColours) {
    Rendered({"--random", "1M", "--size", "150", "--background", "black", "--color", "00FF00"}, "small.png");
    const QImage small(QString::fromStdString(Path("small.png")));
    // --size 150 gives 151 pixels a side, for the coordinates 0 to 150.
    ASSERT_EQ(small.size(), QSize(151, 151));
    // The start-up figure on black: its corner point (0, 0) green, the empty upper right black.
    EXPECT_EQ(small.pixel(0, 150), qRgb(0, 255, 0));
    // Above the figure's slanted side all is background: no caption at the top left.
    for (int x = 0; x <= 150; ++x)
        for (int y = 0; y <= 150; ++y)
            if (x + (150 - y) > 155) {
                // x + (150 - y) stays at 150 along the slanted side; the 5 pixels on top leave
                // room for its rounding. Pixel (100, 40) gives 210 and must be black.
                ASSERT_EQ(small.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            }

    Rendered({"--random", "1M", "--color-by", "map"}, "map.bmp");
    const QImage map(QString::fromStdString(Path("map.bmp")));
    ASSERT_EQ(map.size(), QSize(501, 501));
    EXPECT_EQ(map.pixel(0, 500), qRgb(230, 0, 0));    // T1's corner
    EXPECT_EQ(map.pixel(500, 500), qRgb(0, 160, 0));  // T2's
    EXPECT_EQ(map.pixel(0, 0), qRgb(255, 140, 0));    // T3's
    // Column 250 would hold a grid line, as it is a multiple of 50, and the point lies clear of
    // the figure: 250 + 490 is over 500.
    EXPECT_EQ(map.pixel(250, 10), qRgb(255, 255, 255)) << "no grid lines";
}

// Maps whose numbers need every digit: the chunk's entry reads back to the same doubles.
TEST_F(RandomRender, PngChunkReadsBackToTheSameMapsBitForBit) {
    const std::vector<std::string> figure = {"--t1", "0.1 0.2 -0.30000000000000004 0.3333333333333333 1e-300 0",
                                             "--t2", "0.5 0 0 0.5 1 2.5e-7",
                                             "--t3", "-0.49999999999999994 0.125 0.7 0.1 0 1",
                                             "--view", "-3.1 3.3 -2.2 4.4"};
    std::vector<std::string> args = figure;
    args.insert(args.end(), {"--random", "500k", "--color-by", "map"});
    const std::string original = Rendered(args, "figure.bmp");
    Rendered(args, "figure.png");

    const IfsEntry entry = ParseIfsEntry(IfsTextOfPng(Path("figure.png")), "figure.png");
    const double typed[3][6] = {{0.1, 0.2, -0.30000000000000004, 0.3333333333333333, 1e-300, 0},
                                {0.5, 0, 0, 0.5, 1, 2.5e-7},
                                {-0.49999999999999994, 0.125, 0.7, 0.1, 0, 1}};
    for (int k = 0; k < 3; ++k) {
        const TAffineMap& m = entry.maps[static_cast<std::size_t>(k)];
        // The typed 0.2 is held as b = -0.2. The sign also matters for a typed 0: since the bits
        // are compared, b must be held as -0.0 for the negation to give +0.0.
        const double held[6] = {m.a, -m.b, m.c, m.d, m.e, m.f};  // the file holds b as the model does
        for (int field = 0; field < 6; ++field)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(held[field]), std::bit_cast<std::uint64_t>(typed[k][field]))
                << "map " << k + 1 << " field " << field;
    }
    ASSERT_TRUE(entry.view.has_value());
    EXPECT_EQ(entry.view->x1, -3.1);
    EXPECT_EQ(entry.view->y2, 4.4);
    // --ifs on the PNG draws the same figure in the same view.
    EXPECT_TRUE(SameBytes(Rendered({"--ifs", Path("figure.png"), "--random", "500k", "--color-by", "map"}, "again.bmp"),
                          original));
}

// The renderer's picture written a row at a time: the same BMP bytes as the image library writes
// for it (rows padded to 4 bytes, from the bottom up), and a PNG with the same pixels and the chunk.
TEST_F(RandomRender, PictureFilesWrittenFromTheRowsAsTheImageLibraryWritesThem) {
    // Row lengths of 3, 6, 15 and 24 bytes, which need 1, 2, 1 and 0 bytes of padding.
    for (const int width : {1, 2, 5, 8}) {
        ChaosImage image;
        image.width = width;
        image.height = 3;
        // Rounds up to a multiple of 4: for width 5, 15 + 3 with the two lowest bits cleared is
        // 16.
        image.stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
        image.rgb.assign(image.stride * 3, 0);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c)
                    image.rgb[static_cast<std::size_t>(y) * image.stride + static_cast<std::size_t>(x * 3 + c)] =
                        static_cast<std::uint8_t>(40 * y + 7 * x + 100 * c);
        // The text has no place in a BMP: the reference below is written without it and the bytes
        // must still agree.
        SaveChaosImage(image, Path("rows.bmp"), "ignored");
        QImage reference = ImageOf(image).copy();
        // The BMP header stores the resolution, so the reference needs the same value
        // SaveChaosImage writes or the bytes would differ.
        reference.setDotsPerMeterX(3780);
        reference.setDotsPerMeterY(3780);
        QByteArray expected;
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "bmp").write(reference));
        EXPECT_TRUE(SameBytes(Contents(Path("rows.bmp")), expected.toStdString())) << width;

        SaveChaosImage(image, Path("rows.png"), "figure\n{\n}\n");
        const QImage png(QString::fromStdString(Path("rows.png")), "png");
        // The reader may choose another pixel format, and QImages of different formats do not
        // compare equal, hence the conversion.
        EXPECT_EQ(png.convertToFormat(QImage::Format_RGB888), ImageOf(image)) << width;
        EXPECT_EQ(IfsTextOfPng(Path("rows.png")), "figure\n{\n}\n");
    }
}

TEST_F(RandomRender, GridPicturesToPngToo) {
    for (const char* name : {"steps.bmp", "steps.PNG"}) {
        const Outcome run = Run({"--steps", "4", "--grid", Path(name)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "passo 1: 1323 punti\npasso 2: 3969 punti\npasso 3: 4612 punti\npasso 4: 3916 punti\n");
    }
    const QImage fromBmp(QString::fromStdString(Path("steps.bmp"))), fromPng(QString::fromStdString(Path("steps.PNG")), "png");
    ASSERT_FALSE(fromPng.isNull());
    EXPECT_EQ(fromPng.convertToFormat(QImage::Format_RGB32), fromBmp.convertToFormat(QImage::Format_RGB32));
    const IfsEntry entry = ParseIfsEntry(IfsTextOfPng(Path("steps.PNG")), "steps.PNG");
    // No figure was named, so the chunk holds the start-up one: the second map shifts by 1 and the
    // view ends at x = 2.
    EXPECT_EQ(entry.maps[1].e, 1.0);
    EXPECT_EQ(entry.view->x2, 2.0);
}

TEST_F(RandomRender, WeightsFromTheFile) {
    // Two constant maps and one that is never picked: the file's weights put no point on the third.
    std::ofstream(Path("weights.ifs")) << "w {\n 0 0 0 0 0.5 1 0.5\n 0 0 0 0 1.5 1 0.5\n 0 0 0 0 1 0 0\n}\n";
    // A map whose first four numbers are 0 sends every point to (e, f). In the view 0 to 2 at 50
    // pixels a unit, (0.5, 1) lands at (25, 50), (1.5, 1) at (75, 50) and the third map's (1, 0)
    // at (50, 100).
    const std::string fileBytes = Rendered(
        {"--ifs", Path("weights.ifs"), "--random", "10k", "--weights", "file", "--size", "100", "--view", "0 2 0 2"}, "file.bmp");
    const QImage file(QString::fromStdString(Path("file.bmp")));
    EXPECT_EQ(file.pixel(25, 50), qRgb(0, 0, 255));
    EXPECT_EQ(file.pixel(75, 50), qRgb(0, 0, 255));
    EXPECT_EQ(file.pixel(50, 100), qRgb(255, 255, 255));
    // The same file with equal weights must light the third map's pixel, which shows that the
    // white one above comes from the weights and not from the view or the position.
    Rendered({"--ifs", Path("weights.ifs"), "--random", "10k", "--weights", "equal", "--size", "100", "--view", "0 2 0 2"},
             "equal.bmp");
    EXPECT_EQ(QImage(QString::fromStdString(Path("equal.bmp"))).pixel(50, 100), qRgb(0, 0, 255));
    // Weights near the largest number in the same proportion: their sum overflowed, and they were
    // refused as all zero.
    std::ofstream(Path("huge.ifs")) << "w {\n 0 0 0 0 0.5 1 1e308\n 0 0 0 0 1.5 1 1e308\n 0 0 0 0 1 0 0\n}\n";
    // The proportion is what counts: 1e308 to 1e308 to 0 is the same as 0.5 to 0.5 to 0, so the
    // bytes must match.
    EXPECT_TRUE(SameBytes(
        Rendered({"--ifs", Path("huge.ifs"), "--random", "10k", "--weights", "file", "--size", "100", "--view", "0 2 0 2"},
                 "huge.bmp"),
        fileBytes));
}

TEST_F(RandomRender, BadValuesOneItalianLineStatusTwoNoFile) {
    // Sound maps whose seventh number, the weight, is 0 throughout: refused when the weights are
    // taken from the file.
    std::ofstream(Path("zero.ifs")) << "z {\n 0.5 0 0 0.5 0 0 0\n 0.5 0 0 0.5 1 0 0\n 0.5 0 0 0.5 0 1 0\n}\n";
    std::ofstream(Path("plain.png")) << "not a picture";
    // Each row holds the options without the output path, and the message without the program's
    // name and line end, which the loop adds. In the view rows, 1e308 - -1e308 would be 2e308,
    // beyond the largest double of about 1.8e308, while 0 to 1e-320 is a subnormal width.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--random", "0"}, "--random: atteso un numero di punti da 1 a 1000G (anche con k, M o G: 200M), trovato \u00AB0\u00BB."},
        {{"--random", "5X"}, "--random: atteso un numero di punti da 1 a 1000G (anche con k, M o G: 200M), trovato \u00AB5X\u00BB."},
        {{"--random", "1001G"}, "--random: atteso un numero di punti da 1 a 1000G (anche con k, M o G: 200M), trovato \u00AB1001G\u00BB."},
        {{"--random", "1k", "--color-by", "red"}, "--color-by: atteso none, map, density o palette, trovato \u00ABred\u00BB."},
        {{"--random", "1k", "--background", "grey"}, "--background: atteso white o black, trovato \u00ABgrey\u00BB."},
        {{"--random", "1k", "--weights", "p"}, "--weights: atteso area, equal o file, trovato \u00ABp\u00BB."},
        {{"--random", "1k", "--seed", "-1"}, "--seed: atteso un numero intero da 0 a 18446744073709551615, trovato \u00AB-1\u00BB."},
        {{"--random", "1k", "--threads", "0"}, "--threads: atteso un numero intero da 1 a 256, trovato \u00AB0\u00BB."},
        {{"--random", "1k", "--size", "16384"}, "--size: atteso un numero intero da 100 a 16383, trovato \u00AB16384\u00BB."},
        {{"--seed", "3"}, "--color-by, --background, --weights, --seed e --threads valgono solo con --random."},
        {{"--gamma", "2"},
         "--tone, --gamma, --brightness, --vibrancy, --palette, --supersample, --width, --height, --transparent e --bits "
         "valgono solo con --random."},
        {{"--random", "1k", "--gamma", "0.1"}, "--gamma: atteso un numero da 0.5 a 10, trovato \u00AB0.1\u00BB."},
        {{"--random", "1k", "--palette", "nope"},
         "--palette: atteso il nome di una tavolozza (--list-palettes le elenca), trovato \u00ABnope\u00BB."},
        {{"--random", "1k", "--supersample", "5"}, "--supersample: atteso un numero intero da 1 a 4, trovato \u00AB5\u00BB."},
        {{"--random", "1k", "--width", "1"}, "--width: atteso un numero intero da 2 a 16384, trovato \u00AB1\u00BB."},
        {{"--random", "1k", "--bits", "12"}, "--bits: atteso 8 o 16, trovato \u00AB12\u00BB."},
        {{"--random", "1k", "--steps", "3"},
         "--random non si combina con --steps, --draw-over, --grid, --until-stable o --every-step."},
        {{"--random", "1k", "--weights", "file"}, "--weights file vuole --ifs: i pesi vengono dal file."},
        {{"--random", "1k", "--view", "1 1 0 2"}, "la vista deve avere x1 diverso da x2 e y1 diverso da y2."},
        // Bounds apart, yet a side that overflows or is below what a pixel can tell apart.
        {{"--random", "1k", "--view", "-1e308 1e308 0 2"}, "la larghezza della vista (x2 - x1) supera il numero pi\u00F9 grande."},
        {{"--random", "1k", "--view", "0 1e-320 0 2"}, "la larghezza della vista (x2 - x1) \u00E8 troppo piccola per disegnarla."},
        {{"--random", "1k", "--view", "0 2 1e308 -1e308"}, "l'altezza della vista (y2 - y1) supera il numero pi\u00F9 grande."},
        {{"--random", "1k", "--view", "0 2 -1e-320 0"}, "l'altezza della vista (y2 - y1) \u00E8 troppo piccola per disegnarla."},
        {{"--random", "1k", "--ifs", Path("zero.ifs"), "--weights", "file"}, "i pesi sono tutti nulli."},
        {{"--random", "1k", "--ifs", Path("plain.png")}, Path("plain.png") + ": non è un file PNG."},
        {{"--random", "1k", "--seed", "--"}, "l'opzione --seed vuole un valore."},
        {{"--random", "1k", "--ifs", Path("zero.ifs"), "--save-ifs", Path("saved.ifs"), "--threads", "x"},
         "--threads: atteso un numero intero da 1 a 256, trovato \u00ABx\u00BB."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(Path("out.png"));
        const Outcome run = Run(args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.err, "tavrel-render: " + c.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(Path("out.png"))) << c.message;
        // Matters for the last row, where --save-ifs is in order and --threads is not: the figure
        // must not be saved before all options have been checked.
        EXPECT_FALSE(std::filesystem::exists(Path("saved.ifs"))) << c.message;
    }
}

// On a terminal a line rewritten in place shows the points done; elsewhere nothing is printed.
TEST_F(RandomRender, ProgressOnlyOnATerminal) {
    const std::string command = Render + " --random 3M --threads 1 " + Path("tty.bmp");
    Command run;
    // script runs the command on a pseudo-terminal: -q drops its own start and end lines, -e
    // passes on the command's exit status and /dev/null takes the recording. Run cannot be used,
    // since it puts the renderer itself first.
    run.args = {"/usr/bin/script", "-qec", command, "/dev/null"};
    run.env = {"XDG_RUNTIME_DIR=" + folder, "LC_ALL=C"};
    const Outcome outcome = RunProgram(run);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The carriage return takes the cursor back to the start of the line; the last rewriting must
    // show all 3000000 points. Rendered checks the other half, that nothing is printed when there
    // is no terminal.
    EXPECT_NE(outcome.out.find("\rpunti: 3000000 di 3000000 ("), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("milioni al secondo"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Path("tty.bmp")));
}

}  // namespace

namespace {

// A PNG file's bit depth and colour type, from its header.
std::pair<int, int> DepthAndColourType(const std::string& bytes) {
    // The header's layout: 8 bytes of signature, 4 of length, 4 of type, 4 each of width and
    // height, which puts the depth at 24 and the colour type at 25. A shorter file gives {0, 0},
    // which matches no expected pair.
    if (bytes.size() < 26) return {0, 0};
    return {static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

// The weights add up to 1000 and the 500 rounds to the nearest whole number: white gives (255000 +
// 500) / 1000 = 255.
int Luminance(QRgb c) { return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000; }

}  // namespace

// The fern on black at 50 points a pixel: by density the lit pixels' brightness spreads over much of
// the range; by map each map's colour is shaded by the density, in many colours.
TEST_F(RandomRender, ToneSpreadsTheDensityAndShadesTheMaps) {
    const std::vector<std::string> fern = {"--example", "felce", "--random", "12550k", "--background", "black", "--tone", "on"};
    std::vector<std::string> density = fern, byMap = fern;
    density.insert(density.end(), {"--color-by", "density"});
    byMap.insert(byMap.end(), {"--color-by", "map", "--supersample", "2"});
    Rendered(density, "density.png");
    Rendered(byMap, "map.png");
    const QImage d(QString::fromStdString(Path("density.png")));
    std::vector<int> levels;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x)
            if ((d.pixel(x, y) & 0xFFFFFF) != 0) levels.push_back(Luminance(d.pixel(x, y)));
    ASSERT_GT(levels.size(), 10000U);
    std::sort(levels.begin(), levels.end());
    // Takes the 5th and 95th percentile, so a few very dark or very bright pixels do not decide
    // the spread; with 10001 levels these are entries 500 and 9500.
    const int low = levels[levels.size() * 5 / 100], high = levels[levels.size() * 95 / 100];
    EXPECT_GE(high - low, 120) << low << " to " << high;

    const QImage m(QString::fromStdString(Path("map.png")));
    std::set<QRgb> colours;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) colours.insert(m.pixel(x, y));
    // Flat colours would be about one per map plus the background; this many need shades between
    // them.
    EXPECT_GE(colours.size(), 1000U);
}

// Every palette listed draws, each its own picture; a map's place in the gradient changes it.
TEST_F(RandomRender, EveryListedPaletteDraws) {
    const Outcome list = Run({"--list-palettes"});
    ASSERT_EQ(list.status, 0) << list.err;
    std::vector<std::string> names;
    std::istringstream lines(list.out);
    for (std::string name; std::getline(lines, name);) names.push_back(name);
    EXPECT_GE(names.size(), 12U);
    for (const char* wanted : {"viridis", "magma", "inferno", "plasma", "cividis", "warm", "cold", "fire", "ice", "earth", "grey"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
    // A set, so two palettes that gave the same file would count once and the sizes compared at
    // the end would differ.
    std::set<std::string> files;
    for (const std::string& name : names) {
        const std::string bytes = Rendered({"--example", "felce", "--random", "300k", "--size", "120", "--color-by", "palette",
                                            "--palette", name},
                                           name + ".png");
        EXPECT_GT(bytes.size(), 1000U) << name;
        files.insert(bytes);
    }
    EXPECT_EQ(files.size(), names.size());
}

// The picture's shape and format as asked, read back from the files.
TEST_F(RandomRender, ShapesAndFormats) {
    // --width and --height count pixels as they stand, whereas --size 150 gives 151.
    const std::vector<std::string> fern = {"--example", "felce", "--random", "500k", "--width", "300", "--height", "200"};
    const struct {
        std::vector<std::string> more;
        // As in the PNG header: bits per channel, and 2 for red, green and blue or 6 with alpha
        // added.
        int depth, type;
    } cases[] = {{{}, 8, 2},
                 {{"--transparent"}, 8, 6},
                 {{"--bits", "16"}, 16, 2},
                 {{"--bits", "16", "--transparent", "--color-by", "density", "--tone", "on"}, 16, 6},
                 {{"--transparent", "--color-by", "palette", "--supersample", "2"}, 8, 6}};
    for (const auto& c : cases) {
        std::vector<std::string> args = fern;
        args.insert(args.end(), c.more.begin(), c.more.end());
        const std::string bytes = Rendered(args, "shape.png");
        EXPECT_EQ(DepthAndColourType(bytes), std::make_pair(c.depth, c.type)) << args.back();
        const QImage image(QString::fromStdString(Path("shape.png")));
        ASSERT_EQ(image.size(), QSize(300, 200));
        if (c.type != 6) continue;
        // The corners lie outside the fern: nothing drawn there.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(299, 199)), 0);
        int opaque = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x) opaque += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(opaque, 1000);
    }
    // A wide picture shows the same fern as a square one, widened: its height spans the view.
    Rendered({"--example", "felce", "--random", "500k", "--width", "400", "--height", "101"}, "wide.png");
    const QImage wide(QString::fromStdString(Path("wide.png")));
    // Start beyond the opposite edges, so that the first coloured pixel sets both.
    int left = 400, right = -1;
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x)
            if (wide.pixel(x, y) != qRgb(255, 255, 255)) left = std::min(left, x), right = std::max(right, x);
    // The fern keeps to the middle half of the 400 columns instead of being stretched across them.
    EXPECT_GT(left, 100);
    EXPECT_LT(right, 300);
}

// The look travels with the figure: the PNG's entry carries it, and drawing that entry again at
// random gives the same picture.
TEST_F(RandomRender, TheLookRidesInThePng) {
    Rendered({"--example", "felce", "--random", "400k", "--size", "150", "--color-by", "palette", "--palette", "magma",
              "--gamma", "3.5", "--vibrancy", "0.5"},
             "look.png");
    const std::string text = IfsTextOfPng(Path("look.png"));
    // 3.5 and 0.5 are the gamma and vibrancy asked for; the 1 between them was not given on the
    // command line.
    EXPECT_NE(text.find("; colore tono si 3.5 1 0.5"), std::string::npos) << text;
    EXPECT_NE(text.find("; colore tavolozza magma"), std::string::npos) << text;
    // Neither palette nor gamma nor vibrancy is given here, so they must come from the PNG's
    // entry.
    Rendered({"--ifs", Path("look.png"), "--random", "400k", "--size", "150", "--color-by", "palette"}, "again.png");
    // An option given on the command line overrides what the entry carries.
    Rendered({"--ifs", Path("look.png"), "--random", "400k", "--size", "150", "--color-by", "palette", "--palette", "grey"},
             "grey.png");
    const QImage look(QString::fromStdString(Path("look.png"))), again(QString::fromStdString(Path("again.png")));
    EXPECT_EQ(again, look);
    EXPECT_NE(QImage(QString::fromStdString(Path("grey.png"))), look);
}
