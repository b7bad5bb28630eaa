// Entries of an IFS file as a whole: written and read back, listed, replaced or appended with every
// other byte kept; the command line of the figure tools.
#include "ifsentries.h"
#include "ifsfigure.h"
#include "ifsfile.h"
#include "keyframes.h"
#include "options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(T) * a.size()) == 0;
}
bool SameBits(const TViewWindow& a, const TViewWindow& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const MapList StartUp{{0.5, -0.0, 0, 0.5, 0, 0}, {0.5, -0.0, 0, 0.5, 1, 0}, {0.5, -0.0, 0, 0.5, 0, 1}};
const MapList Awkward{{1.0 / 3, -0.0, 2.0 / 3, 0.1, 1e-5, -7.25e-300},
                      {0.3, std::nextafter(0.3, 1.0), 0, -0.0, 123456789.125, -1e300},
                      {0, 0, 0, 0, std::numeric_limits<double>::denorm_min(), 0.1 + 0.2}};

// K maps that all differ, with awkward numbers: Awkward's rows turned and shifted by their place.
MapList AwkwardMaps(std::size_t count) {
    MapList maps;
    for (std::size_t k = 0; k < count; ++k) {
        TAffineMap m = Awkward[k % 3];
        m.e = std::nextafter(m.e + static_cast<double>(k) / 7, -1.0);
        m.f = -m.f / static_cast<double>(k + 3);
        maps.push_back(m);
    }
    return maps;
}

// Weights as a file may give them: not summing to 1, one of them -0, one tiny.
std::vector<double> GivenWeights(std::size_t count) {
    std::vector<double> weights;
    for (std::size_t k = 0; k < count; ++k)
        weights.push_back(k == 1 ? -0.0 : k == 2 ? 5e-324 : 1.0 / static_cast<double>(k + 3));
    return weights;
}

TEST(IfsEntry, WrittenEntryReadsBackBitForBitThroughTheReader) {
    const TViewWindow view{-0.0618, 1.3, 1.0 / 3, 1e10};
    for (const MapList& maps : {StartUp, Awkward, AwkwardMaps(1), AwkwardMaps(2), AwkwardMaps(4), AwkwardMaps(100)}) {
        SCOPED_TRACE(maps.size());
        for (const bool given : {false, true}) {
            const std::vector<double> weights = given ? GivenWeights(maps.size()) : std::vector<double>{};
            const std::string text = IfsEntryText("mia figura", maps, view, weights);
            std::vector<double> read;
            EXPECT_TRUE(SameBits(ParseIfs(text, "f.ifs", "mia figura", &read), maps)) << text;
            EXPECT_TRUE(!given || SameBits(read, weights)) << text;
            const IfsEntry entry = ParseIfsEntry(text, "f.ifs");
            EXPECT_TRUE(SameBits(entry.maps, maps));
            EXPECT_TRUE(SameBits(entry.weights, read));
            ASSERT_TRUE(entry.view.has_value());
            EXPECT_TRUE(SameBits(*entry.view, view)) << text;
            // One row per map, each with its weight: the listing counts them as the reader does.
            EXPECT_EQ(ListIfsEntries(text, "f.ifs").front().maps, static_cast<int>(maps.size()));
        }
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
        MapList maps;
        std::array<int, 3> units;
    };
    const Case cases[] = {
        // |det| 0.25, 0.0625, 0: the flat map still gets the least weight
        {{{0.5, 0, 0, 0.5, 0, 0}, {0.25, 0, 0, -0.25, 1, 0}, {0.5, 0, 0, 0, 0, 1}}, {7900, 2000, 100}},
        // all flat: equal shares
        {{{0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 1}}, {3334, 3333, 3333}},
        // b and c enter the determinant: ad - bc = 0.25 - (-0.25) = 0.5 against 0.25 and 0.25
        {{{0.5, -0.5, 0.5, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}}, {5000, 2500, 2500}},
    };
    for (const Case& c : cases) {
        const std::vector<int> units = WeightUnits(c.maps);
        EXPECT_EQ(units, std::vector<int>(c.units.begin(), c.units.end()));
        EXPECT_EQ(units[0] + units[1] + units[2], 10000);
    }
    // Many maps: the least shares come out of the largest; a hundred leave each exactly the least.
    MapList many(61, TAffineMap{0.1, 0, 0, 0, 0, 0});
    many[7] = {0.9, 0, 0, 0.9, 0, 0};
    std::vector<int> expected(61, 100);
    expected[7] = 4000;
    EXPECT_EQ(WeightUnits(many), expected);
    EXPECT_EQ(WeightUnits(AwkwardMaps(100)), std::vector<int>(100, 100));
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

// Entries of 1 to 100 maps of the plane open; three-dimensional ones, those of more than 100 maps
// and empty ones are greyed, each with its reason, and the reader refuses them too.
TEST(IfsEntry, OpensEntriesOfOneToAHundredMapsOfThePlane) {
    const auto rows = [](int count, const char* row) {
        std::string text;
        for (int k = 0; k < count; ++k) text += std::string(row) + "\n";
        return text;
    };
    const char* plane = " 0.5 0 0 0.5 0 0 0.01";
    const char* space = " .5 0 0 0 .5 0 0 0 .5 0 0 0 .5";
    struct Case {
        std::string rows;
        const char* reason;
    };
    const Case cases[] = {
        {rows(1, plane), ""},
        {rows(2, plane), ""},
        {rows(100, plane), ""},
        {rows(101, plane), "101 trasformazioni: al massimo 100"},
        {rows(1234, plane), "1.234 trasformazioni: al massimo 100"},
        {rows(2, space), "tridimensionale"},
        {rows(1, plane) + rows(1, space), "tridimensionale"},
        {rows(200, space), "tridimensionale"},
        {"", "nessuna trasformazione"},
    };
    std::string file;
    for (const Case& c : cases) file += "voce {\n" + c.rows + "}\n";
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(file, "f.ifs");
    ASSERT_EQ(entries.size(), std::size(cases));
    std::vector<std::size_t> openable;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Unopenable(entries[k]), cases[k].reason);
        if (*cases[k].reason == 0) {
            openable.push_back(k);
            EXPECT_EQ(ParseIfsEntryAt(file, "f.ifs", entries[k]).maps.size(), static_cast<std::size_t>(entries[k].maps));
        } else {
            EXPECT_THROW(ParseIfsEntryAt(file, "f.ifs", entries[k]), IfsError);
        }
    }
    EXPECT_EQ(OpenableEntries(entries), openable);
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

// Editors may start a UTF-8 file with a byte-order mark: it belongs to no entry's name, and a
// changed file keeps it.
TEST(IfsEntry, LeadingByteOrderMarkIsSkippedAndKept) {
    const std::string body = "sier {\n 0.5 0 0 0.5 0 0 0.3\n 0.5 0 0 0.5 1 0 0.3\n 0.5 0 0 0.5 0 1 0.4\n}\n";
    const std::string text = "\xEF\xBB\xBF" + body;
    EXPECT_TRUE(SameBits(ParseIfs(text, "b.ifs", "sier"), ParseIfs(body, "b.ifs", "sier")));
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, "b.ifs");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "sier");
    EXPECT_EQ(entries[0].begin, 3u);
    bool replaced = false;
    const std::string entry = IfsEntryText("sier", StartUp, {0, 2, 0, 2});
    EXPECT_EQ(WithIfsEntry(text, "b.ifs", "sier", entry, &replaced), "\xEF\xBB\xBF" + entry);
    EXPECT_TRUE(replaced);
    // Only at the start: elsewhere the bytes are part of a word, as before.
    EXPECT_EQ(ListIfsEntries(body + "\xEF\xBB\xBFx { }\n", "b.ifs")[1].name, "\xEF\xBB\xBFx");
}

