// Saving, as the window and tavrel-render share it: pipes and devices get the bytes and stay what
// they were, links lead to their file, a folder closed to the user still lets a writable file be
// written, and a failure leaves the old file whole and names the file.
#include "picture.h"
#include "run_program.h"
#include "savefile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

const std::string Render = TAVREL_RENDER;

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class Save : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString();
    }
    std::string Path(const std::string& name) const { return folder + "/" + name; }
    // tavrel-render with these arguments, after the command's own words (a wrapper) if any; a
    // private runtime folder keeps Qt's notes off stderr.
    Outcome RunRender(const std::vector<std::string>& args, Command run = {}, const std::string& program = Render) const {
        run.args.push_back(program);
        run.args.insert(run.args.end(), args.begin(), args.end());
        run.env.push_back("XDG_RUNTIME_DIR=" + folder);
        run.env.push_back("LC_ALL=C");
        return RunProgram(run);
    }
    // Equal bytes, without printing a picture's worth of them when they differ.
::testing::AssertionResult SameBytes(const std::string& got, const std::string& expected) {
    if (got == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.size() << " bytes, not the expected " << expected.size();
}

// The picture tavrel-render saves for these steps into a plain new file.
    std::string ExpectedBmp(const std::string& steps) const {
        const Outcome plain = RunRender({"--steps", steps, Path("expected.bmp")});
        EXPECT_EQ(plain.status, 0) << plain.err;
        std::string bytes = Contents(Path("expected.bmp"));
        std::filesystem::remove(Path("expected.bmp"));
        return bytes;
    }
    QTemporaryDir dir;
    std::string folder;
};

TEST_F(Save, FifoWithAReaderReceivesExactlyTheBmpAndStaysAFifo) {
    const std::string fifo = Path("picture.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = Contents(fifo); });
    const Outcome run = RunRender({"--steps", "2", fifo});
    // A reader still waiting for a writer (the program never opened the pipe) is let go.
    const int unblock = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (unblock >= 0) close(unblock);
    reader.join();

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SameBytes(received, ExpectedBmp("2")));
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"picture.fifo"});
}

TEST_F(Save, DeviceNodeStaysADevice) {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    const std::string device = Path("null");
    ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
    const Outcome run = RunRender({"--steps", "1", device});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat info {};
    ASSERT_EQ(lstat(device.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(info.st_rdev, makedev(1, 3));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"null"});
}

// The window's save: the link stays a link, its file gets the picture and keeps its mode; a
// link to a file not yet there makes that file.
TEST_F(Save, LinkLeadsToItsFileWhichKeepsItsMode) {
    ASSERT_TRUE(std::filesystem::create_directory(Path("real")));
    Write(Path("real/old.bmp"), "the picture saved before");
    ASSERT_EQ(chmod(Path("real/old.bmp").c_str(), 0640), 0);
    std::filesystem::create_symlink("real/old.bmp", Path("existing.bmp"));
    std::filesystem::create_symlink("real/new.bmp", Path("dangling.bmp"));
    Picture picture;
    picture.Save(QString::fromStdString(Path("existing.bmp")));
    picture.Save(QString::fromStdString(Path("dangling.bmp")));

    const std::string bmp = picture.Bmp().toStdString();
    for (const char* link : {"existing.bmp", "dangling.bmp"}) EXPECT_TRUE(std::filesystem::is_symlink(Path(link))) << link;
    EXPECT_TRUE(SameBytes(Contents(Path("real/old.bmp")), bmp));
    EXPECT_TRUE(SameBytes(Contents(Path("real/new.bmp")), bmp));
    EXPECT_EQ(std::filesystem::status(Path("real/old.bmp")).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    EXPECT_EQ(Names(Path("real")), (std::vector<std::string>{"new.bmp", "old.bmp"}));
}

// As an ordinary user (root checks file access as uid 65534 for the save).
TEST_F(Save, WritableFileInAFolderClosedToTheUserIsOverwritten) {
    const std::string target = Path("immagine.bmp");
    Write(target, "the picture saved before");
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
        ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    } else {
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    }
    Picture picture;
    std::string message;
    if (root) setfsuid(65534);
    try {
        picture.Save(QString::fromStdString(target));
    } catch (const std::runtime_error& error) {
        message = error.what();
    }
    if (root) setfsuid(0);
    chmod(folder.c_str(), 0700);

    EXPECT_EQ(message, "");
    EXPECT_TRUE(SameBytes(Contents(target), picture.Bmp().toStdString()));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"immagine.bmp"});
}

// A write that fails half way (a file size limit) leaves the old file as it was, no stray
// file, and a message naming the file, the one of a step too; a PNG's encoder adds no words of
// its own ("libpng error: Write Error" was printed before the message).
struct FailedWriteCase {
    const char* name;
    std::vector<std::string> args;  // "{dir}" stands for the scratch folder
    const char* named;              // the file the message names
};
void PrintTo(const FailedWriteCase& c, std::ostream* out) { *out << c.name; }

