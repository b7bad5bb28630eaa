// tavrel-render's input without running it: the command line and the IFS reader, each reason
// as the program prints it.
#include "ifsfile.h"
#include "options.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Feeds bad and good input straight to the option parser and the IFS parser, with no process
// started. Refusals are table rows: a case struct holds the input and the exact message, and a
// parameterised test runs the parser, fails if it returns normally, and compares the text of the
// exception it catches. Accepted input is checked through the returned values, compared as exact
// doubles. ParseIfs gets its text from memory, so the file name passed to it serves the messages;
// only the last test goes to real paths through ReadIfsText.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    // The whole of what(), compared byte for byte: no "tavrel-render: " in front and no closing
    // full stop, which the program's own stderr line has.
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; otherwise a failing case is printed as raw bytes.
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, IsRefusedWithItsReason) {
    try {
        // The result is dropped because only the exception matters. An exception of another type
        // passes the handler below, and GoogleTest reports it as a failure.
        ParseOptions(GetParam().args);
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        // STREQ compares the characters; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// The lambda at the end turns each row's name into the test name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, Usage,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--bogus", "x.bmp"}, "opzione sconosciuta \u00AB--bogus\u00BB"},
        UsageCase{"MissingValue", {"x.bmp", "--steps"}, "l'opzione --steps vuole un valore"},
        UsageCase{"EmptyFileName", {"--ifs=", "x.bmp"}, "l'opzione --ifs vuole un valore"},
        UsageCase{"FlagWithValue", {"--grid=yes", "x.bmp"}, "l'opzione --grid non vuole un valore"},
        UsageCase{"FiveCoefficients", {"--t2", "0.5 0 0 0.5 1", "x.bmp"}, "--t2: attesi 6 numeri, trovati 5"},
        UsageCase{"OneBound", {"--view", "2", "x.bmp"}, "--view: attesi 4 numeri, trovato 1"},
        UsageCase{"DecimalComma", {"--view=0 2,5 0 2", "x.bmp"}, "--view: \u00AB2,5\u00BB non \u00E8 un numero valido"},
        UsageCase{"BeyondTheDoubles", {"--t1", "1e400 0 0 1 0 0", "x.bmp"},
                  "--t1: \u00AB1e400\u00BB \u00E8 fuori dall'intervallo dei numeri"},
        UsageCase{"NegativeSteps", {"--steps", "-1", "x.bmp"},
                  "--steps: atteso un numero intero da 0 in su, trovato \u00AB-1\u00BB"},
        UsageCase{"BadColour", {"--color", "00FF0G", "x.bmp"},
                  "--color: atteso RRGGBB in esadecimale, trovato \u00AB00FF0G\u00BB"},
        UsageCase{"NoOutput", {"--steps", "2"}, "manca il file dell'immagine"},
        // Was "Cannot create file " with nothing after it.
        UsageCase{"EmptyOutputName", {"--steps", "2", ""}, "il nome del file dell'immagine \u00E8 vuoto"},
        UsageCase{"TwoOutputs", {"a.bmp", "b.bmp"}, "argomento in pi\u00F9 \u00ABb.bmp\u00BB"},
        UsageCase{"NameWithoutFile", {"--name", "tri", "x.bmp"}, "--name vuole --ifs, --save-ifs o --save-flame"},
        UsageCase{"FileAndTypedMaps", {"--ifs", "maps.ifs", "--t1", "1 0 0 1 0 0", "x.bmp"},
                  "--ifs non si combina con --t1, --t2 o --t3"}),
    [](const auto& info) { return std::string(info.param.name); });

