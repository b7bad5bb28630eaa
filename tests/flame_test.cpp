// Flame files read as affine figures and written back: the coordinates mirrored in y, the linear
// weight, post and final transforms, the camera as the view, the palette and colours, the
// refusals with their reasons, and the entry added or replaced in a file.
#include "flamefile.h"
#include "ifsentries.h"
#include "pngtext.h"
#include "xmltext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Takes the six expected coefficients in the order a, b, c, d, e, f. `want` is indexed without a
// bounds check, so a shorter list would read past its end. The small tolerance absorbs the
// rounding of products and compositions such as 0.5 * 0.6.
void ExpectMap(const TAffineMap& m, std::vector<double> want) {
    const double got[] = {m.a, m.b, m.c, m.d, m.e, m.f};
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[static_cast<std::size_t>(k)], 1e-12) << "coefficient " << k;
}

// A chunk's data length, from its first four bytes at `at`.
std::size_t ChunkLength(const std::string& png, std::size_t at) {
    // PNG lengths are big-endian, so each step shifts the bytes read so far up by eight bits: 00
    // 00 01 2D gives 1 * 256 + 45 = 301. The cast matters where char is signed, since a byte from
    // 0x80 up would otherwise spread ones over the higher bits.
    std::size_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) n = n << 8 | static_cast<unsigned char>(png[at + k]);
    return n;
}

// The second argument is the file name that error messages begin with, which is why the expected
// texts below start with "f.flame".
std::vector<FlameEntry> Read(const std::string& text) { return ReadFlameEntries(text, "f.flame"); }

// 101 pixels are 100 steps between pixel centres, at 50 a unit: a view two units wide, from -1 to
// 1 on both axes. Tests that aren't about the camera use it because a flame without a scale is
// refused.
const char* const Camera = R"(size="101 101" center="0 0" scale="50")";

// The entry is always named x, a name the expected refusals repeat. `attributes` replaces the
// whole camera, so a caller that wants to add to it passes Camera plus its own text.
std::string Flame(const std::string& body, const std::string& attributes = Camera) {
    return "<flames>\n<flame name=\"x\" " + attributes + ">\n" + body + "</flame>\n</flames>\n";
}

}  // namespace