class FailedWrite : public Save, public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedWrite, KeepsTheOldFileWholeAndNamesTheFile) {
    const FailedWriteCase& c = GetParam();
    const std::string old(200000, 'o');
    Write(Path("old.bmp"), old);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args)
        if (arg.starts_with("{dir}")) arg = folder + arg.substr(5);
    // SIGXFSZ ignored, so that the write fails with EFBIG instead of ending the program.
    Command run;
    run.args = {"/bin/sh", "-c", "trap '' XFSZ; exec prlimit --fsize=100000 -- \"$0\" \"$@\""};
    const Outcome outcome = RunRender(args, run);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tavrel-render: Stream write error: " + Path(c.named) + ".\n");
    EXPECT_TRUE(SameBytes(Contents(Path("old.bmp")), old));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"old.bmp"});
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedWrite,
                         ::testing::Values(FailedWriteCase{"Output", {"--steps", "0", "{dir}/old.bmp"}, "old.bmp"},
                                           FailedWriteCase{"EveryStep",
                                                           {"--steps", "2", "--every-step", "{dir}/step",
                                                            "{dir}/old.bmp"},
                                                           "step-001.bmp"},
                                           FailedWriteCase{"Png",
                                                           {"--random", "200k", "--size", "1000", "--color-by",
                                                            "density", "{dir}/new.png"},
                                                           "new.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal in the middle of a large write kept the old file but left the new one's temporary
// beside it: the folder is as it was, whichever signal ends the program.
TEST_F(Save, SignalDuringALargeWriteLeavesTheFolderAsItWas) {
    const std::string target = Path("grande.png");
    const std::string runtime = "XDG_RUNTIME_DIR=" + folder;
    const char* const environment[] = {runtime.c_str(), "LC_ALL=C", nullptr};
    const char* const args[] = {Render.c_str(), "--random", "20k", "--size", "4000", target.c_str(), nullptr};
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        Write(target, "the picture saved before");
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const pid_t child = fork();
        if (child == 0) {
            dup2(null, 1);
            dup2(null, 2);
            execve(args[0], const_cast<char* const*>(args), const_cast<char* const*>(environment));
            _exit(127);
        }
        close(null);
        ASSERT_GT(child, 0);
        // The file it writes: one of its descriptors open on another name in the folder (an
        // unnamed file shows as "#<number> (deleted)"); 60 s at most.
        std::string writing;
        const std::string descriptors = "/proc/" + std::to_string(child) + "/fd";
        for (int tries = 0; tries < 60000 && writing.empty(); ++tries) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
                const std::string link = std::filesystem::read_symlink(entry.path(), error).string();
                if (!error && link.starts_with(folder + "/") && link != target) writing = link;
            }
            if (writing.empty()) usleep(1000);
        }
        const bool named = writing.find("/.tavrel-") != std::string::npos;
        kill(child, signal);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_FALSE(writing.empty()) << "the program was never seen writing";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(Contents(target), "the picture saved before");
        // Only a file with no name survives a SIGKILL; a named one is the system's fallback.
        if (signal == SIGKILL && named) continue;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"grande.png"}) << "written: " << writing;
    }
}

