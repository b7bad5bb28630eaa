// Entries of an IFS file as a whole: written and read back, listed, replaced or appended with every
// other byte kept; the command line of the figure tools.
#include "ifsentries.h"
#include "ifsfile.h"
#include "options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool SameBits(const ThreeMaps& a, const ThreeMaps& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }
bool SameBits(const TViewWindow& a, const TViewWindow& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const ThreeMaps StartUp{{{0.5, -0.0, 0, 0.5, 0, 0}, {0.5, -0.0, 0, 0.5, 1, 0}, {0.5, -0.0, 0, 0.5, 0, 1}}};
const ThreeMaps Awkward{{{1.0 / 3, -0.0, 2.0 / 3, 0.1, 1e-5, -7.25e-300},
                         {0.3, std::nextafter(0.3, 1.0), 0, -0.0, 123456789.125, -1e300},
                         {0, 0, 0, 0, std::numeric_limits<double>::denorm_min(), 0.1 + 0.2}}};

TEST(IfsEntry, WrittenEntryReadsBackBitForBitThroughTheReader) {
    const TViewWindow view{-0.0618, 1.3, 1.0 / 3, 1e10};
    for (const ThreeMaps& maps : {StartUp, Awkward}) {
        const std::string text = IfsEntryText("mia figura", maps, view);
        EXPECT_TRUE(SameBits(ParseIfs(text, "f.ifs", "mia figura"), maps)) << text;
        const IfsEntry entry = ParseIfsEntry(text, "f.ifs");
        EXPECT_TRUE(SameBits(entry.maps, maps));
        ASSERT_TRUE(entry.view.has_value());
        EXPECT_TRUE(SameBits(*entry.view, view)) << text;
    }
}

TEST(IfsEntry, RowsHoldBAsHeldAndWeightsByDeterminant) {
    EXPECT_EQ(IfsEntryText("tavrel", StartUp, {-0.1, 2.1, -0.1, 2.1}),
              "tavrel {\n"
              "  ; vista -0.1 2.1 -0.1 2.1\n"
              "  0.5 -0 0 0.5 0 0 0.3334\n"
              "  0.5 -0 0 0.5 1 0 0.3333\n"
              "  0.5 -0 0 0.5 0 1 0.3333\n"
              "}\n");
    struct Case {
        ThreeMaps maps;
        std::array<int, 3> units;
    };
    const Case cases[] = {
        // |det| 0.25, 0.0625, 0: the flat map still gets the least weight
        {{{{0.5, 0, 0, 0.5, 0, 0}, {0.25, 0, 0, -0.25, 1, 0}, {0.5, 0, 0, 0, 0, 1}}}, {7900, 2000, 100}},
        // all flat: equal shares
        {{{{0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 1}}}, {3334, 3333, 3333}},
        // b and c enter the determinant: ad - bc = 0.25 - (-0.25) = 0.5 against 0.25 and 0.25
        {{{{0.5, -0.5, 0.5, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}}, {5000, 2500, 2500}},
    };
    for (const Case& c : cases) {
        const std::array<int, 3> units = WeightUnits(c.maps);
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(units[0] + units[1] + units[2], 10000);
    }
}

// A file as other programs write it: comments, CRLF line ends, entries of other sizes.
const std::string Library =
    "; my library\r\n"
    "fern {   ; four maps\r\n"
    "  0 0 0 .16 0 0 .01\r\n  .85 .04 -.04 .85 0 1.6 .85\r\n"
    "  .2 -.26 .23 .22 0 1.6 .07\r\n  -.15 .28 .26 .24 0 .44 .07\r\n}\r\n"
    "tavrel{0.5 0 0 0.5 0 0 0.33\n0.5 0 0 0.5 1 0 0.33\n0.5 0 0 0.5 0 1 0.34}   ; kept\n"
    "binary tree {\n ; vista -1 1 0 2.5\n 0.01 0 0 0.45 0 0 0.1\n -0.01 0 0 -0.45 0 0.4 0.1\n"
    " 0.42 -0.42 0.42 0.42 0 0.4 0.4\n 0.42 0.42 -0.42 0.42 0 0.4 0.4\n}\n"
    "; end, no line end";

TEST(IfsEntry, ListsEveryEntryWithItsMapsLineAndView) {
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(Library, "lib.ifs");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "fern");
    EXPECT_EQ(entries[0].maps, 4);
    EXPECT_EQ(entries[0].line, 2);
    EXPECT_FALSE(entries[0].view.has_value());
    EXPECT_EQ(entries[1].name, "tavrel");
    EXPECT_EQ(entries[1].maps, 3);
    EXPECT_EQ(entries[1].line, 8);
    EXPECT_EQ(Library.substr(entries[1].begin, 6), "tavrel");
    EXPECT_EQ(Library[entries[1].end - 1], '}');
    EXPECT_EQ(entries[2].name, "binary tree");
    EXPECT_EQ(entries[2].maps, 4);
    ASSERT_TRUE(entries[2].view.has_value());
    EXPECT_TRUE(SameBits(*entries[2].view, TViewWindow{-1, 1, 0, 2.5}));
    EXPECT_TRUE(ListIfsEntries("; nothing yet\n", "new.ifs").empty());
}

TEST(IfsEntry, FileThatDoesNotSplitIntoEntriesGivesTheReadersMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"a {\n1 2 3 4 5 6 7\n", "f.ifs, riga 1: voce \u00ABa\u00BB: manca la \u00AB}\u00BB che la chiude"},
        {"a {\n}\n}\n", "f.ifs, riga 3: \u00AB}\u00BB senza una voce"},
        {"{ 1 }", "f.ifs, riga 1: \u00AB{\u00BB senza il nome della voce"},
        {"a { b {", "f.ifs, riga 1: voce \u00ABa\u00BB: \u00AB{\u00BB prima della \u00AB}\u00BB che la chiude"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ListIfsEntries(text, "f.ifs");
            ADD_FAILURE() << "accepted " << text;
        } catch (const IfsError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(IfsEntry, ReplacingKeepsEveryOtherByte) {
    const IfsEntryInfo old = ListIfsEntries(Library, "lib.ifs")[1];
    const std::string entry = IfsEntryText("tavrel", Awkward, {0, 1, 0, 1});
    bool replaced = false;
    const std::string file = WithIfsEntry(Library, "lib.ifs", "tavrel", entry, &replaced);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(file.substr(0, old.begin), Library.substr(0, old.begin));
    const std::size_t tail = Library.size() - old.end;
    EXPECT_EQ(file.substr(file.size() - tail), Library.substr(old.end));
    EXPECT_EQ(file.substr(old.begin, entry.size() - 1), entry.substr(0, entry.size() - 1));
    EXPECT_TRUE(SameBits(ParseIfs(file, "lib.ifs", "tavrel"), Awkward));
    EXPECT_EQ(ListIfsEntries(file, "lib.ifs").size(), 3u);
}

TEST(IfsEntry, NewNameIsAppendedAfterTheFileAsItWas) {
    const std::string entry = IfsEntryText("felce mia", StartUp, {0, 2, 0, 2});
    bool replaced = true;
    const std::string file = WithIfsEntry(Library, "lib.ifs", "felce mia", entry, &replaced);
    EXPECT_FALSE(replaced);
    // The last line had no line end: one is added before the new entry, nothing else changes.
    EXPECT_EQ(file, Library + "\n" + entry);
    EXPECT_TRUE(SameBits(ParseIfs(file, "lib.ifs", "felce mia"), StartUp));
    EXPECT_TRUE(SameBits(ParseIfs(file, "lib.ifs", "tavrel"), ParseIfs(Library, "lib.ifs", "tavrel")));
    EXPECT_EQ(WithIfsEntry("", "new.ifs", "x", "x {\n}\n"), "x {\n}\n");
}

TEST(IfsEntry, NamesAreCheckedAsTheReaderMatchesThem) {
    EXPECT_EQ(CheckedEntryName("  mia \t  felce "), "mia felce");
    EXPECT_EQ(CheckedEntryName("albero_2"), "albero_2");
    for (const char* bad : {"", "   ", "a{b", "a}", "nome ; commento", "due\nrighe"}) {
        try {
            CheckedEntryName(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind("Nome della voce non valido: ", 0), 0u) << error.what();
        }
    }
}

TEST(IfsEntry, MalformedViewCommentIsAPlainComment) {
    for (const char* comment : {"; vista 0 2 0", "; vista 0 2 0 2 3", "; vista 0 2,5 0 2", "; vista: 0 2 0 2"}) {
        const std::string text = std::string("t {\n") + comment + "\n0 0 0 0 0 0 1\n0 0 0 0 1 0 1\n0 0 0 0 0 1 1\n}\n";
        EXPECT_FALSE(ParseIfsEntry(text, "f.ifs").view.has_value()) << comment;
    }
}

TEST(FigureOptions, AreReadAlongsideTheOthers) {
    const RenderOptions options = ParseOptions({"--example", "felce", "--fit", "--until-stable", "--save-ifs",
                                                "out.ifs", "--name", "mia", "out.bmp"});
    EXPECT_EQ(options.example, "felce");
    EXPECT_TRUE(options.fit);
    EXPECT_TRUE(options.untilStable);
    EXPECT_EQ(options.saveIfs, "out.ifs");
    EXPECT_EQ(options.ifsName, "mia");
    EXPECT_FALSE(options.stepsGiven);
    EXPECT_TRUE(ParseOptions({"--list-examples"}).listExamples);

    const std::pair<std::vector<std::string>, const char*> refused[] = {
        {{"--example", "drago", "x.bmp"}, "--example: nessun esempio \u00ABdrago\u00BB (--list-examples li elenca)"},
        {{"--example", "felce", "--t1", "0 0 0 0 0 0", "x.bmp"}, "--example non si combina con --ifs, --t1, --t2 o --t3"},
        {{"--fit", "--view", "0 1 0 1", "x.bmp"}, "--fit non si combina con --view"},
        {{"--fit=1", "x.bmp"}, "l'opzione --fit non vuole un valore"},
        {{"--save-ifs=", "x.bmp"}, "l'opzione --save-ifs vuole un valore"},
    };
    for (const auto& [args, message] : refused) {
        try {
            ParseOptions(args);
            ADD_FAILURE() << "accepted " << message;
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

}  // namespace