// Of the six numbers typed for --t2 only the second changes sign: 0.25 is held as -0.25, while the
// third, -1, stays -1.
TEST(Options, TypedMapsAreHeldWithBNegatedAndTheRestAsGiven) {
    const RenderOptions options =
        ParseOptions({"--t2", "0.5 0.25 -1 0.5 1 0", "--view", "-1 2 0.5 3", "--steps=4", "--draw-over", "out.bmp"});
    // Maps are indexed from 0, so --t2 fills slot 1. ASSERT stops the test here, because
    // dereferencing an empty optional below would be undefined.
    ASSERT_TRUE(options.maps[1].has_value());
    EXPECT_FALSE(options.maps[0].has_value());
    const TAffineMap& m = *options.maps[1];
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Exact comparison is sound here, as these values are exact in binary.
    EXPECT_EQ((std::array<double, 6>{m.a, m.b, m.c, m.d, m.e, m.f}), (std::array<double, 6>{0.5, -0.25, -1, 0.5, 1, 0}));
    // The typed order is x1 x2 y1 y2, so "-1 2 0.5 3" means x from -1 to 2 and y from 0.5 to 3.
    EXPECT_EQ((std::array<double, 4>{options.view.x1, options.view.x2, options.view.y1, options.view.y2}),
              (std::array<double, 4>{-1, 2, 0.5, 3}));
    EXPECT_EQ(options.steps, 4);
    EXPECT_TRUE(options.drawOver);
    EXPECT_EQ(options.output, "out.bmp");
}

// ---- the IFS reader ----

// Every layout below holds the same three maps, b as written.
struct LayoutCase {
    const char* name;
    const char* text;
};
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class IfsLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(IfsLayout, GivesTheMapsAsWritten) {
    // The name is asked for with one space, yet the third layout writes it with three and the
    // brace attached: runs of blanks in a name must count as one.
    const MapList maps = ParseIfs(GetParam().text, "maps.ifs", "fern tip");
    // Here b keeps its sign, 0.25, unlike a map typed on the command line. The last value is
    // written 1e-3, 0.001 and 1E-3 in the layouts and must give the same double each time.
    const double expected[3][6] = {{0.5, 0.25, 0, 0.5, 0, 0}, {0.5, 0, -0.125, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1e-3}};
    for (int k = 0; k < 3; ++k) {
        const TAffineMap& m = maps[k];
        EXPECT_EQ((std::array<double, 6>{m.a, m.b, m.c, m.d, m.e, m.f}),
                  (std::array<double, 6>{expected[k][0], expected[k][1], expected[k][2], expected[k][3],
                                         expected[k][4], expected[k][5]}))
            << "map " << k + 1;
    }
}

