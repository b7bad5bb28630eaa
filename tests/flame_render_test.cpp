// Flame files between tavrel-render and a fractal-flame renderer (flam3-render, run as a program):
// a flame drawn by both lies on itself within a pixel, Tavrel's saved flame draws as Tavrel drew
// it, the renderer's PNG opens in Tavrel, and flames that are not affine are refused.
#include "run_program.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>
#include <zlib.h>
#include <utility>
#include <vector>

namespace {

const std::string Renderer = "/usr/bin/flam3-render";

class FlameRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(Renderer)) << "flam3-render is missing: scripts/deps.sh installs it";
        dir_ = std::filesystem::temp_directory_path() /
               ("flame_render_test_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& text) const { std::ofstream(Path(name)) << text; }

    // The flame file drawn by the renderer into `png`, seeded so that every run draws alike.
    void DrawWithRenderer(const std::string& flame, const std::string& png) const {
        Command run;
        run.args = {Renderer};
        run.env = {"out=" + Path(png), "isaac_seed=tavrel", "nthreads=2", "verbose=0"};
        std::ifstream in(Path(flame));
        run.input.assign(std::istreambuf_iterator<char>(in), {});
        run.seconds = 120;
        const Outcome outcome = RunProgram(run);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }

    Outcome Tavrel(std::vector<std::string> args) const {
        args.insert(args.begin(), TAVREL_RENDER);
        Command run;
        run.args = args;
        run.seconds = 120;
        return RunProgram(run);
    }

    std::filesystem::path dir_;
};

// A palette of 256 white colours, as flame files write one.
std::string WhitePalette() {
    std::string text = "<palette count=\"256\" format=\"RGB\">\n";
    for (int k = 0; k < 256; ++k) text += k % 8 == 7 ? "FFFFFF\n" : "FFFFFF";
    return text + "</palette>\n";
}

// Tavrel's random algorithm, the renderer's own process: its points with the file's weights.
const std::vector<std::string> AtRandom = {"--random", "20M", "--weights", "file", "--seed", "7"};

// Picture settings every figure shares: a sharp, dense picture of white points on black.
const char* const Sharp = R"(background="0 0 0" brightness="4" gamma="4" quality="200" oversample="1" filter="0.2" estimator_radius="0")";

struct Figure {
    const char* name;
    std::string flame;
};

std::vector<Figure> Figures() {
    return {
        // Barnsley's fern, upright on the renderer's picture.
        {"felce", std::string(R"(<flame name="felce" size="501 501" center="0 -5" scale="45" )") + Sharp + R"(>
 <xform weight="0.01" color="0" linear="1" coefs="0 0 0 0.16 0 0"/>
 <xform weight="0.85" color="0.3" linear="1" coefs="0.85 0.04 -0.04 0.85 0 -1.6"/>
 <xform weight="0.07" color="0.6" linear="1" coefs="0.2 -0.23 0.26 0.22 0 -1.6"/>
 <xform weight="0.07" color="1" linear="1" coefs="-0.15 -0.26 -0.28 0.24 0 -0.44"/>
)" + WhitePalette() + "</flame>\n"},
        // Three maps, one scaled by its linear weight and one with a post transform, the camera turned.
        {"girata", std::string(R"(<flame name="girata" size="451 451" center="0.45 0.4" scale="260" rotate="35" )") + Sharp + R"(>
 <xform weight="0.3" linear="1" coefs="0.5 0.1 0 0.5 0 0"/>
 <xform weight="0.3" linear="0.8" coefs="0.6 0 0.05 0.6 1 0"/>
 <xform weight="0.4" linear="1" coefs="0.5 0 0 0.5 0 0.2" post="0.9 0.2 -0.1 1 0.05 0.4"/>
)" + WhitePalette() + "</flame>\n"},
        // A two-map dragon seen through a final transform, zoomed.
        {"drago", std::string(R"(<flame name="drago" size="401 401" center="0.3 0.1" scale="150" zoom="0.5" )") + Sharp + R"(>
 <xform weight="0.5" linear="1" coefs="0.5 -0.5 0.5 0.5 0 0"/>
 <xform weight="0.5" linear="1" coefs="-0.5 -0.5 0.5 -0.5 1 0"/>
 <finalxform linear="1" coefs="0.8 0.3 -0.2 1.1 0.1 -0.2"/>
)" + WhitePalette() + "</flame>\n"},
    };
}

