#include "display.h"

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int SecondsToAnswer = 5;

// The connection is tried in a child process: a server that accepts and never answers blocks
// libxcb with no time limit of its own, and a child can be abandoned.
bool XDisplayAnswers(const char* name) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        int screen = 0;
        xcb_connection_t* connection = xcb_connect(name, &screen);
        const bool connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        _exit(connected ? 0 : 1);
    }
    const timespec pause{0, 20'000'000};
    for (int waited = 0; waited < SecondsToAnswer * 50; ++waited) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0) return false;
        nanosleep(&pause, nullptr);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (Set(platform) && std::strncmp(platform, "xcb", 3) != 0) return true;
    if (!Set(platform) && Set(std::getenv("WAYLAND_DISPLAY"))) return true;
    const char* display = std::getenv("DISPLAY");
    return Set(display) && XDisplayAnswers(display);
}