// Two entries of one name: each is opened by its place in the file, with its own view.
TEST(IfsEntry, EntryIsReadByItsPlaceAlsoWhenItsNameRepeats) {
    const std::string text = "; due volte\ndoppio { 0.5 0 0 0.5 0 0 1\n 0.5 0 0 0.5 1 0 1\n 0.5 0 0 0.5 0 1 1 }\n"
                             "doppio {\n ; vista -1 3 -0.5 3.5\n 0.25 0 0 0.25 0 0 1\n 0.25 0 0 0.25 3 0 1\n"
                             " 0.25 0 0 0.25 x 3 1\n}\n";
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, "d.ifs");
    ASSERT_EQ(entries.size(), 2u);
    const IfsEntry first = ParseIfsEntryAt(text, "d.ifs", entries[0]);
    EXPECT_EQ(first.maps[1].e, 1);
    EXPECT_FALSE(first.view.has_value());
    // The second one's fault, on its own line.
    try {
        ParseIfsEntryAt(text, "d.ifs", entries[1]);
        ADD_FAILURE() << "no error";
    } catch (const IfsError& error) {
        EXPECT_EQ(std::string(error.what()).substr(0, 15), "d.ifs, riga 9: ");
    }
    const std::string fixed = text.substr(0, text.rfind('x')) + "0" + text.substr(text.rfind('x') + 1);
    const IfsEntry second = ParseIfsEntryAt(fixed, "d.ifs", ListIfsEntries(fixed, "d.ifs")[1]);
    EXPECT_EQ(second.maps[1].e, 3);
    ASSERT_TRUE(second.view.has_value());
    EXPECT_EQ(second.view->x1, -1);
}

