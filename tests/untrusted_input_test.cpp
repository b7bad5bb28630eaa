// tavrel-render against input no parameter file should hold: endless or huge files, pipes,
// escape sequences and NULs, thousands of entries, long arguments. Each ends within seconds in
// little memory with one readable line.
#include "run_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// What a refused or bounded read may take at most. The address sanitizer shadows every library the
// program maps (the video encoders are large), so its builds get twice the room.
#ifdef TAVREL_SANITIZED
constexpr long PeakLimitKilobytes = 200 * 1024;
#else
constexpr long PeakLimitKilobytes = 100 * 1024;
#endif


const std::string Render = TAVREL_RENDER;

const std::string Sierpinski =
    "sierpinski {\n 0.5 0 0 0.5 0 0 0.333\n 0.5 0 0 0.5 1 0 0.333\n 0.5 0 0 0.5 0 1 0.334\n}\n";

// The bidirectional controls, which reorder the text shown after them.
const char* const BidiControls[] = {"\u061C", "\u200E", "\u200F", "\u202A", "\u202B", "\u202C", "\u202D",
                                    "\u202E", "\u2066", "\u2067", "\u2068", "\u2069"};

// Nothing a terminal acts on: no control character but the final newline, no DEL, no C1 control,
// no bidirectional control.
::testing::AssertionResult Printable(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if ((c < 0x20 && !(c == '\n' && i + 1 == text.size())) || c == 0x7F || c1)
            return ::testing::AssertionFailure() << "byte " << int(c) << " at " << i;
        for (const std::string bidi : BidiControls)
            if (text.compare(i, bidi.size(), bidi) == 0) return ::testing::AssertionFailure() << "bidi control at " << i;
    }
    return ::testing::AssertionSuccess();
}

class UntrustedInput : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("untrusted-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);  // Qt's runtime folder
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // tavrel-render with `args`, in the C locale, given 30 s.
    Command RenderCommand(const std::vector<std::string>& args) const {
        Command run;
        run.args = {Render};
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.env = {"LC_ALL=C", "XDG_RUNTIME_DIR=" + folder.string()};
        run.seconds = 30;
        return run;
    }
    Outcome RunRender(const std::vector<std::string>& args, const std::string& input = {}) const {
        Command run = RenderCommand(args);
        run.input = input;
        return RunProgram(run);
    }
    std::filesystem::path folder;
};

// Endless, huge or device input: refused early, in well under 100 MB.
struct BoundCase {
    const char* name;
    const char* ifs;           // "{dir}" stands for the scratch folder
    std::size_t fileBytes;     // a file of this many bytes of words at {dir}/big.ifs, when not 0
    std::size_t pipedBytes;    // this many bytes of words on stdin, when not 0
    const char* message;       // after "tavrel-render: "
};
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class Bounded : public UntrustedInput, public ::testing::WithParamInterface<BoundCase> {};

std::string Words(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += "a b c d e f g h i j k l m n o p\n";
    return text;
}

