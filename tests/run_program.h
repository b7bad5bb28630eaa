// Running a program as a user would, with no Qt: its status, its output, its peak memory, and a
// time limit after which it is killed.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct Command {
    std::vector<std::string> args;         // the program first
    std::vector<std::string> env;          // NAME=value, added to the test's environment
    std::vector<std::string> unset;        // names taken out of it
    std::string input;                     // written to its stdin, then closed
    std::string stdoutFile;                // stdout opened on this file instead of a pipe
    bool stdoutClosed = false;             // no descriptor 1 at all
    int seconds = 60;                      // killed after this
};

struct Outcome {
    int status = -1;  // the exit status; -1 when killed by a signal or by the time limit
    bool timedOut = false;
    std::string out, err;
    long peakKilobytes = 0;
};

inline Outcome RunProgram(const Command& run) {
    std::signal(SIGPIPE, SIG_IGN);  // a program that stops reading its input must not end the test
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string pair = *e;
        bool drop = false;
        for (const std::string& name : run.unset) drop |= pair.rfind(name + "=", 0) == 0;
        for (const std::string& added : run.env) drop |= pair.rfind(added.substr(0, added.find('=') + 1), 0) == 0;
        if (!drop) environment.push_back(pair);
    }
    environment.insert(environment.end(), run.env.begin(), run.env.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : run.args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        dup2(in[0], 0);
        if (run.stdoutClosed) {
            close(1);
        } else if (run.stdoutFile.empty()) {
            dup2(out[1], 1);
        } else {
            const int fd = open(run.stdoutFile.c_str(), O_WRONLY);
            if (fd < 0) _exit(127);
            dup2(fd, 1);
        }
        dup2(err[1], 2);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    Outcome outcome;
    std::size_t written = 0;
    int input = in[1];
    if (run.input.empty()) {
        close(input);
        input = -1;
    } else {
        fcntl(input, F_SETFL, O_NONBLOCK);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.seconds);
    int open = 2;
    while (open > 0 || input >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            break;
        }
        pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {input, POLLOUT, 0}};
        if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int k = 0; k < 2; ++k) {
            if (fds[k].fd < 0 || !(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                (k == 0 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[k].fd);
                (k == 0 ? out[0] : err[0]) = -1;
                --open;
            }
        }
        if (input >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = write(input, run.input.data() + written, run.input.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == run.input.size()) {
                close(input);
                input = -1;
            }
        }
    }
    if (outcome.timedOut) kill(child, SIGKILL);
    for (int fd : {out[0], err[0], input})
        if (fd >= 0) close(fd);
    int status = 0;
    rusage usage{};
    // Output closed early: the program may still run; the time limit holds for its end too.
    while (!outcome.timedOut && wait4(child, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            outcome.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        usleep(10000);
    }
    if (outcome.timedOut) wait4(child, &status, 0, &usage);
    outcome.peakKilobytes = usage.ru_maxrss;
    if (!outcome.timedOut && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    return outcome;
}
