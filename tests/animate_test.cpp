// tavrel-render --animate run as a program: its ends are the keyframes' stills, a range is the
// whole run's frames byte for byte, every frame carries its maps, bad command lines refused.
#include "animateoptions.h"
#include "ifsentries.h"
#include "imagefile.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string Render = TAVREL_RENDER;

// Binary mode keeps the bytes as they are for comparison. A file that cannot be opened gives an
// empty string, so two missing files would compare equal.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A triangle turning into a two-map dragon, with a third keyframe that zooms into the second.
const char* const Keys = "triangolo {\n"
                         "; vista -0.1 1.1 -0.1 1.1\n"
                         "  0.5 0 0 0.5 0 0 0.3\n  0.5 0 0 0.5 0.5 0 0.3\n  0.5 0 0 0.5 0 0.5 0.4\n}\n"
                         "drago {\n"
                         "; vista -0.5 1.5 -1 1\n"
                         "  0.5 -0.5 0.5 0.5 0 0 0.5\n  -0.5 -0.5 0.5 -0.5 1 0 0.5\n}\n"
                         "vicino {\n"
                         "; vista 0.2 0.6 -0.2 0.2\n"
                         "  0.5 -0.5 0.5 0.5 0 0 0.5\n  -0.5 -0.5 0.5 -0.5 1 0 0.5\n}\n";

// Each test gets a fresh temporary folder with keys.ifs in it, deleted with the fixture. The tests
// can therefore reuse file names and count what a run leaves behind.
class Animate : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a program run reads it.
        std::ofstream(Path("keys.ifs")) << Keys;
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // The locale is pinned because the tests compare the program's messages as text. The runtime
    // directory is the test's own folder, so files left there would show in the count of the last
    // Animate test.
    Outcome Run(const std::vector<std::string>& args) const {
        Command run;
        run.args.push_back(Render);
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.env.push_back("XDG_RUNTIME_DIR=" + folder);
        run.env.push_back("LC_ALL=C");
        return RunProgram(run);
    }
    // One common format lets pictures stored differently, such as PNG and BMP, be compared pixel
    // by pixel. A file that does not load gives a null image, and two null images are equal.
    QImage Image(const std::string& name) const { return QImage(QString::fromStdString(Path(name))).convertToFormat(QImage::Format_RGB32); }

    QTemporaryDir dir;
    std::string folder;
};

// The fixed seed makes separate runs comparable: a still and a frame of the same figure draw the
// same points. Size 200 gives pictures of 201 x 201 pixels.
const std::vector<std::string> Drawing = {"--random", "300k", "--size", "200", "--color-by", "map", "--seed", "7"};

// The first list is copied, so the shared ones stay unchanged between runs.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Seven frames are numbered 0 to 6. The first must equal the still of triangolo and the last that
// of vicino, both drawn with the same options.
TEST_F(Animate, FirstAndLastFramesAreTheKeyframesDrawnAsStills) {
    const Outcome run = Run(With(Drawing, {"--animate", Path("keys.ifs"), "--frames", "7", Path("f-%03d.png")}));
    ASSERT_EQ(run.status, 0) << run.err;
    for (int frame = 0; frame < 7; ++frame) EXPECT_TRUE(std::filesystem::exists(Path("f-00" + std::to_string(frame) + ".png")));
    EXPECT_NE(run.out.find("fotogramma 6: " + Path("f-006.png")), std::string::npos) << run.out;
    for (const auto& [name, frame] : {std::pair{"triangolo", "f-000.png"}, std::pair{"vicino", "f-006.png"}}) {
        const Outcome still = Run(With(Drawing, {"--ifs", Path("keys.ifs"), "--name", name, Path("still.png")}));
        ASSERT_EQ(still.status, 0) << still.err;
        const QImage a = Image(frame), b = Image("still.png");
        // Without this check, two pictures that both failed to load would pass as equal.
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a, b) << name;
    }
    // A frame between differs from both ends, and holds the figure it shows.
    EXPECT_NE(Image("f-002.png"), Image("f-000.png"));
    const std::string text = IfsTextOfPng(Path("f-002.png"));
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, "f-002.png");
    // The text in the picture describes one figure, the blended one, and not the keyframes it
    // comes from.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].maps, 3);  // the triangle's third map shrinking away
    ASSERT_TRUE(entries[0].view.has_value());
}