// Coefficients stand column by column in the file: "A B C D E F" means x' = A x + C y + E, y' = B
// x + D y + F. TAffineMap goes row by row, so B and C change places as well as sign.
TEST(FlameRead, MapsAreMirroredInYScaledByLinearAndComposedWithPost) {
    const auto entries = Read(Flame(R"(<xform weight="2" linear="1" coefs="1 2 3 4 5 6"/>
<xform weight="0.5" linear="0.5" coefs="0.2 0.4 0.6 0.8 1 -2"/>
<xform weight="1" linear="1" coefs="0.5 0 0 0.5 1 1" post="0 1 -1 0 0 2"/>
)"));
    ASSERT_EQ(entries.size(), 1u);
    const FlameEntry& e = entries[0];
    ASSERT_TRUE(e.refusal.empty()) << e.refusal;
    ASSERT_EQ(e.settings.maps.size(), 3u);
    // a = A, b = -C, c = -B, d = D, e = E, f = -F.
    ExpectMap(e.settings.maps[0], {1, -3, -2, 4, 5, -6});
    // The linear weight scales all six numbers, offsets included: halved they are 0.1 0.2 0.3 0.4
    // 0.5 -1, and mirroring then gives b = -0.3, c = -0.2, f = 1.
    ExpectMap(e.settings.maps[1], {0.1, -0.3, -0.2, 0.4, 0.5, 1});
    // Post after the map: in flame coordinates P(x, y) = (-y, x + 2) after (0.5x + 1, 0.5y + 1),
    // which is (-0.5y - 1, 0.5x + 3); mirrored, x' = 0.5 y - 1, y' = -0.5 x - 3.
    ExpectMap(e.settings.maps[2], {0, 0.5, -0.5, 0, -1, -3});
    // Weights come through as written and are not brought to a sum of 1; here they add up to 3.5.
    EXPECT_EQ(e.settings.weights, (std::vector<double>{2, 0.5, 1}));
}

TEST(FlameRead, FinalTransformConjugatesAndZeroWeightsAreNeverDrawn) {
    const auto entries = Read(Flame(R"(<xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/>
<xform weight="0" linear="1" coefs="0.9 0 0 0.9 3 3"/>
<xform weight="1" linear="1" coefs="0.5 0 0 0.5 1 0"/>
<finalxform linear="1" coefs="2 0 0 2 1 0"/>
)"));
    ASSERT_TRUE(entries[0].refusal.empty()) << entries[0].refusal;
    // The map of weight 0 is dropped, not kept with a zero, so the file's third xform is maps[1]
    // here.
    ASSERT_EQ(entries[0].settings.maps.size(), 2u);
    // F(p) = 2p + (1, 0): F T F^-1 halves towards F's image of T's fixed point, F(0, 0) = (1, 0)
    // and F(2, 0) = (5, 0).
    ExpectMap(entries[0].settings.maps[0], {0.5, 0, 0, 0.5, 0.5, 0});
    // Worked through in x: F^-1 gives (x - 1) / 2, T makes it (x - 1) / 4 + 1, and F gives (x - 1)
    // / 2 + 3 = 0.5 x + 2.5.
    ExpectMap(entries[0].settings.maps[1], {0.5, 0, 0, 0.5, 2.5, 0});
}

TEST(FlameRead, CameraGivesTheViewOfThePixelCentres) {
    // 201 x 101 pixels, 100 a unit after a zoom of 1: columns from x = 1 - 1 to 1 + 1, rows
    // from y = 2 - 0.5 to 2 + 0.5, mirrored to -2.5 .. -1.5.
    const auto entries =
        Read(Flame(R"(<xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/>)", R"(size="201 101" center="1 2" scale="50" zoom="1")"));
    // The view ends on the centres of the outer pixels, so the width is 200 steps / 100 = 2 and
    // not 201 / 100. Mirroring also swaps the ends in y: the flame's upper edge 2.5 becomes y1,
    // which keeps y1 below y2.
    const TViewWindow& v = entries[0].settings.view;
    EXPECT_DOUBLE_EQ(v.x1, 0);
    EXPECT_DOUBLE_EQ(v.x2, 2);
    EXPECT_DOUBLE_EQ(v.y1, -2.5);
    EXPECT_DOUBLE_EQ(v.y2, -1.5);
    EXPECT_EQ(entries[0].width, 201);
    EXPECT_EQ(entries[0].height, 101);
}

TEST(FlameRead, RotatedCameraTurnsTheMapsAboutItsCentre) {
    // A map fixing (2, 0) in flame coordinates; the camera turned a quarter about (0, 0) shows the
    // fixed point where flam3-render draws it: at (0, -2) mirrored, i.e. Tavrel's (0, 2) turned clockwise.
    const auto entries = Read(Flame(R"(<xform weight="1" linear="1" coefs="0.5 0 0 0.5 1 0"/>)",
                                    R"(size="101 101" center="0 0" scale="50" rotate="90")"));
    // Turning about the centre leaves a uniform halving as it is, so a = d = 0.5 and b = c = 0
    // still hold and only the offset moves. That is what lets the fixed point be read as (2e, 2f).
    const TAffineMap& m = entries[0].settings.maps[0];
    // Fixed point of x' = a x + b y + e, y' = c x + d y + f with a = d = 0.5, b = c = 0: (2e, 2f).
    EXPECT_NEAR(2 * m.e, 0, 1e-12);
    // The sign settles the direction of the turn: a camera turned the other way would put the
    // point at +2.
    EXPECT_NEAR(2 * m.f, -2, 1e-12);
}

TEST(FlameRead, PaletteAndColoursInEveryFormat) {
    std::string hex;
    // One entry differs from the black ones, and its three bytes differ from each other, so a
    // shifted index or swapped channels would show up as something other than 10, 11, 12.
    for (int k = 0; k < 256; ++k) hex += k == 3 ? "0A0B0C" : "000000";
    const auto entries = Read("<flames>\n<flame name=\"a\" " + std::string(Camera) +
                              R"(><xform weight="1" color="0.25" color_speed="0.75" linear="1" coefs="0.5 0 0 0.5 0 0"/>
<xform weight="1" color="1 0" symmetry="0.5" linear="1" coefs="0.5 0 0 0.5 1 0"/>
<color index="7" rgb="255 128.4 -3"/></flame>
<flame name="b" )" + Camera + R"(><xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/>
<palette count="256" format="RGB">)" + hex + R"(</palette></flame>
<flame name="c" )" + Camera + R"(><xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/></flame></flames>)");
    ASSERT_EQ(entries.size(), 3u);
    const FlameColors& a = entries[0].colors;
    // The second xform writes color="1 0"; only the first number counts.
    EXPECT_EQ(a.color, (std::vector<double>{0.25, 1}));
    EXPECT_EQ(a.speed, (std::vector<double>{0.75, 0.25}));  // symmetry s is speed (1 - s) / 2
    // One <color> element is enough for the flame to have a palette. Its components may be
    // fractions or out of range: 128.4 becomes 128 and -3 becomes 0.
    ASSERT_TRUE(a.palette);
    EXPECT_EQ((*a.palette)[7], (std::array<std::uint8_t, 3>{255, 128, 0}));
    ASSERT_TRUE(entries[1].colors.palette);
    EXPECT_EQ((*entries[1].colors.palette)[3], (std::array<std::uint8_t, 3>{10, 11, 12}));
    // With neither color_speed nor symmetry the speed is 0.5. A symmetry of 0 gives the same by
    // the formula above.
    EXPECT_EQ(entries[1].colors.speed, std::vector<double>{0.5});
    // A flame without colours keeps an empty palette, so callers can tell that the file gave none.
    EXPECT_FALSE(entries[2].colors.palette);
}

TEST(FlameRead, EntriesArePickedByNameOrFirstThatOpens) {
    const auto entries = Read(R"(<flames>
<flame name="curvo" size="101 101" scale="50"><xform weight="1" julia="1" coefs="1 0 0 1 0 0"/></flame>
<flame size="101 101" scale="50"><xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/></flame>
<flame name="dritto" size="101 101" scale="50"><xform weight="1" linear="1" coefs="0.5 0 0 0.5 1 0"/></flame>
</flames>)");
    ASSERT_EQ(entries.size(), 3u);
    // Addresses are compared because the pick is a reference into the vector passed in, which must
    // outlive it. With no name asked for, the refused first entry is passed over.
    EXPECT_EQ(&PickFlameEntry(entries, "f.flame"), &entries[1]);
    EXPECT_EQ(&PickFlameEntry(entries, "f.flame", "dritto"), &entries[2]);
    // An unnamed entry is called by its place counted from 1, refused entries included.
    EXPECT_EQ(FlameEntryTitle(entries[1]), "la voce n. 2");
    try {
        PickFlameEntry(entries, "f.flame", "curvo");
        ADD_FAILURE() << "a refused entry opened";
    } catch (const IfsError& error) {
        EXPECT_STREQ(error.what(), "f.flame, riga 2: la voce \u00ABcurvo\u00BB usa la variazione \u00ABjulia\u00BB: si aprono "
                                   "solo trasformazioni affini");
    }
    try {
        PickFlameEntry(entries, "f.flame", "altro");
        ADD_FAILURE() << "a missing entry opened";
    } catch (const IfsError& error) {
        // The list of names leaves out the unnamed entry but includes the refused one.
        EXPECT_STREQ(error.what(), "f.flame: nessuna voce \u00ABaltro\u00BB (voci: curvo, dritto)");
    }
}

TEST(FlameRead, RefusedFlamesSayWhy) {
    const char* const affine = R"(<xform weight="1" linear="1" coefs="0.5 0 0 0.5 0 0"/>)";
    // Each case breaks one rule, mostly beside a valid map, so the reason can come from nothing
    // else. The final transform "1 2 2 4" has determinant 1 * 4 - 2 * 2 = 0, and conjugating by it
    // needs an inverse.
    const struct {
        std::string body, attributes, reason;
    } cases[] = {
        {R"(<xform weight="1" linear="0.5" spherical="0.5" coefs="1 0 0 1 0 0"/>)", Camera,
         "usa la variazione \u00ABspherical\u00BB: si aprono solo trasformazioni affini"},
        {R"(<xform weight="1" linear3D="1" coefs="1 0 0 1 0 0"/>)", Camera,
         "usa la variazione \u00ABlinear3D\u00BB: si aprono solo trasformazioni affini"},
        {std::string(affine) + R"(<xform weight="1" linear="1" chaos="1 0" coefs="0.5 0 0 0.5 1 0"/>)", Camera,
         "usa i pesi \u00ABchaos\u00BB tra le trasformazioni"},
        {std::string(affine) + R"(<finalxform linear="1" coefs="1 2 2 4 0 0"/>)", Camera,
         "ha una trasformazione finale non invertibile"},
        {std::string(affine) + R"(<finalxform linear="1" swirl="1" coefs="1 0 0 1 0 0"/>)", Camera,
         "usa la variazione \u00ABswirl\u00BB: si aprono solo trasformazioni affini"},
        {affine, std::string(Camera) + R"( cam_pitch="0.3")", "\u00E8 tridimensionale (\u00ABcam_pitch\u00BB)"},
        {R"(<xform weight="1" linear="1" opacity="0.5" coefs="0.5 0 0 0.5 0 0"/>)", Camera, "usa l'opacit\u00E0 \u00ABopacity\u00BB"},
        {std::string(affine) + R"(<symmetry kind="3"/>)", Camera, "usa la simmetria \u00ABsymmetry\u00BB"},
        {R"(<xform weight="0" linear="1" coefs="0.5 0 0 0.5 0 0"/>)", Camera, "non ha trasformazioni di peso positivo"},
        {R"(<xform weight="1" linear="1" coefs="0.5 0 0 0.5 0"/>)", Camera,
         "ha l'attributo \u00ABcoefs\u00BB con 5 numeri invece di 6"},
        {affine, R"(size="101 101")", "non ha l'attributo \u00ABscale\u00BB"},
    };
    for (const auto& c : cases) {
        const auto entries = Read(Flame(c.body, c.attributes));
        // Reading does not throw for a flame it can't use: the reason is stored in the entry, so
        // other flames of the same file still open. The error comes when such an entry is picked
        // by name.
        EXPECT_EQ(entries[0].refusal, "la voce \u00ABx\u00BB " + c.reason) << c.body;
        // A refused entry holds no maps, not even the valid ones read before the offending part.
        EXPECT_TRUE(entries[0].settings.maps.empty());
    }
}

TEST(FlameRead, NotWellFormedTextsNameTheLine) {
    const struct {
        std::string text, message;
    } cases[] = {
        {"<flames>\n<flame name=\"a\">\n</flames>", "f.flame, riga 3: \u00AB</flames>\u00BB chiude \u00ABflame\u00BB"},
        {"<flames a=\"1\" a=\"2\"/>", "f.flame, riga 1: attributo \u00ABa\u00BB ripetuto"},
        {"<flames>&nbsp;</flames>", "f.flame, riga 1: entit\u00E0 sconosciuta \u00ABnbsp\u00BB"},
        {"<!DOCTYPE x [<!ENTITY a \"b\">]><x/>", "f.flame, riga 1: una DTD interna non \u00E8 ammessa"},
        {"<flames/>", "f.flame, riga 1: nessun elemento \u00AB<flame>\u00BB"},
        {std::string(40, '\n') + std::string(40, '<') , "f.flame, riga 41: atteso un nome"},
    };
    for (const auto& c : cases) {
        try {
            Read(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const IfsError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    std::string deep;
    for (int k = 0; k < 40; ++k) deep += "<a>";
    // Called directly, the parser throws its own XmlError; through Read the same kind of fault
    // arrives as an IfsError carrying the file name.
    EXPECT_THROW(ParseXml(deep), XmlError);
}

TEST(FlameRead, EntitiesCommentsAndCharacterReferencesAreRead) {
    // The byte order mark, declaration and comments are skipped. The reference &#10; inside coefs
    // becomes a newline and separates two numbers like a space; without that there would be five
    // numbers and a refusal.
    const auto entries = Read("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- lib -->\n<flames><flame name=\"a &amp; b &#233;&#x41;\" " +
                              std::string(Camera) + "><!-- c --><xform weight='1' linear=\"1\" coefs=\"0.5 0 0&#10;0.5 0 0\"/></flame></flames>");
    EXPECT_EQ(entries[0].name, "a & b \u00E9A");
    EXPECT_TRUE(entries[0].refusal.empty()) << entries[0].refusal;
    EXPECT_TRUE(IsFlameText(" \n<flames/>"));
    EXPECT_FALSE(IsFlameText("felce { 0.5 0 0 0.5 0 0 1 }"));
}

TEST(FlameWrite, EntryReadsBackAsTheSameFigure) {
    MapsAndView settings{{{0.85, 0.04, -0.04, 0.85, 0, 1.6}, {0.2, -0.26, 0.23, 0.22, 0, 1.6}, {0, 0, 0, 0.16, 0, 0}},
                         {0.85, 0.14, 0.01},
                         {-5.5, 5.5, -0.5, 10.5}};
    FlameColors colors;
    colors.palette.emplace();
    (*colors.palette)[200] = {1, 2, 3};
    colors.color = {0, 0.5, 1};
    colors.speed = {0.1, 0.2, 0.3};
    // The name holds quotes and angle brackets, which must be escaped to survive inside an
    // attribute. The last argument is a fallback colour, unused here because `colors` has a
    // palette.
    const std::string text = "<flames>\n" + FlameEntryText("a \"b\" <c>", settings, 500, colors, {9, 9, 9}) + "</flames>\n";
    const auto entries = Read(text);
    ASSERT_EQ(entries.size(), 1u);
    const FlameEntry& e = entries[0];
    ASSERT_TRUE(e.refusal.empty()) << e.refusal;
    EXPECT_EQ(e.name, "a \"b\" <c>");
    ASSERT_EQ(e.settings.maps.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_TRUE(SameMap(e.settings.maps[k], settings.maps[k])) << k;
    EXPECT_EQ(e.settings.weights, settings.weights);
    EXPECT_NEAR(e.settings.view.x1, -5.5, 1e-12);
    EXPECT_NEAR(e.settings.view.x2, 5.5, 1e-12);
    EXPECT_NEAR(e.settings.view.y1, -0.5, 1e-12);
    EXPECT_NEAR(e.settings.view.y2, 10.5, 1e-12);
    // A size of 500 counts steps, so the picture has 501 pixels, one centre on each end of the
    // view.
    EXPECT_EQ(e.width, 501);
    EXPECT_EQ(e.colors.color, colors.color);
    EXPECT_EQ(e.colors.speed, colors.speed);
    EXPECT_EQ(e.colors.palette, colors.palette);

    // Without colours: each map its place in a palette of the point's colour alone.
    const auto plain = Read(FlameEntryText("p", settings, 500, {}, {0, 0, 255}));
    // Three maps are spread evenly from 0 to 1.
    EXPECT_EQ(plain[0].colors.color, (std::vector<double>{0, 0.5, 1}));
    ASSERT_TRUE(plain[0].colors.palette);
    EXPECT_EQ((*plain[0].colors.palette)[0], (std::array<std::uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ((*plain[0].colors.palette)[255], (std::array<std::uint8_t, 3>{0, 0, 255}));
}

TEST(FlameWrite, EntryIsReplacedOrAddedKeepingEveryOtherByte) {
    const MapsAndView settings{{{0.5, 0, 0, 0.5, 0, 0}}, {}, {0, 2, 0, 2}};
    const std::string entry = FlameEntryText("b", settings, 100, {}, {0, 0, 0});
    // CRLF line ends, a comment, a root not called flames, a flame that would be refused and a
    // self-closed one: details that parsing and rewriting the whole file would be likely to alter.
    const std::string file = "<?xml version=\"1.0\"?>\r\n<!-- mine -->\r\n<lib>\r\n <flame name=\"a\" " + std::string(Camera) +
                             "><xform weight=\"1\" linear=\"1\" coefs=\"1 0 0 1 0 0\" spherical=\"1\"/></flame>\r\n <flame name=\"b\" " +
                             Camera + "/>\r\n</lib>\r\n";
    bool replaced = false;
    const std::string changed = WithFlameEntry(file, "f.flame", "b", entry, &replaced);
    EXPECT_TRUE(replaced);
    const std::size_t b = file.find("<flame name=\"b\"");
    EXPECT_EQ(changed.substr(0, b), file.substr(0, b));
    // The new entry's closing tag meets the file's own CRLF directly, with no extra line end
    // between them.
    EXPECT_TRUE(changed.ends_with("</flame>\r\n</lib>\r\n"));
    EXPECT_EQ(Read(changed)[1].settings.maps.size(), 1u);

    const std::string added = WithFlameEntry(file, "f.flame", "c", FlameEntryText("c", settings, 100, {}, {0, 0, 0}), &replaced);
    EXPECT_FALSE(replaced);
    // The last 8 bytes are "</lib>" and its CRLF: a new entry goes in just before the root's
    // closing tag, and everything ahead of it stays the same.
    EXPECT_EQ(added.substr(0, file.size() - 8), file.substr(0, file.size() - 8));
    ASSERT_EQ(Read(added).size(), 3u);
    EXPECT_EQ(Read(added)[2].name, "c");

    // A file of one bare flame gets a root around it; an empty one becomes a file of flames.
    const std::string bare = FlameEntryText("a", settings, 100, {}, {0, 0, 0});
    EXPECT_EQ(Read(WithFlameEntry(bare, "f.flame", "b", entry)).size(), 2u);
    EXPECT_EQ(WithFlameEntry("", "f.flame", "b", entry), "<flames>\n" + entry + "</flames>\n");
    EXPECT_THROW(WithFlameEntry("felce { 1 0 0 1 0 0 1 }", "f.flame", "b", entry), IfsError);
}

TEST(FlameWrite, SaveTellsWhetherItReplacesAndRefusesOtherFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("flame_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "lib.flame").string();
    const MapsAndView settings{{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}}, {}, {0, 2, 0, 2}};
    // Whether the name is already in the file is known before anything is written, so a caller can
    // ask first. A file that doesn't exist yet counts as having no entries.
    const FlameEntrySave first(path, "uno");
    EXPECT_FALSE(first.Replaces());
    first.Write(FlameEntryText("uno", settings, 500, {}, {0, 0, 255}));
    FlameEntrySave(path, "due").Write(FlameEntryText("due", settings, 500, {}, {0, 0, 255}));
    EXPECT_TRUE(FlameEntrySave(path, "uno").Replaces());
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    const auto entries = Read(text.str());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "due");
    EXPECT_THROW(FlameEntrySave(path, ""), std::runtime_error);
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next line reads it.
        std::ofstream(dir / "x.ifs") << "felce { 1 0 0 1 0 0 1 }\n";
    }
    // The refusal comes from the constructor, before Write could touch a file of another kind.
    EXPECT_THROW(FlameEntrySave((dir / "x.ifs").string(), "a"), IfsError);
    std::filesystem::remove_all(dir);
}

TEST(FlamePng, FigureChunkIsFollowedByItsFlame) {
    // A PNG header of a 301-pixel-wide picture, then the entry: its flame has a 301-pixel camera.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\x2D\0\0\x01\x2D\x08\x02\0\0\0\0\0\0\0", 33);
    // The header above needs its explicit length because it contains zero bytes: 8 of signature
    // and 25 of IHDR make 33. Its width bytes 01 2D are 301.
    const std::string entry = IfsEntryText("felce", {{{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}}}, {0, 2, 0, 2});
    std::istringstream in(WithIfsText(png, entry) + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    // With both chunks present, the figure's own text wins over the flame.
    EXPECT_EQ(IfsTextOfPngStream(in, "f.png"), entry);
    // The same file without our own chunk: the flame is read.
    const std::string both = WithIfsText(png, entry);
    // A chunk is its data plus 12 bytes: four each for length, type and checksum. Skipping that
    // many after the header drops the first inserted chunk and leaves the flame's.
    const std::size_t ours = 12 + ChunkLength(both, PngHeaderBytes);
    std::istringstream flameOnly(png + both.substr(PngHeaderBytes + ours));
    const std::string flame = IfsTextOfPngStream(flameOnly, "f.png");
    const auto entries = ReadFlameEntries(flame, "f.png");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "felce");
    EXPECT_EQ(entries[0].width, 301);
    EXPECT_TRUE(SameMap(entries[0].settings.maps[1], {0.5, 0, 0, 0.5, 1, 0}));
}