class IfsLibrary : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(mkdtemp(folder.data()), nullptr); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return folder + "/" + name; }
    std::string folder = (std::filesystem::temp_directory_path() / "ifslibrary-XXXXXX").string();
};

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A pipe or a device is no library: refused at once, before anything waits on it.
TEST_F(IfsLibrary, PipeOrDeviceIsRefusedWithoutWaiting) {
    const std::string fifo = Path("lib.ifs");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/null")}) {
        bool written = false;
        try {
            SaveIfsEntry(path, "tavrel", IfsEntryText("tavrel", StartUp, {0, 2, 0, 2}),
                         [&](const std::string&, std::string_view) { written = true; });
            ADD_FAILURE() << "no error";
        } catch (const IfsError& error) {
            EXPECT_EQ(error.what(),
                      path + ": non è un file ordinario; le trasformazioni si salvano solo in un file ordinario");
        }
        EXPECT_FALSE(written);
    }
    // Read as a file to open, a pipe without a writer reads as empty instead of waiting for one.
    EXPECT_EQ(ReadIfsText(fifo), "");
}

// The save reads the file afresh, so that an entry another program added is kept; and it reports
// no success for an entry that the file does not hold once written.
TEST_F(IfsLibrary, SaveKeepsOtherEntriesAndChecksItsOwn) {
    const std::string path = Path("lib.ifs");
    const std::string other = IfsEntryText("altra", Awkward, {0, 1, 0, 1});
    WriteWhole(path, other);
    const std::string entry = IfsEntryText("tavrel", StartUp, {0, 2, 0, 2});
    EXPECT_FALSE(SaveIfsEntry(path, "tavrel", entry, WriteWhole));
    EXPECT_EQ(Contents(path), other + entry);
    EXPECT_TRUE(SaveIfsEntry(path, "tavrel", entry, WriteWhole));
    EXPECT_EQ(Contents(path), other + entry);

    // A writer that lost the entry (another program rewrote the file meanwhile).
    const std::string lost = IfsEntryText("nuova", StartUp, {0, 2, 0, 2});
    try {
        SaveIfsEntry(path, "nuova", lost, [](const std::string& name, std::string_view) { WriteWhole(name, "x { }\n"); });
        ADD_FAILURE() << "no error";
    } catch (const IfsError& error) {
        EXPECT_EQ(error.what(), path + ": dopo il salvataggio il file non contiene la voce \u00ABnuova\u00BB");
    }
}

// Saves at once from several threads (each its own lock, as separate programs have): every entry
// is in the file at the end.
TEST_F(IfsLibrary, SavesAtOnceKeepEveryEntry) {
    const std::string path = Path("lib.ifs");
    std::vector<std::thread> savers;
    std::vector<std::string> failures(12);
    for (int k = 0; k < 12; ++k)
        savers.emplace_back([&, k] {
            const std::string name = "n" + std::to_string(k);
            try {
                SaveIfsEntry(path, name, IfsEntryText(name, StartUp, {0, 2, 0, 2}), [](const std::string& file, std::string_view bytes) {
                    // Slowly, as a large file on a slow disk: without the lock the others' reads interleave.
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    const std::string temporary = file + ".new" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
                    WriteWhole(temporary, bytes);
                    std::filesystem::rename(temporary, file);
                });
            } catch (const std::exception& error) {
                failures[static_cast<std::size_t>(k)] = error.what();
            }
        });
    for (std::thread& saver : savers) saver.join();
    EXPECT_EQ(failures, std::vector<std::string>(12));
    std::vector<std::string> names;
    for (const IfsEntryInfo& info : ListIfsEntries(Contents(path), path)) names.push_back(info.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"n0", "n1", "n10", "n11", "n2", "n3", "n4", "n5", "n6", "n7", "n8", "n9"}));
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
        {{"--example", "drago-rosso", "x.bmp"}, "--example: nessun esempio \u00ABdrago-rosso\u00BB (--list-examples li elenca)"},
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