// The second layout puts the wanted name and a brace inside a comment, and "{}" after a row: text
// after a semicolon must neither open nor close an entry.
INSTANTIATE_TEST_SUITE_P(
    Layouts, IfsLayout,
    ::testing::Values(
        LayoutCase{"OneEntry",
                   "fern tip {\n0.5 0.25 0 0.5 0 0 .3\n0.5 0 -0.125 0.5 1 0 .3\n0.5 0 0 0.5 0 1e-3 .4\n}\n"},
        LayoutCase{"AfterAnotherEntryWithComments",
                   "other { 1 0 0 1 0 0 1\n}\n; fern tip { is only a comment here\nfern tip\n{\n"
                   "  0.5  0.25 0 0.5 0 0 0.3 ; T1 {}\n\t0.5\t0 -0.125 0.5 1 0 0.3\n0.5 0 0 0.5 0 0.001 0.4 }"},
        LayoutCase{"CrLfBlankLineAndBraceAgainstTheName",
                   "fern   tip{\r\n0.5 0.25 0 0.5 0 0 0.3\r\n\r\n0.5 0 -0.125 0.5 1 0 0.3\r\n"
                   "0.5 0 0 0.5 0 1E-3 0.4\r\n}\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// An entry of 101 maps, its name on line 1 and its 101st map on line 103 (after a comment line).
const std::string& TooManyMaps() {
    // Static because the case table keeps a bare c_str() pointer into this string, which must
    // outlive the tests using it.
    static const std::string text = [] {
        std::string entry = "troppe {\n ; vista 0 1 0 1\n";
        for (int k = 0; k < 101; ++k) entry += " 0.5 0 0 0.5 0 0 0.01\n";
        return entry + "}\n";
    }();
    return text;
}

struct IfsErrorCase {
    const char* name;
    const char* text;
    const char* entry;
    const char* message;
};
void PrintTo(const IfsErrorCase& c, std::ostream* out) { *out << c.name; }

// This fixture has the same name as the exception type, so inside this namespace the exception has
// to be written ::IfsError.
class IfsError : public ::testing::TestWithParam<IfsErrorCase> {};

TEST_P(IfsError, NamesTheFileLineAndEntry) {
    try {
        ParseIfs(GetParam().text, "maps.ifs", GetParam().entry);
        ADD_FAILURE() << "accepted";
    } catch (const ::IfsError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, IfsError,
    ::testing::Values(
        IfsErrorCase{"NoMaps", "vuota {\n ; vista 0 1 0 1\n}\n", "",
                     "maps.ifs, riga 3: voce \u00ABvuota\u00BB: nessuna trasformazione: ne serve almeno una"},
        IfsErrorCase{"TooManyMaps", TooManyMaps().c_str(), "",
                     "maps.ifs, riga 103: voce \u00ABtroppe\u00BB: ha 101 trasformazioni: al massimo 100"},
        IfsErrorCase{"ThreeDimensional",
                     "piana { 1 0 0 1 0 0 1\n}\nspazio (3D) {\n .5 0 0 0 .5 0 0 0 .5 0 0 0 .5\n"
                     " .5 0 0 0 .5 0 0 0 .5 1 0 0 .5\n}\n",
                     "spazio (3D)",
                     "maps.ifs, riga 4: voce \u00ABspazio (3D)\u00BB: \u00E8 tridimensionale (13 numeri per riga): si "
                     "aprono solo figure piane, di 7 numeri per riga"},
        IfsErrorCase{"ShortRow", "tri {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0 ; 1 0.4\n}\n", "",
                     "maps.ifs, riga 4: voce \u00ABtri\u00BB: attesi 7 numeri, trovati 5"},
        IfsErrorCase{"NotANumber", "tri {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0,5 1 0 0.3\n 0.5 0 0 0.5 0 1 0.4\n}\n", "",
                     "maps.ifs, riga 3: voce \u00ABtri\u00BB: \u00AB0,5\u00BB non \u00E8 un numero valido"},
        IfsErrorCase{"BeyondTheDoubles", "tri {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 -2e308 0.3\n 0.5 0 0 0.5 0 1 0.4\n}\n",
                     "", "maps.ifs, riga 3: voce \u00ABtri\u00BB: \u00AB-2e308\u00BB \u00E8 fuori dall'intervallo dei numeri"},
        IfsErrorCase{"NoClosingBrace", "tri {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0 1 0.4\n", "",
                     "maps.ifs, riga 1: voce \u00ABtri\u00BB: manca la \u00AB}\u00BB che la chiude"},
        IfsErrorCase{"BraceInsideAnEntry", "a {\n b {", "",
                     "maps.ifs, riga 2: voce \u00ABa\u00BB: \u00AB{\u00BB prima della \u00AB}\u00BB che la chiude"},
        IfsErrorCase{"ClosingBraceAlone", "a {\n}\n}\n", "z", "maps.ifs, riga 3: \u00AB}\u00BB senza una voce"},
        IfsErrorCase{"BraceWithoutAName", "\n{ 1 }", "", "maps.ifs, riga 2: \u00AB{\u00BB senza il nome della voce"},
        IfsErrorCase{"NameWithoutABrace", "felce\n", "", "maps.ifs, riga 1: atteso \u00AB{\u00BB dopo \u00ABfelce\u00BB"},
        IfsErrorCase{"OnlyComments", "; nothing yet\n", "", "maps.ifs: nessuna voce"},
        IfsErrorCase{"NoSuchEntry", "tri { 0.5 0 0 0.5 0 0 1\n}\nsquare {\n}\n", "fern",
                     "maps.ifs: nessuna voce \u00ABfern\u00BB (voci: tri, square)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IfsFile, ThatCannotBeReadSaysWhyInItsOwnWords) {
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/maps.ifs", "/nonexistent/maps.ifs: lettura impossibile: il file non esiste"},
        {"/", "/: lettura impossibile: \u00E8 una cartella"},
        {"/dev/null", "/dev/null: non \u00E8 un file normale n\u00E9 una pipe"},
    };
    // The checks in the loop are non-fatal, so one wrong path does not hide the results of the
    // others.
    for (const auto& [path, message] : cases) {
        try {
            ReadIfsText(path);
            ADD_FAILURE() << "read " << path;
        } catch (const ::IfsError& error) {
            // A std::string on one side makes this compare text, not pointers. These messages
            // carry the path but no line number, since no text was read.
            EXPECT_EQ(error.what(), message);
        }
    }
}

}  // namespace