TEST_F(Save, NameTooLongCannotBeCreated) {
    const std::string target = Path(std::string(256, 'a') + ".bmp");
    const Outcome run = RunRender({"--steps", "0", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavrel-render: Cannot create file " + target + ".\n");
    EXPECT_EQ(Names(folder), std::vector<std::string>{});
}

// An ordinary user may save into what they may write, though its folder is closed to them.
struct UserCase {
    const char* name;
    const char* target;
    bool bmpOnStdout;
};
void PrintTo(const UserCase& c, std::ostream* out) { *out << c.name; }

class AsOrdinaryUser : public Save, public ::testing::WithParamInterface<UserCase> {};

TEST_P(AsOrdinaryUser, WritesIntoTheSystemsSpecialFiles) {
    const UserCase& c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "running as uid 65534 needs root";
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is not installed";
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);  // the runtime folder, for Qt
    // A copy the user may run: the build folder may lie where they cannot enter (a home closed to
    // others).
    const std::string program = Path("tavrel-render");
    std::filesystem::copy_file(Render, program);
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    // Its output through a pipe of its own: one made by root, it could not open again.
    Command run;
    run.args = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--",
                "/bin/bash", "-o", "pipefail", "-c", "\"$0\" \"$@\" | cat"};
    const Outcome outcome = RunRender({"--steps", "0", c.target}, run, program);
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(SameBytes(outcome.out, c.bmpOnStdout ? ExpectedBmp("0") : std::string()));
    struct stat info {};
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Cases, AsOrdinaryUser,
                         ::testing::Values(UserCase{"Stdout", "/dev/stdout", true},
                                           UserCase{"Null", "/dev/null", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The names of the entries in a library as tavrel-render writes them ("name {" lines).
std::vector<std::string> EntryNames(const std::string& text) {
    std::vector<std::string> names;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        if (line.ends_with(" {")) names.push_back(line.substr(0, line.size() - 2));
    }
    std::sort(names.begin(), names.end());
    return names;
}

const std::string Sierpinski =
    "sierpinski {\n 0.5 0 0 0.5 0 0 0.333\n 0.5 0 0 0.5 1 0 0.333\n 0.5 0 0 0.5 0 1 0.334\n}\n";

// Twelve programs saving into one library at once: each reads, changes and replaces it in turn,
// so every entry is in it at the end.
TEST_F(Save, EntriesSavedAtOnceAreAllKept) {
    const std::string library = Path("c.ifs");
    std::vector<Outcome> outcomes(12);
    std::vector<std::thread> runs;
    for (std::size_t k = 0; k < outcomes.size(); ++k)
        runs.emplace_back([&, k] {
            const std::string n = std::to_string(k);
            outcomes[k] = RunRender({"--steps", "0", "--save-ifs", library, "--name", "n" + n, Path("o" + n + ".bmp")});
        });
    for (std::thread& run : runs) run.join();
    for (const Outcome& outcome : outcomes) EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(EntryNames(Contents(library)), (std::vector<std::string>{"n0", "n1", "n10", "n11", "n2", "n3", "n4",
                                                                       "n5", "n6", "n7", "n8", "n9"}));
}

// A pipe as the library would keep the program waiting for a writer: refused at once.
TEST_F(Save, PipeAsTheLibraryIsRefusedAtOnce) {
    const std::string fifo = Path("lib.ifs");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Command run;
    run.seconds = 20;
    const Outcome outcome = RunRender({"--steps", "0", "--save-ifs", fifo, Path("o.bmp")}, run);
    EXPECT_FALSE(outcome.timedOut);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tavrel-render: " + fifo +
                               ": non è un file ordinario; le trasformazioni si salvano solo in un file ordinario.\n");
}

// A disk of one page (tmpfs, mounted by root): a library that fills it cannot grow.
class FullDisk : public Save {
protected:
    void SetUp() override {
        Save::SetUp();
        disk = Path("disco");
        ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    }
    void TearDown() override {
        if (mounted) umount2(disk.c_str(), MNT_DETACH);
    }
    // Skips the test where it may not mount (not root, or a sandbox without the right).
    bool Mount(const std::string& options) {
        mounted = mount("tavrel-test", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        return mounted;
    }
    // A valid library of 4000 bytes: the page full once an entry is added.
    static std::string FullPage() {
        return "; " + std::string(4000 - 3 - Sierpinski.size(), 'x') + "\n" + Sierpinski;
    }
    std::string disk;
    bool mounted = false;
};

// No inode and no block left for the new file: the library is not written over in place.
TEST_F(FullDisk, NoRoomForTheNewFileKeepsTheLibraryWhole) {
    if (!Mount("size=4k,nr_inodes=2,mode=0755")) GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    const std::string library = disk + "/lib.ifs";
    Write(library, FullPage());
    ASSERT_EQ(Contents(library), FullPage());
    const Outcome outcome = RunRender({"--steps", "0", "--save-ifs", library, "--name", "nuova", Path("o.bmp")});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "tavrel-render: Cannot create file " + library +
                               ": il disco è pieno; il file precedente è rimasto intatto.\n");
    EXPECT_TRUE(SameBytes(Contents(library), FullPage()));
    EXPECT_EQ(Names(disk), std::vector<std::string>{"lib.ifs"});
}

// A folder closed to the user: the file is written in place only once the room for it is taken.
TEST_F(FullDisk, WritingInPlaceTakesTheRoomFirst) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting and saving as uid 65534 need root";
    if (!Mount("size=4k,mode=0755")) GTEST_SKIP() << "cannot mount a tmpfs: " << std::strerror(errno);
    const std::string library = disk + "/lib.ifs";
    Write(library, FullPage());
    ASSERT_EQ(chown(library.c_str(), 65534, 65534), 0);
    const std::string larger = FullPage() + FullPage(), smaller = Sierpinski;
    std::vector<std::string> messages;
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);  // the way in, for uid 65534
    setfsuid(65534);
    for (const std::string& bytes : {larger, smaller}) {
        try {
            SaveFile(library, bytes);
            messages.emplace_back();
        } catch (const std::runtime_error& error) {
            messages.emplace_back(error.what());
        }
        if (messages.size() == 1) {
            EXPECT_TRUE(SameBytes(Contents(library), FullPage()));
        }
    }
    setfsuid(0);
    chmod(folder.c_str(), 0700);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Cannot create file " + library + ": il disco è pieno; il file precedente è rimasto intatto",
                            ""}));
    EXPECT_TRUE(SameBytes(Contents(library), smaller));
    EXPECT_EQ(Names(disk), std::vector<std::string>{"lib.ifs"});
}

}  // namespace

