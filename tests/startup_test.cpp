// The window program's start without a usable display: one line, status 1, within seconds, and
// the same answer from --check-display, which the start script asks.
#include "run_program.h"
#include "x_endpoints.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

// Runs the window program as a child process in a controlled X environment and checks its exit
// status, both output streams and that it ends in time. Every run goes through Start, which builds
// the command and environment. The parameterised cases hand it displays that cannot be used and
// expect the same refusal, while the last test starts a real Xvfb, deletes its socket file and
// expects the display check to succeed.
const std::string Window = TAVREL_WINDOW;
const std::string NoDisplay = "tavrel: nessuno schermo disponibile (X o Wayland): impossibile aprire la finestra\n";

// An X environment of the test's own: no Wayland, no platform chosen, no authority file.
Outcome Start(const std::string& display, bool checkOnly) {
    Command run;
    run.args = {Window};
    if (checkOnly) run.args.push_back("--check-display");
    run.env = {"XAUTHORITY=/nonexistent/tavrel-test-xauthority"};
    if (!display.empty()) run.env.push_back("DISPLAY=" + display);
    // A display or platform inherited from the caller's session would make the results depend on
    // the machine running the tests.
    run.unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    run.seconds = 10;
    return RunProgram(run);
}

enum class Endpoint { None, Unreadable, Refusing, Silent };
struct DisplayCase {
    const char* name;
    Endpoint endpoint;
    bool checkOnly;
};
void PrintTo(const DisplayCase& c, std::ostream* out) { *out << c.name; }

class Startup : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(Startup, WithoutADisplaySaysSo) {
    const DisplayCase& c = GetParam();
    // Both endpoints live until the test body ends, so the one a case names is still there while
    // the program runs.
    const SilentDisplay silent;
    const RefusingDisplay refusing;
    std::string display;
    if (c.endpoint == Endpoint::Unreadable) display = "garbage:::";
    if (c.endpoint == Endpoint::Refusing) display = refusing.Name();
    if (c.endpoint == Endpoint::Silent) display = silent.Name();
    if (c.endpoint != Endpoint::None) {
        // Start leaves DISPLAY out for an empty name, so without this check the case would quietly
        // repeat the one with no display variable.
        ASSERT_FALSE(display.empty()) << "no free display number";
    }

    const Outcome run = Start(display, c.checkOnly);
    EXPECT_FALSE(run.timedOut) << "still running after 10 s";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, NoDisplay);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Startup,
    ::testing::Values(DisplayCase{"NoDisplayVariable", Endpoint::None, false},
                      DisplayCase{"NameLibxcbCannotRead", Endpoint::Unreadable, false},
                      DisplayCase{"ServerRefusesOverTcp", Endpoint::Refusing, false},
                      DisplayCase{"SocketThatNeverAnswers", Endpoint::Silent, false},
                      DisplayCase{"CheckOnlyNoDisplayVariable", Endpoint::None, true},
                      DisplayCase{"CheckOnlyServerRefusesOverTcp", Endpoint::Refusing, true},
                      DisplayCase{"CheckOnlySocketThatNeverAnswers", Endpoint::Silent, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A running server counts however libxcb reaches it: here only through its abstract socket,
// its socket file deleted.
TEST(StartupWithXvfb, ServerWithoutItsSocketFileIsADisplay) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
    // Xvfb picks a free display number itself and writes it on the descriptor given.
    int number[2];
    ASSERT_EQ(pipe(number), 0);
    const pid_t server = fork();
    if (server == 0) {
        // If the pipe's read end already holds descriptor 3, this replaces it, which does no harm:
        // the child only writes.
        dup2(number[1], 3);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24",
               static_cast<char*>(nullptr));
        // Reached only when Xvfb could not be executed; _exit keeps the forked copy from running
        // the test program's exit handlers.
        _exit(127);
    }
    // With the parent's write end closed, a server that dies early gives end of file, and the loop
    // below stops instead of waiting out its limit.
    close(number[1]);
    // Stops and reaps the server on every way out, including the early returns of the ASSERT
    // macros below.
    struct Stop {
        pid_t pid;
        ~Stop() {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    } stop{server};
    std::string written;
    pollfd wait{number[0], POLLIN, 0};
    char buffer[32];
    // The number may arrive in pieces, so reading goes on until the newline; the 20 s limit
    // applies to each wait, not to the total.
    while (written.find('\n') == std::string::npos && poll(&wait, 1, 20000) > 0) {
        const ssize_t n = read(number[0], buffer, sizeof buffer);
        if (n <= 0) break;
        written.append(buffer, static_cast<std::size_t>(n));
    }
    close(number[0]);
    ASSERT_NE(written.find('\n'), std::string::npos) << "Xvfb gave no display number";
    // Written "7\n" gives display ":7" and socket file X7.
    const std::string display = ":" + written.substr(0, written.find('\n'));
    const std::filesystem::path socketFile = "/tmp/.X11-unix/X" + display.substr(1);
    std::error_code removed;
    // remove also returns false when the file was not there, so the test cannot pass without
    // having deleted it.
    ASSERT_TRUE(std::filesystem::remove(socketFile, removed)) << socketFile << ": " << removed.message();

    const Outcome check = Start(display, true);
    EXPECT_FALSE(check.timedOut);
    EXPECT_EQ(check.status, 0) << check.err;
    EXPECT_EQ(check.err, "");
}

}  // namespace