// The text of the PNG file's zTXt chunk `key`, inflated; empty when it has none.
std::string CompressedText(const std::string& path, const std::string& key) {
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::size_t length = 0;
        for (std::size_t k = 0; k < 4; ++k) length = length << 8 | static_cast<unsigned char>(png[at + k]);
        const std::string type = png.substr(at + 4, 4), body = png.substr(at + 8, length);
        if (type == "zTXt" && body.starts_with(key + '\0')) {
            z_stream stream{};
            inflateInit(&stream);
            const std::string packed = body.substr(key.size() + 2);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
            stream.avail_in = static_cast<uInt>(packed.size());
            std::string text(1 << 20, '\0');
            stream.next_out = reinterpret_cast<Bytef*>(text.data());
            stream.avail_out = static_cast<uInt>(text.size());
            const int result = inflate(&stream, Z_FINISH);
            text.resize(text.size() - stream.avail_out);
            inflateEnd(&stream);
            return result == Z_STREAM_END ? text : std::string();
        }
        at += 12 + length;
    }
    return {};
}

using Pixels = std::set<std::pair<int, int>>;

Pixels Where(const QImage& image, bool (*keep)(QRgb)) {
    Pixels found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (keep(image.pixel(x, y))) found.insert({x, y});
    return found;
}

// Tavrel's points: its blue on a white picture.
Pixels TavrelLit(const QImage& image) {
    return Where(image, [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 100 && qGreen(c) < 100; });
}
// The renderer's: anything drawn on its black; bright ones at least half way to full.
Pixels RendererLit(const QImage& image) {
    return Where(image, [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) >= 1; });
}
Pixels RendererBright(const QImage& image) {
    return Where(image, [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) >= 128; });
}

// The share of `from` within one pixel (in x and y) of a pixel of `to`.
double ShareNear(const Pixels& from, const Pixels& to) {
    if (from.empty()) return 0;
    std::size_t near = 0;
    for (const auto& [x, y] : from) {
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
            for (int dy = -1; dy <= 1 && !found; ++dy) found = to.count({x + dx, y + dy}) > 0;
        near += found ? 1 : 0;
    }
    return static_cast<double>(near) / static_cast<double>(from.size());
}

// Tavrel's picture and the renderer's lie on each other: 99 % of Tavrel's points within a pixel
// of the renderer's, 97 % of the renderer's bright ones within a pixel of Tavrel's.
void ExpectAgree(const QImage& tavrel, const QImage& renderer, const std::string& what) {
    ASSERT_FALSE(tavrel.isNull()) << what;
    ASSERT_FALSE(renderer.isNull()) << what;
    ASSERT_EQ(tavrel.size(), renderer.size()) << what;
    const Pixels ours = TavrelLit(tavrel);
    const Pixels theirs = RendererLit(renderer), bright = RendererBright(renderer);
    ASSERT_GT(ours.size(), 5000u) << what;
    ASSERT_GT(bright.size(), 5000u) << what;
    const double oursNear = ShareNear(ours, theirs), brightNear = ShareNear(bright, ours);
    std::printf("%s: %zu Tavrel points, %.4f near the renderer's; %zu bright renderer points, %.4f near Tavrel's\n",
                what.c_str(), ours.size(), oursNear, bright.size(), brightNear);
    EXPECT_GE(oursNear, 0.99) << what;
    EXPECT_GE(brightNear, 0.97) << what;
}

}  // namespace