// The look rides in comment lines: read back as written, skipped by the reader of the maps, and a
// line out of range or of another kind changes nothing.
TEST(IfsLook, LookLinesReadBackAndTheReaderSkipsThem) {
    ColourLook look;
    look.tone = {true, 3.25, 0.8, 0.4, 0.05};
    look.palette = "inferno";
    look.tints = {{0, 0.5}, {0.1 + 0.2, 1}, {1, 0}};
    const std::vector<TAffineMap> maps = {{0.5, 0, 0, 0.5, 0, 0}, {0.5, 0, 0, 0.5, 1, 0}, {0.5, 0, 0, 0.5, 0, 1}};
    const std::string entry = WithLookLines(IfsEntryText("tre", maps, {0, 2, 0, 2}), look);
    EXPECT_NE(entry.find("; colore tavolozza inferno"), std::string::npos) << entry;
    EXPECT_EQ(LookOfEntry(entry), look);
    const IfsEntry read = ParseIfsEntry(entry, "tre.ifs");
    ASSERT_EQ(read.maps.size(), 3U);
    EXPECT_EQ(read.maps[1].e, 1);
    ASSERT_TRUE(read.view);

    ColourLook kept = look;
    for (const char* line : {"colore tono si 0.1 1 1 0.02", "colore tono forse 2 1 1 0", "colore tavolozza nessuna",
                             "colore mappe 0.5 2", "colore mappe 0.5", "colore mappe 0.5 0.5 x",
                             "colore mappe 0.5 0.5 0.1 y", "colori tono si 2 1 1 0", "vista 0 1 0 1"}) {
        EXPECT_FALSE(ReadLookLine(line, kept)) << line;
        EXPECT_EQ(kept, look) << line;
    }
    EXPECT_EQ(LookOfEntry("x {\n 0.5 0 0 0.5 0 0 1\n}\n"), ColourLook{});
}

// An entry opens with its look, the figure saved with one writes it and one without writes none;
// places for another count of maps are dropped. Keyframes take the same look, and a flame's
// gradient and each transform's colour and speed.
TEST(IfsLook, EntriesAndKeyframesCarryTheirLook) {
    const std::string text = "tre {\n; vista 0 2 0 2\n; colore tavolozza magma\n; colore mappe 0 0.5 0.25 1 1 0\n"
                             "  0.5 0 0 0.5 0 0 0.3\n  0.5 0 0 0.5 1 0 0.3\n  0.5 0 0 0.5 0 1 0.4\n}\n"
                             "due {\n; colore mappe 0 0.5 1 0.5 0.5 0.5\n  0.5 0 0 0.5 0 0 0.5\n  0.5 0 0 0.5 1 0 0.5\n}\n";
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, "t.ifs");
    ASSERT_EQ(entries.size(), 2U);
    const MapsAndView three = EntrySettings(ParseIfsEntryAt(text, "t.ifs", entries[0]));
    EXPECT_EQ(three.look.palette, "magma");
    EXPECT_EQ(three.look.tints, (std::vector<MapTint>{{0, 0.5}, {0.25, 1}, {1, 0}}));
    EXPECT_TRUE(EntrySettings(ParseIfsEntry(text, "t.ifs", "due")).look.tints.empty());  // three places, two maps

    const std::vector<Keyframe> keys = KeyframesOf(text, "t.ifs");
    ASSERT_EQ(keys.size(), 2U);
    ASSERT_TRUE(keys[0].palette.has_value());
    EXPECT_EQ(keys[0].palette->name, "magma");
    EXPECT_EQ(keys[0].tints, three.look.tints);
    EXPECT_FALSE(keys[1].palette.has_value());

    const std::string flame = "<flames><flame name=\"a\" size=\"201 201\" center=\"0.5 0.5\" scale=\"160\">\n"
                              "<xform weight=\"1\" color=\"0.25\" color_speed=\"0.75\" linear=\"1\" coefs=\"0.5 0 0 0.5 0 0\"/>\n"
                              "<xform weight=\"1\" color=\"1\" color_speed=\"0.5\" linear=\"1\" coefs=\"0.5 0 0 0.5 0.5 0\"/>\n"
                              "</flame></flames>\n";
    const std::vector<Keyframe> flames = KeyframesOf(flame, "a.flame");
    ASSERT_EQ(flames.size(), 1U);
    EXPECT_EQ(flames[0].tints, (std::vector<MapTint>{{0.25, 0.75}, {1, 0.5}}));
}