// The same triangle in two gradients, its maps at other places: the colours alone change, each
// end frame is its entry's still and the frame between is neither.
TEST_F(Animate, FramesBlendTheKeyframesColours) {
    // From viola to verde the first map's place goes from 0 to 1 and the third's from 1 to 0,
    // while the second stays at 0.5. Maps and view are the same in both entries, so a difference
    // between frames can come from colour alone.
    std::ofstream(Path("colours.ifs")) << "viola {\n; vista -0.1 1.1 -0.1 1.1\n; colore tavolozza magma\n"
                                          "; colore mappe 0 0.5 0.5 0.5 1 0.5\n"
                                          "  0.5 0 0 0.5 0 0 0.3\n  0.5 0 0 0.5 0.5 0 0.3\n  0.5 0 0 0.5 0 0.5 0.4\n}\n"
                                          "verde {\n; vista -0.1 1.1 -0.1 1.1\n; colore tavolozza viridis\n"
                                          "; colore mappe 1 0.5 0.5 0.5 0 0.5\n"
                                          "  0.5 0 0 0.5 0 0 0.3\n  0.5 0 0 0.5 0.5 0 0.3\n  0.5 0 0 0.5 0 0.5 0.4\n}\n";
    // Like Drawing, but coloured by palette, so that the gradients and places written in the
    // entries show in the picture.
    const std::vector<std::string> palette = {"--random", "300k", "--size", "200", "--color-by", "palette", "--seed", "7"};
    const Outcome run = Run(With(palette, {"--animate", Path("colours.ifs"), "--frames", "3", Path("c-%d.png")}));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& [name, frame] : {std::pair{"viola", "c-0.png"}, std::pair{"verde", "c-2.png"}}) {
        const Outcome still = Run(With(palette, {"--ifs", Path("colours.ifs"), "--name", name, Path(std::string(name) + ".png")}));
        ASSERT_EQ(still.status, 0) << still.err;
        EXPECT_EQ(Image(frame), Image(std::string(name) + ".png")) << name;
    }
    // Gives the equalities above their weight: if the entries' colours were ignored, the two
    // stills would be the same picture and the loop would still pass.
    EXPECT_NE(Image("viola.png"), Image("verde.png"));
    EXPECT_NE(Image("c-1.png"), Image("c-0.png"));
    EXPECT_NE(Image("c-1.png"), Image("c-2.png"));
    // The middle frame carries its blended places: half way between 0 and 1.
    const std::string text = IfsTextOfPng(Path("c-1.png"));
    EXPECT_NE(text.find("colore mappe 0.5 0.5 0.5 0.5 0.5 0.5"), std::string::npos) << text;
    // A gradient named on the command line holds for every frame: the ends are then the stills in it.
    const Outcome named = Run(With(palette, {"--palette", "grey", "--animate", Path("colours.ifs"), "--frames", "3", Path("g-%d.png")}));
    ASSERT_EQ(named.status, 0) << named.err;
    const Outcome still = Run(With(palette, {"--palette", "grey", "--ifs", Path("colours.ifs"), "--name", "viola", Path("grey.png")}));
    ASSERT_EQ(still.status, 0) << still.err;
    EXPECT_EQ(Image("g-0.png"), Image("grey.png"));
}

// The flame format lists a map column by column: 0.5 0.5 -0.5 0.5 here stands where keys.ifs has
// 0.5 -0.5 0.5 0.5 row by row. The two flames have three maps and two, so the keyframes differ in
// their number of maps as well.
TEST_F(Animate, FlamesAreKeyframesToo) {
    std::ofstream(Path("keys.flame")) << "<flames>\n"
        "<flame name=\"tri\" size=\"201 201\" center=\"0.5 0.5\" scale=\"160\">\n"
        "  <xform weight=\"1\" linear=\"1\" coefs=\"0.5 0 0 0.5 0 0\"/>\n"
        "  <xform weight=\"1\" linear=\"1\" coefs=\"0.5 0 0 0.5 0.5 0\"/>\n"
        "  <xform weight=\"1\" linear=\"1\" coefs=\"0.5 0 0 0.5 0 0.5\"/>\n"
        "</flame>\n"
        "<flame name=\"drago\" size=\"201 201\" center=\"0.4 0\" scale=\"120\">\n"
        "  <xform weight=\"1\" linear=\"1\" coefs=\"0.5 0.5 -0.5 0.5 0 0\"/>\n"
        "  <xform weight=\"1\" linear=\"1\" coefs=\"-0.5 0.5 -0.5 -0.5 1 0\"/>\n"
        "</flame>\n</flames>\n";
    const Outcome run = Run(With(Drawing, {"--animate", Path("keys.flame"), "--frames", "4", Path("fl-%d.png")}));
    ASSERT_EQ(run.status, 0) << run.err;
    for (const auto& [name, frame] : {std::pair{"tri", "fl-0.png"}, std::pair{"drago", "fl-3.png"}}) {
        const Outcome still = Run(With(Drawing, {"--ifs", Path("keys.flame"), "--name", name, "--size", "200", Path("still.png")}));
        ASSERT_EQ(still.status, 0) << still.err;
        EXPECT_EQ(Image(frame), Image("still.png")) << name;
    }
}