TEST_F(FlameRender, FlameDrawnByTheRendererAndByTavrelAgree) {
    for (const Figure& figure : Figures()) {
        const std::string name = figure.name;
        Write(name + ".flame", "<flames>\n" + figure.flame + "</flames>\n");
        DrawWithRenderer(name + ".flame", name + "-renderer.png");
        std::vector<std::string> args = {"--ifs", Path(name + ".flame"), Path(name + "-tavrel.png")};
        args.insert(args.begin(), AtRandom.begin(), AtRandom.end());
        const Outcome outcome = Tavrel(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        ExpectAgree(QImage(QString::fromStdString(Path(name + "-tavrel.png"))),
                    QImage(QString::fromStdString(Path(name + "-renderer.png"))), name);
    }
    // The window's own picture, the settled set of the grid, lies on the renderer's fern too.
    const Outcome grid = Tavrel({"--ifs", Path("felce.flame"), Path("felce-grid.png")});
    ASSERT_EQ(grid.status, 0) << grid.err;
    ExpectAgree(QImage(QString::fromStdString(Path("felce-grid.png"))), QImage(QString::fromStdString(Path("felce-renderer.png"))),
                "felce, grid");
}

TEST_F(FlameRender, TavrelsSavedFlameDrawsAsTavrelDrewIt) {
    for (const Figure& figure : Figures()) {
        const std::string name = figure.name;
        Write(name + ".flame", "<flames>\n" + figure.flame + "</flames>\n");
        // Opened, then saved as a flame of its own; the saved flame drawn again by both.
        std::vector<std::string> args = {"--ifs", Path(name + ".flame"), "--name", name, "--save-flame", Path("saved.flame"),
                                         Path(name + "-tavrel.png")};
        args.insert(args.begin(), AtRandom.begin(), AtRandom.end());
        const Outcome saved = Tavrel(args);
        ASSERT_EQ(saved.status, 0) << saved.err;
        Write("one.flame", [&] {
            // The renderer draws one flame a file: the one just saved, alone.
            std::ifstream in(Path("saved.flame"));
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            const std::size_t begin = text.find("<flame name=\"" + name + "\"");
            return text.substr(begin, text.find("</flame>", begin) + 8 - begin) + "\n";
        }());
        DrawWithRenderer("one.flame", name + "-saved.png");
        QImage renderer(QString::fromStdString(Path(name + "-saved.png")));
        // Its palette is Tavrel's blue: made white, as the other figures' are.
        for (int y = 0; y < renderer.height(); ++y)
            for (int x = 0; x < renderer.width(); ++x) {
                const int v = qBlue(renderer.pixel(x, y));
                renderer.setPixel(x, y, qRgb(v, v, v));
            }
        ExpectAgree(QImage(QString::fromStdString(Path(name + "-tavrel.png"))), renderer, name + " saved");
    }
    // Every figure is an entry of the one file.
    std::ifstream in(Path("saved.flame"));
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const Figure& figure : Figures()) EXPECT_NE(text.find(std::string("name=\"") + figure.name + "\""), std::string::npos);
}

TEST_F(FlameRender, RenderersPngOpensInTavrelAsItsFlameDoes) {
    const Figure figure = Figures()[2];
    Write("drago.flame", "<flames>\n" + figure.flame + "</flames>\n");
    DrawWithRenderer("drago.flame", "drago.png");
    const Outcome fromPng = Tavrel({"--random", "20M", "--weights", "file", "--ifs", Path("drago.png"), Path("from-png.png")});
    ASSERT_EQ(fromPng.status, 0) << fromPng.err;
    const Outcome fromFlame = Tavrel({"--random", "20M", "--weights", "file", "--ifs", Path("drago.flame"), Path("from-flame.png")});
    ASSERT_EQ(fromFlame.status, 0) << fromFlame.err;
    const QImage a(QString::fromStdString(Path("from-png.png"))), b(QString::fromStdString(Path("from-flame.png")));
    ASSERT_EQ(a.size(), QSize(401, 401));
    EXPECT_EQ(a.convertToFormat(QImage::Format_RGB32), b.convertToFormat(QImage::Format_RGB32));
    ExpectAgree(a, QImage(QString::fromStdString(Path("drago.png"))), "drago from the PNG");
}

