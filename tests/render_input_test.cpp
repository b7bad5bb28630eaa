// tavrel-render's input without running it: the command line and the IFS reader, each reason
// as the program prints it.
#include "ifsfile.h"
#include "options.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message;
};
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, IsRefusedWithItsReason) {
    try {
        ParseOptions(GetParam().args);
        ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, Usage,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--bogus", "x.bmp"}, "unknown option '--bogus'"},
        UsageCase{"MissingValue", {"x.bmp", "--steps"}, "option '--steps' needs a value"},
        UsageCase{"FlagWithValue", {"--grid=yes", "x.bmp"}, "option '--grid' takes no value"},
        UsageCase{"FiveCoefficients", {"--t2", "0.5 0 0 0.5 1", "x.bmp"}, "--t2: expected 6 numbers, found 5"},
        UsageCase{"DecimalComma", {"--view=0 2,5 0 2", "x.bmp"}, "--view: '2,5' is not a valid floating point value"},
        UsageCase{"NegativeSteps", {"--steps", "-1", "x.bmp"}, "--steps: expected a whole number from 0 up, found '-1'"},
        UsageCase{"BadColour", {"--color", "00FF0G", "x.bmp"}, "--color: expected RRGGBB in hexadecimal, found '00FF0G'"},
        UsageCase{"NoOutput", {"--steps", "2"}, "missing output file"},
        UsageCase{"TwoOutputs", {"a.bmp", "b.bmp"}, "unexpected argument 'a.bmp'"},
        UsageCase{"NameWithoutFile", {"--name", "tri", "x.bmp"}, "--name needs --ifs"},
        UsageCase{"FileAndTypedMaps", {"--ifs", "maps.ifs", "--t1", "1 0 0 1 0 0", "x.bmp"},
                  "--ifs cannot be combined with --t1, --t2 or --t3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Options, TypedMapsAreHeldWithBNegatedAndTheRestAsGiven) {
    const RenderOptions options =
        ParseOptions({"--t2", "0.5 0.25 -1 0.5 1 0", "--view", "-1 2 0.5 3", "--steps=4", "--draw-over", "out.bmp"});
    ASSERT_TRUE(options.maps[1].has_value());
    EXPECT_FALSE(options.maps[0].has_value());
    const TAffineMap& m = *options.maps[1];
    EXPECT_EQ((std::array<double, 6>{m.a, m.b, m.c, m.d, m.e, m.f}), (std::array<double, 6>{0.5, -0.25, -1, 0.5, 1, 0}));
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
    const ThreeMaps maps = ParseIfs(GetParam().text, "maps.ifs", "fern tip");
    const double expected[3][6] = {{0.5, 0.25, 0, 0.5, 0, 0}, {0.5, 0, -0.125, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1e-3}};
    for (int k = 0; k < 3; ++k) {
        const TAffineMap& m = maps[k];
        EXPECT_EQ((std::array<double, 6>{m.a, m.b, m.c, m.d, m.e, m.f}),
                  (std::array<double, 6>{expected[k][0], expected[k][1], expected[k][2], expected[k][3],
                                         expected[k][4], expected[k][5]}))
            << "map " << k + 1;
    }
}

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

struct IfsErrorCase {
    const char* name;
    const char* text;
    const char* entry;
    const char* message;
};
void PrintTo(const IfsErrorCase& c, std::ostream* out) { *out << c.name; }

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
        IfsErrorCase{"TwoMaps", "tri {\n 0.5 0 0 0.5 0 0 0.5\n 0.5 0 0 0.5 1 0 0.5\n}\n", "",
                     "maps.ifs:4: entry 'tri': expected 3 maps, found 2"},
        IfsErrorCase{"FourMaps",
                     "; four\ntri {\n 0.5 0 0 0.5 0 0 0.25\n 0.5 0 0 0.5 1 0 0.25\n 0.5 0 0 0.5 0 1 0.25\n"
                     " 0.5 0 0 0.5 1 1 0.25\n}\n",
                     "", "maps.ifs:6: entry 'tri': expected 3 maps, found 4"},
        IfsErrorCase{"ShortRow", "tri {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0 ; 1 0.4\n}\n", "",
                     "maps.ifs:4: entry 'tri': expected 7 numbers, found 5"},
        IfsErrorCase{"NotANumber", "tri {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0,5 1 0 0.3\n 0.5 0 0 0.5 0 1 0.4\n}\n", "",
                     "maps.ifs:3: entry 'tri': '0,5' is not a valid floating point value"},
        IfsErrorCase{"NoClosingBrace", "tri {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0 1 0.4\n", "",
                     "maps.ifs:1: entry 'tri': no closing '}'"},
        IfsErrorCase{"NoSuchEntry", "tri { 0.5 0 0 0.5 0 0 1\n}\nsquare {\n}\n", "fern",
                     "maps.ifs: no entry 'fern' (entries: tri, square)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
