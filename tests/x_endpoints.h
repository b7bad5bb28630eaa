// X displays that fail, each at a number found free at run time and held for the test's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A display name whose server takes the connection and never answers: a socket in the abstract
// namespace, where libxcb looks first for ":N", claimed at a number no other program holds.
class SilentDisplay {
public:
    SilentDisplay() {
        for (int n = 200; n < 1000 && name_.empty(); ++n) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
            std::memcpy(address.sun_path + 1, path.data(), path.size());
            const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, 16) == 0) {
                fd_ = fd;
                name_ = ":" + std::to_string(n);
            } else {
                close(fd);
            }
        }
    }
    ~SilentDisplay() {
        if (fd_ >= 0) close(fd_);
    }
    SilentDisplay(const SilentDisplay&) = delete;
    SilentDisplay& operator=(const SilentDisplay&) = delete;
    const std::string& Name() const { return name_; }  // empty if none could be claimed

private:
    int fd_ = -1;
    std::string name_;
};

// "127.0.0.1:N" where port 6000 + N is held here without listening: the connection is refused.
class RefusingDisplay {
public:
    RefusingDisplay() {
        for (int n = 200; n < 1000 && name_.empty(); ++n) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                fd_ = fd;
                name_ = "127.0.0.1:" + std::to_string(n);
            } else {
                close(fd);
            }
        }
    }
    ~RefusingDisplay() {
        if (fd_ >= 0) close(fd_);
    }
    RefusingDisplay(const RefusingDisplay&) = delete;
    RefusingDisplay& operator=(const RefusingDisplay&) = delete;
    const std::string& Name() const { return name_; }

private:
    int fd_ = -1;
    std::string name_;
};