// Tavrel's PNG carries its figure as a flame too, beside its own entry: the renderer draws it as
// Tavrel drew it.
TEST_F(FlameRender, TavrelsPngCarriesAFlameTheRendererDrawsAlike) {
    Write("felce.ifs", "felce {\n ; vista -5.5 5.5 -0.5 10.5\n 0 0 0 0.16 0 0 0.01\n 0.85 0.04 -0.04 0.85 0 1.6 0.85\n"
                       " 0.2 -0.26 0.23 0.22 0 1.6 0.07\n -0.15 0.28 0.26 0.24 0 0.44 0.07\n}\n");
    std::vector<std::string> args = {"--ifs", Path("felce.ifs"), "--size", "400", Path("felce.png")};
    args.insert(args.begin(), AtRandom.begin(), AtRandom.end());
    const Outcome outcome = Tavrel(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string flame = CompressedText(Path("felce.png"), "flam3_genome");
    ASSERT_TRUE(flame.starts_with("<flame name=\"tavrel\" size=\"401 401\"")) << flame.substr(0, 200);
    Write("carried.flame", flame);
    DrawWithRenderer("carried.flame", "carried.png");
    QImage renderer(QString::fromStdString(Path("carried.png")));
    for (int y = 0; y < renderer.height(); ++y)
        for (int x = 0; x < renderer.width(); ++x) {
            const int v = qBlue(renderer.pixel(x, y));
            renderer.setPixel(x, y, qRgb(v, v, v));
        }
    ExpectAgree(QImage(QString::fromStdString(Path("felce.png"))), renderer, "felce carried in the PNG");
}

TEST_F(FlameRender, FlamesThatAreNotAffineAreRefusedAndNothingIsDrawn) {
    const std::string camera = R"(size="101 101" center="0 0" scale="40")";
    const std::string affine = R"(<xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/>)";
    const struct {
        std::string flame, message;
    } cases[] = {
        {R"(<flame name="sfera" )" + camera + R"(><xform weight="1" spherical="1" coefs="1 0 0 1 0 0"/></flame>)",
         "riga 1: la voce \u00ABsfera\u00BB usa la variazione \u00ABspherical\u00BB: si aprono solo trasformazioni affini."},
        {R"(<flame name="j" )" + camera + R"(>)" + affine + R"(<xform weight="1" linear="0.5" julia="0.5" coefs="1 0 0 1 0 0"/></flame>)",
         "riga 1: la voce \u00ABj\u00BB usa la variazione \u00ABjulia\u00BB: si aprono solo trasformazioni affini."},
        {R"(<flame name="caos" )" + camera + R"(>)" + affine + R"(<xform weight="1" linear="1" chaos="0 1" coefs="0.5 0 0 0.5 1 0"/></flame>)",
         "riga 1: la voce \u00ABcaos\u00BB usa i pesi \u00ABchaos\u00BB tra le trasformazioni."},
        {R"(<flame name="piatta" )" + camera + R"(>)" + affine + R"(<finalxform linear="1" coefs="1 1 1 1 0 0"/></flame>)",
         "riga 1: la voce \u00ABpiatta\u00BB ha una trasformazione finale non invertibile."},
        {R"(<flame name="spazio" )" + camera + R"( cam_yaw="0.5">)" + affine + R"(</flame>)",
         "riga 1: la voce \u00ABspazio\u00BB \u00E8 tridimensionale (\u00ABcam_yaw\u00BB)"},
        {R"(<flame )" + camera + R"(>)" + affine, "riga 2: manca la chiusura di \u00ABflame\u00BB."},
    };
    for (const auto& c : cases) {
        Write("x.flam3", c.flame + "\n");
        const Outcome outcome = Tavrel({"--ifs", Path("x.flam3"), Path("x.png")});
        EXPECT_EQ(outcome.status, 2) << c.flame;
        EXPECT_EQ(outcome.err, "tavrel-render: " + Path("x.flam3") + ", " + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(Path("x.png"))) << c.flame;
    }
    // Recognised by what it holds, whatever its name.
    Write("felce.ifs", R"(<flame name="a" )" + camera + ">" + affine + "</flame>");
    EXPECT_EQ(Tavrel({"--ifs", Path("felce.ifs"), Path("x.png")}).status, 0);
}