TEST_P(Bounded, RefusedWithinSecondsInLittleMemory) {
    const BoundCase& c = GetParam();
    // Written a piece at a time: the peak memory measured includes the test's own when it starts
    // the program.
    if (c.fileBytes != 0) {
        std::ofstream big(Path("big.ifs"), std::ios::binary);
        const std::string piece = Words(1u << 20);
        for (std::size_t written = 0; written < c.fileBytes; written += piece.size()) big << piece;
    }
    std::string ifs = c.ifs, message = c.message;
    for (std::string* text : {&ifs, &message})
        if (const std::size_t at = text->find("{dir}"); at != std::string::npos) text->replace(at, 5, folder.string());
    const Outcome run = RunRender({"--ifs", ifs, Path("x.bmp")}, c.pipedBytes ? Words(c.pipedBytes) : std::string());
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tavrel-render: " + message + "\n");
    EXPECT_LT(run.peakKilobytes, PeakLimitKilobytes);
    EXPECT_FALSE(std::filesystem::exists(Path("x.bmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Bounded,
    ::testing::Values(
        BoundCase{"EndlessDevice", "/dev/zero", 0, 0, "/dev/zero: non \u00E8 un file normale n\u00E9 una pipe."},
        BoundCase{"FiftyMegabyteFile", "{dir}/big.ifs", 50u << 20, 0,
                  "{dir}/big.ifs: troppo grande per un file di parametri IFS."},
        BoundCase{"TenMegabytesThroughAPipe", "/dev/stdin", 0, 10u << 20,
                  "/dev/stdin: troppo grande per un file di parametri IFS."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UntrustedInput, ParametersThroughAPipeAreRead) {
    const Outcome run = RunRender({"--ifs", "/dev/stdin", "--view", "0 2 0 2", "--steps", "2", Path("x.bmp")}, Sierpinski);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "passo 1: 1323 punti\npasso 2: 3969 punti\n");
}

// A picture's name on a pipe waited for a writer; on a device it read without end.
TEST_F(UntrustedInput, PngThatIsAPipeOrADeviceIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(Path("pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", Path("zero.png"));
    for (const char* name : {"pipe.png", "zero.png"}) {
        Command run = RenderCommand({"--ifs", Path(name), Path("x.bmp")});
        run.seconds = 10;
        const Outcome outcome = RunProgram(run);
        EXPECT_FALSE(outcome.timedOut) << name;
        EXPECT_EQ(outcome.status, 2) << name;
        EXPECT_EQ(outcome.err, "tavrel-render: " + Path(name) + ": non \u00E8 un file normale.\n");
        EXPECT_FALSE(std::filesystem::exists(Path("x.bmp")));
    }
}

// PNG files built chunk by chunk, with the figure's text as a given chunk.
std::string BigEndian(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 8 & 0xFF),
            static_cast<char>(v & 0xFF)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return BigEndian(static_cast<std::uint32_t>(data.size())) + body +
           BigEndian(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

std::string Compressed(const std::string& text) {
    uLongf size = compressBound(text.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size());
    packed.resize(size);
    return packed;
}

const std::string PngSignature("\x89PNG\r\n\x1A\n", 8);
const std::string PngHeader = Chunk("IHDR", std::string("\0\0\0\1\0\0\0\1\x08\x02\0\0\0", 13));
const std::string Key("tavrel-ifs\0", 11);

// The figure's text compressed, or larger than the reader takes: read, or refused for its size.
struct ChunkCase {
    const char* name;
    std::string (*chunk)();  // the text chunk, after the header: made by the test, so that the
                             // test program holds no megabytes when it starts another
    const char* message;     // after "tavrel-render: {png}: "; none when the figure is drawn
};
void PrintTo(const ChunkCase& c, std::ostream* out) { *out << c.name; }

class TextChunk : public UntrustedInput, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(TextChunk, IsReadOrRefusedForItsSize) {
    const ChunkCase& c = GetParam();
    std::ofstream(Path("f.png"), std::ios::binary) << PngSignature + PngHeader + c.chunk() + Chunk("IEND", "");
    const Outcome run = RunRender({"--ifs", Path("f.png"), "--view", "0 2 0 2", "--steps", "2", Path("x.bmp")});
    if (!c.message) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "passo 1: 1323 punti\npasso 2: 3969 punti\n");
        return;
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tavrel-render: " + Path("f.png") + ": " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(Path("x.bmp")));
}

// The figure with a comment that makes its text `bytes` long.
std::string Padded(std::size_t bytes) {
    std::string text = Sierpinski + "; ";
    text.resize(bytes - 1, 'x');
    return text + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextChunk,
    ::testing::Values(
        ChunkCase{"Ztxt", [] { return Chunk("zTXt", Key + '\0' + Compressed(Sierpinski)); }, nullptr},
        ChunkCase{"CompressedItxt",
                  [] { return Chunk("iTXt", Key + std::string("\1\0it\0mappe\0", 11) + Compressed(Sierpinski)); }, nullptr},
        ChunkCase{"UncompressedTextOfFourMebibytes", [] { return Chunk("tEXt", Key + Padded(4u << 20)); }, nullptr},
        ChunkCase{"UncompressedTextPastFourMebibytes",
                  [] { return Chunk("iTXt", Key + std::string("\0\0\0\0", 4) + Padded((4u << 20) + 1)); },
                  "il testo \"tavrel-ifs\" \u00E8 troppo grande (pi\u00F9 di 4 MiB)"},
        ChunkCase{"CompressedTextInflatingPastFourMebibytes",
                  [] { return Chunk("zTXt", Key + '\0' + Compressed(Padded(5u << 20))); },
                  "il testo \"tavrel-ifs\" \u00E8 troppo grande (pi\u00F9 di 4 MiB)"},
        ChunkCase{"MoreChunksThanAPictureHasBeforeIt",
                  [] {
                      std::string many;
                      for (int k = 0; k <= 1 << 20; ++k) many += Chunk("teXt", "");
                      return many + Chunk("tEXt", Key + Sierpinski);
                  },
                  "il PNG \u00E8 troppo grande: pi\u00F9 di 1.048.576 blocchi senza il testo \"tavrel-ifs\""},
        ChunkCase{"CompressedTextCutShort", [] { return Chunk("zTXt", Key + '\0' + Compressed(Sierpinski).substr(0, 20)); },
                  "il PNG \u00E8 rovinato (il testo compresso non si legge)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text after gigabytes of picture (a sparse file, no room taken): the picture's chunks are
// passed over, not read, so the reader neither hangs nor runs out of time.
TEST_F(UntrustedInput, TextAfterGigabytesOfPictureIsFound) {
    const std::uint32_t length = 0x7FFFFFFF;  // the longest chunk there is
    std::string head = PngSignature + PngHeader;
    {
        std::ofstream(Path("big.png"), std::ios::binary) << head;
    }
    std::uintmax_t size = head.size();
    for (int k = 0; k < 4; ++k) {
        std::ofstream out(Path("big.png"), std::ios::binary | std::ios::app);
        out << BigEndian(length) << "IDAT";
        out.close();
        size += 8 + std::uintmax_t{length} + 4;
        std::filesystem::resize_file(Path("big.png"), size);
    }
    std::ofstream(Path("big.png"), std::ios::binary | std::ios::app) << Chunk("tEXt", Key + Sierpinski) + Chunk("IEND", "");
    Command run = RenderCommand({"--ifs", Path("big.png"), "--view", "0 2 0 2", "--steps", "2", Path("x.bmp")});
    run.seconds = 10;
    const Outcome outcome = RunProgram(run);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "passo 1: 1323 punti\npasso 2: 3969 punti\n");
    EXPECT_LT(outcome.peakKilobytes, PeakLimitKilobytes);
}

// What comes from a file or an argument is shown escaped and cut, never sent to the terminal.
struct MessageCase {
    const char* name;
    std::string file;                 // written to {dir}/maps.ifs
    std::vector<std::string> args;    // "{ifs}" stands for that file
    const char* message;              // after "tavrel-render: ", "{ifs}" for the file's name; a full
                                      // stop only after a letter or a digit, as the window adds it
};
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class Message : public UntrustedInput, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Message, IsOneLineOfPrintableText) {
    const MessageCase& c = GetParam();
    std::ofstream(Path("maps.ifs"), std::ios::binary) << c.file;
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
        if (arg == "{ifs}") arg = Path("maps.ifs");
    args.push_back(Path("x.bmp"));
    std::string message = c.message;
    if (const std::size_t at = message.find("{ifs}"); at != std::string::npos) message.replace(at, 5, Path("maps.ifs"));

    const Outcome run = RunRender(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tavrel-render: " + message + "\n");
    EXPECT_TRUE(Printable(run.err));
}

// A literal with its NULs.
template <std::size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

std::string ManyEntries(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) text += "e" + std::to_string(k) + " {}\n";
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Message,
    ::testing::Values(
        MessageCase{"EscapesInTheEntryNameAndANulInANumber",
                    Bytes("tri\x1b[2J\x1b[31m\x07\x7f {\n 0.5 0 0 0.5 0 0 0.3\n 0.5\0 0 0 0.5 1 0 0.3\n"
                          " 0.5 0 0 0.5 0 1 0.4\n}\n"),
                    {"--ifs", "{ifs}"},
                    "{ifs}, riga 3: voce \u00ABtri\\x1b[2J\\x1b[31m\\x07\\x7f\u00BB: \u00AB0.5\\x00\u00BB non \u00E8 un "
                    "numero valido."},
        MessageCase{"InvalidUtf8AndC1Controls", "caf\xe9 \xc2\x9b" "31m {\n}\n", {"--ifs", "{ifs}", "--name", "x"},
                    "{ifs}: nessuna voce \u00ABx\u00BB (voci: caf\\xe9 \\xc2\\x9b31m)"},
        MessageCase{"TextThatIsNoParameterFileIsCut", "Lorem ipsum dolor sit amet, consectetur adipiscing elit, "
                    "sed do eiusmod tempor incididunt\n",
                    {"--ifs", "{ifs}"},
                    "{ifs}, riga 1: atteso \u00AB{\u00BB dopo \u00ABLorem ipsum dolor sit amet, consectetur \u2026\u00BB."},
        MessageCase{"ThousandsOfEntriesListedAsAFew", ManyEntries(12345), {"--ifs", "{ifs}", "--name", "fern"},
                    "{ifs}: nessuna voce \u00ABfern\u00BB (voci: e0, e1, e2, e3, e4 \u2026 e altre 12.340)"},
        MessageCase{"EscapeInAnArgument", "", {"--color", "\x1b[31m00FF00"},
                    "--color: atteso RRGGBB in esadecimale, trovato \u00AB\\x1b[31m00FF00\u00BB."},
        MessageCase{"LongNumberInAnArgument", "", {"--view", "0 2 0 " + std::string(5000, '9') + "x"},
                    "--view: \u00AB9999999999999999999999999999999999999999\u2026\u00BB non \u00E8 un numero valido."},
        MessageCase{"NumberBeyondTheRange", "", {"--view", "1e4000 2 0 2"},
                    "--view: \u00AB1e4000\u00BB \u00E8 fuori dall'intervallo dei numeri."},
        // A name that would show reversed ("txt.exe" read as "exe.txt") and every other direction mark.
        MessageCase{"BidirectionalControlsInANameAsked", Sierpinski,
                    {"--ifs", "{ifs}", "--name", "a\u202Etxt.exe\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069"
                                                 "\u200E\u200F\u061C"},
                    "{ifs}: nessuna voce \u00ABa\\xe2\\x80\\xaetxt.exe\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac"
                    "\\xe2\\x80\\xad\\xe2\\x81\\xa6\\xe2\\x81\\xa7\\xe2\\x81\\xa8\\xe2\\x81\\xa9"
                    "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xd8\\x9c\u00BB (voci: sierpinski)"},
        MessageCase{"LongGridSize", "", {"--size", std::string(100000, '9')},
                    "--size: atteso un numero intero da 100 a 8000, trovato \u00AB9999999999999999999999999999999999999999"
                    "\u2026\u00BB."},
        MessageCase{"LongExampleName", "", {"--example", std::string(100000, 'x')},
                    "--example: nessun esempio \u00ABxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u2026\u00BB (--list-examples li "
                    "elenca)"},
        MessageCase{"EntryNameThatCannotBeSaved", Sierpinski, {"--save-ifs", "{ifs}", "--name", "a{b"},
                    "Nome della voce non valido: non può contenere { } ; né caratteri di controllo."}),
    [](const auto& info) { return std::string(info.param.name); });

// Parameter files with the line ends of any system, CR alone too: a comment ends with its line,
// and a message counts the lines alike.
struct LineEndCase {
    const char* name;
    const char* end;
};
void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class LineEnds : public UntrustedInput, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEnds, EndCommentsAndCountLines) {
    const std::string e = GetParam().end;
    std::ofstream(Path("maps.ifs"), std::ios::binary)
        << "; a library" + e + "sierpinski { ; the triangle" + e + " 0.5 0 0 0.5 0 0 0.333" + e +
               " 0.5 0 0 0.5 1 0 0.333" + e + " 0.5 0 0 0.5 0 1 0.334" + e + "}" + e + "short {" + e +
               " 0.5 0 0 0.5 0 0 0.3" + e + " 0.5 0 0 0.5 1 0" + e + " 0.5 0 0 0.5 0 1 0.4" + e + "}" + e;
    const Outcome read = RunRender({"--ifs", Path("maps.ifs"), "--name", "sierpinski", "--steps", "2", Path("x.bmp")});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "passo 1: 1323 punti\npasso 2: 3969 punti\n");
    const Outcome broken = RunRender({"--ifs", Path("maps.ifs"), "--name", "short", Path("y.bmp")});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.err, "tavrel-render: " + Path("maps.ifs") + ", riga 9: voce \u00ABshort\u00BB: attesi 7 numeri, trovati 6.\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         ::testing::Values(LineEndCase{"Lf", "\n"}, LineEndCase{"CrLf", "\r\n"},
                                           LineEndCase{"CrAlone", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a standard output the progress lines cannot be written: said so before any work, and
// not blamed on a file Qt opened in its place.
TEST_F(UntrustedInput, ClosedStandardOutputIsSaidAsSuch) {
    Command run = RenderCommand({"--steps", "1", Path("x.bmp")});
    run.stdoutClosed = true;
    const Outcome outcome = RunProgram(run);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tavrel-render: uscita standard: non è aperta.\n");
    EXPECT_FALSE(std::filesystem::exists(Path("x.bmp")));
}

// A failure to write the progress lines is an error like any other.
TEST_F(UntrustedInput, ProgressLinesIntoAFullDeviceEndWithStatusOne) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    const std::string full = Path("full");
    ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0) << std::strerror(errno);
    Command run = RenderCommand({"--steps", "1", Path("x.bmp")});
    run.stdoutFile = full;
    const Outcome outcome = RunProgram(run);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tavrel-render: uscita standard: il disco \u00E8 pieno.\n");
}

// --fit on figures that overflow the doubles or converge slowly: a clear line or the view, never a
// crash; the bounds are those the window writes into its fields.
struct FitCase {
    const char* name;
    std::vector<std::string> maps;  // --t1 ... --t3 and their values
    int status;
    const char* out;  // the first line on stdout
    const char* err;
};
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class Fit : public UntrustedInput, public ::testing::WithParamInterface<FitCase> {};

TEST_P(Fit, EndsWithTheViewOrOneLine) {
    const FitCase& c = GetParam();
    std::vector<std::string> args = c.maps;
    args.insert(args.end(), {"--fit", "--steps", "0", Path("o.bmp")});
    const Outcome outcome = RunRender(args);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n') + 1), c.out);
    EXPECT_EQ(outcome.err, c.err);
}

const char* const TooLarge =
    "tavrel-render: La figura è troppo grande: il suo contorno va oltre i numeri rappresentabili.\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Fit,
    ::testing::Values(FitCase{"FixedPointBeyondTheDoubles", {"--t1", "0.5 0 0 0.5 1e308 0"}, 1, "", TooLarge},
                      FitCase{"ExtentBeyondTheDoubles",
                              {"--t1", "0.5 0 0 0.5 -5e307 0", "--t2", "0.5 0 0 0.5 5e307 0"}, 1, "", TooLarge},
                      FitCase{"TriangleNear200",
                              {"--t1", "0.5 0 0 0.5 99.5 99.5", "--t2", "0.5 0 0 0.5 100.5 99.5", "--t3",
                               "0.5 0 0 0.5 99.5 100.5"},
                              0, "vista: 198.9 201.1 198.9 201.1\n", ""},
                      FitCase{"SlowRotations",
                              // b as typed: the model holds it negated
                              {"--t1", "0.539762 0.840630 0.840630 0.539762 0 0", "--t2",
                               "-0.415731 0.908388 0.908388 -0.415731 1 0", "--t3",
                               "0.155788 0.986778 0.986778 0.155788 0 1"},
                              0, "vista: -740 740 -740 740\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