namespace {

// Entries saved by --save-ifs: after the picture, in the library's own line ends, never for a run
// that fails.
const std::string Rows = " 0.5 0 0 0.5 0 0 0.333{e} 0.5 0 0 0.5 1 0 0.333{e} 0.5 0 0 0.5 0 1 0.334{e}";

std::string Library(const std::string& end) {
    std::string text = "; my maps{e}tavrel {{e}" + Rows + "}{e}altra {{e}" + Rows + "}{e}";
    for (std::size_t at = text.find("{e}"); at != std::string::npos; at = text.find("{e}", at + end.size()))
        text.replace(at, 3, end);
    return text;
}

// Every line end in the text is `end`.
::testing::AssertionResult OnlyLineEnds(const std::string& text, const std::string& end) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        if (text.compare(i, end.size(), end) != 0)
            return ::testing::AssertionFailure() << "another line end at byte " << i << " of\n" << text;
        i += end.size() - 1;
    }
    return ::testing::AssertionSuccess();
}

struct LineEndCase {
    const char* name;
    const char* end;
    const char* entry;  // replaced when the library has it, else appended
};
void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }

class SavedEntry : public Save, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(SavedEntry, KeepsTheLibrarysLineEnds) {
    const LineEndCase& c = GetParam();
    const std::string old = Library(c.end);
    Write(Path("lib.ifs"), old);
    const Outcome saved = RunRender({"--t1", "0.5 0 0 0.5 0.25 0", "--steps", "0", "--save-ifs", Path("lib.ifs"),
                                     "--name", c.entry, Path("x.bmp")});
    EXPECT_EQ(saved.status, 0) << saved.err;
    const std::string now = Contents(Path("lib.ifs"));
    EXPECT_TRUE(OnlyLineEnds(now, c.end));
    // The entries before it are as they were; the entry reads back.
    const std::size_t kept = std::string(c.entry) == "altra" ? old.find("altra") : old.size();
    EXPECT_EQ(now.substr(0, kept), old.substr(0, kept));
    const Outcome read = RunRender({"--ifs", Path("lib.ifs"), "--name", c.entry, "--steps", "1", Path("y.bmp")});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(read.out, "passo 1: 1323 punti\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedEntry,
                         ::testing::Values(LineEndCase{"ReplacedInLf", "\n", "altra"},
                                           LineEndCase{"ReplacedInCrLf", "\r\n", "altra"},
                                           LineEndCase{"ReplacedInCrAlone", "\r", "altra"},
                                           LineEndCase{"AppendedToCrLf", "\r\n", "nuova"},
                                           LineEndCase{"AppendedToCrAlone", "\r", "nuova"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A run that fails, on its picture or on its arguments, leaves the library as it was, or absent.
struct FailedRunCase {
    const char* name;
    std::vector<std::string> args;  // "{dir}" stands for the scratch folder
    int status;
};
void PrintTo(const FailedRunCase& c, std::ostream* out) { *out << c.name; }

class FailedRun : public Save, public ::testing::WithParamInterface<FailedRunCase> {};

TEST_P(FailedRun, SavesNoEntry) {
    const FailedRunCase& c = GetParam();
    for (const bool exists : {true, false}) {
        if (exists) Write(Path("lib.ifs"), Library("\n"));
        std::vector<std::string> args = c.args;
        for (std::string& arg : args)
            if (arg.starts_with("{dir}")) arg = folder + arg.substr(5);
        const Outcome run = RunRender(args);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (exists)
            EXPECT_EQ(Contents(Path("lib.ifs")), Library("\n"));
        else
            EXPECT_FALSE(std::filesystem::exists(Path("lib.ifs")));
        std::filesystem::remove(Path("lib.ifs"));
        EXPECT_EQ(Names(folder), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRun,
    ::testing::Values(FailedRunCase{"PictureIntoAMissingFolder",
                                    {"--steps", "1", "--save-ifs", "{dir}/lib.ifs", "--name", "nuova",
                                     "{dir}/missing/x.bmp"},
                                    1},
                      FailedRunCase{"EntryNameWithABrace",
                                    {"--steps", "1", "--save-ifs", "{dir}/lib.ifs", "--name", "a{b", "{dir}/x.bmp"},
                                    2},
                      FailedRunCase{"EntryNameWithAControl",
                                    {"--save-ifs", "{dir}/lib.ifs", "--name", "a\x1b", "{dir}/x.bmp"}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