// A range includes both its ends, and its files keep the numbers of the whole run: 2:3 writes
// part-2 and part-3. The bytes are compared, not just the pixels, so the text inside the PNG must
// match too.
TEST_F(Animate, ARangeWritesExactlyItsFramesAsTheWholeRunDoes) {
    ASSERT_EQ(Run(With(Drawing, {"--animate", Path("keys.ifs"), "--frames", "5", "--loop", Path("all-%d.png")})).status, 0);
    const Outcome part = Run(With(Drawing, {"--animate", Path("keys.ifs"), "--frames", "5", "--loop", "--frame-range", "2:3",
                                            Path("part-%d.png")}));
    ASSERT_EQ(part.status, 0) << part.err;
    for (int frame : {2, 3}) {
        const std::string mine = Contents(Path("part-" + std::to_string(frame) + ".png"));
        // Contents returns an empty string for a missing file; the size check keeps two of those
        // from passing as equal.
        EXPECT_GT(mine.size(), 500u);
        EXPECT_EQ(mine, Contents(Path("all-" + std::to_string(frame) + ".png"))) << frame;
    }
    for (int frame : {0, 1, 4}) EXPECT_FALSE(std::filesystem::exists(Path("part-" + std::to_string(frame) + ".png")));
}

// Frames counted by FFmpeg's own reader, as a player would see them.
std::string Probe(const std::string& file) {
    Command run;
    run.args = {"/usr/bin/ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                "stream=codec_name,width,height,nb_read_frames", "-of", "csv=p=0", file};
    const Outcome probe = RunProgram(run);
    EXPECT_EQ(probe.status, 0) << probe.err;
    return probe.out;
}

TEST_F(Animate, VideosHoldEveryFrame) {
    const Outcome mp4 = Run(With(Drawing, {"--animate", Path("keys.ifs"), "--frames", "24", Path("film.mp4")}));
    ASSERT_EQ(mp4.status, 0) << mp4.err;
    // Progress belongs on a terminal, so a captured standard error must stay empty.
    EXPECT_EQ(mp4.err, "");
    EXPECT_EQ(mp4.out, "video: 24 fotogrammi in " + Path("film.mp4") + "\n");
    // 201 pixels a side, made even for the encoder.
    EXPECT_EQ(Probe(Path("film.mp4")), "h264,202,202,24\n");
    // Of six frames the range 1:3 keeps three, and the count must be that of the range. The
    // capitals in the file name check that the format is chosen whatever the case of the ending.
    const Outcome webm = Run(With(Drawing, {"--animate", Path("keys.ifs"), "--frames", "6", "--loop", "--fps", "12",
                                            "--frame-range", "1:3", Path("film.WEBM")}));
    ASSERT_EQ(webm.status, 0) << webm.err;
    EXPECT_EQ(Probe(Path("film.WEBM")), "vp9,202,202,3\n");
    // The grid's steps, two a second: the last one too.
    const Outcome steps = Run({"--steps", "5", "--every-step", Path("steps.mp4"), Path("last.png")});
    ASSERT_EQ(steps.status, 0) << steps.err;
    // The grid's default size of 500 makes 501 pixels a side, evened to 502; five steps give five
    // frames.
    EXPECT_EQ(Probe(Path("steps.mp4")), "h264,502,502,5\n");
}

// Steps are numbered from 1, while the frames of --animate start at 0.
TEST_F(Animate, EveryStepTakesANumberedNameInItsFormat) {
    const Outcome run = Run({"--steps", "3", "--every-step", Path("passo-%02d.png"), Path("last.bmp")});
    ASSERT_EQ(run.status, 0) << run.err;
    for (int step = 1; step <= 3; ++step) {
        const std::string file = Path("passo-0" + std::to_string(step) + ".png");
        // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
        // offset of 1.
        EXPECT_EQ(Contents(file).substr(1, 3), "PNG") << file;
        // No map is given on the command line, so these are the three start-up maps.
        EXPECT_EQ(ListIfsEntries(IfsTextOfPng(file), file).at(0).maps, 3);
    }
    // The last step and the final output are the same drawing, saved here in two formats.
    EXPECT_EQ(QImage(QString::fromStdString(Path("passo-03.png"))).convertToFormat(QImage::Format_RGB32),
              QImage(QString::fromStdString(Path("last.bmp"))).convertToFormat(QImage::Format_RGB32));
    // The bad pattern must be noticed before any drawing: the output file, whose own name is fine,
    // must not exist either.
    const Outcome bad = Run({"--steps", "3", "--every-step", Path("p-%s.png"), Path("x.bmp")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_FALSE(std::filesystem::exists(Path("x.bmp")));
}

// Each command line has one fault and must end with status 2, the status of a UsageError. The
// flat.ifs case is about the file's content: its message has to name the file, the line and the
// entry.
TEST_F(Animate, BadCommandLinesAreRefusedBeforeAnythingIsWritten) {
    std::ofstream(Path("flat.ifs")) << "solido {\n 0 0 0 0 0 0 0\n 0 0 0 0 0 0 0\n 0 0 0 0 0 0 0\n 0 0 0 0 0 0 0 0 0 0 0 0 1\n}\n";
    // The message is a piece to be found in standard error, so text before or after it does not
    // matter.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string keys = Path("keys.ifs");
    for (const Case& c : std::vector<Case>{
             {{"--animate", keys, Path("a-%d.png")}, "--animate vuole --frames: quanti fotogrammi"},
             {{"--frames", "3", Path("a-%d.png")}, "--frames, --loop, --linear, --frame-range e --fps valgono solo con --animate"},
             {{"--animate", keys, "--frames", "3", Path("a.png")},
              "il nome dei fotogrammi vuole un solo numero come %d o %04d, trovato «" + Path("a.png") + "»"},
             {{"--animate", keys, "--frames", "3", Path("a-%s.png")},
              "il nome dei fotogrammi vuole un numero come %d o %04d, trovato «" + Path("a-%s.png") + "»"},
             {{"--animate", keys, "--frames", "3", "--frame-range", "1:3", Path("a-%d.png")},
              "--frame-range: i fotogrammi vanno da 0 a 2"},
             {{"--animate", keys, "--frames", "3", "--frame-range", "2:1", Path("a-%d.png")},
              "--frame-range: il primo fotogramma viene dopo l'ultimo in «2:1»"},
             {{"--animate", keys, "--frames", "0", Path("a-%d.png")}, "--frames: atteso un numero da 1 a 1000000, trovato «0»"},
             {{"--animate", keys, "--frames", "3", "--ifs", keys, Path("a-%d.png")},
              "--animate prende figure e viste dal suo file: niente --ifs, --example, --t1..--t3, --view o --fit"},
             {{"--animate", Path("flat.ifs"), "--frames", "3", Path("a-%d.png")}, Path("flat.ifs") + ", riga 1: voce «solido»: "},
         }) {
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The two entries are keys.ifs from SetUp and flat.ifs from this test. One count after the
    // loop covers every case, since a file written by any of the runs would still be there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
}

// The width is a minimum: %02d leaves 123 whole, and %3d without a zero pads 5 with two spaces. A
// doubled percent sign gives a single one and does not count as the number's place.
TEST(FrameFileName, PutsTheNumberWhereThePatternSays) {
    EXPECT_EQ(FrameFileName("f-%04d.png", 7), "f-0007.png");
    EXPECT_EQ(FrameFileName("f%d.png", 1234), "f1234.png");
    EXPECT_EQ(FrameFileName("100%%-%3d.png", 5), "100%-  5.png");
    EXPECT_EQ(FrameFileName("%02d.png", 123), "123.png");
    // In turn: no number, two numbers, another conversion, a percent sign with nothing after it, a
    // flag before the width, and a width too large for an integer.
    for (const char* bad : {"f.png", "%d-%d.png", "%x.png", "%", "f-%-4d.png", "%99999999999999999999d.png"})
        EXPECT_THROW(FrameFileName(bad, 1), std::invalid_argument) << bad;
}

}  // namespace
