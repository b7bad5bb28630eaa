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

// A socket held for the test's length and the display name that leads to it.
class HeldDisplay {
public:
    HeldDisplay() = default;
    ~HeldDisplay() {
        if (fd_ >= 0) close(fd_);
    }
    HeldDisplay(const HeldDisplay&) = delete;
    HeldDisplay& operator=(const HeldDisplay&) = delete;
    const std::string& Name() const { return name_; }  // empty if no number was free

protected:
    // Keeps the socket when `claim` (bind, maybe listen) succeeds on it.
    template <typename Claim>
    void FirstFree(int domain, const Claim& claim, const std::string& prefix) {
        for (int n = 200; n < 1000 && name_.empty(); ++n) {
            const int fd = socket(domain, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (claim(fd, n)) {
                fd_ = fd;
                name_ = prefix + std::to_string(n);
            } else {
                close(fd);
            }
        }
    }

private:
    int fd_ = -1;
    std::string name_;
};

// A display name whose server takes the connection and never answers: a socket in the abstract
// namespace, where libxcb looks first for ":N".
class SilentDisplay : public HeldDisplay {
public:
    SilentDisplay() {
        FirstFree(
            AF_UNIX,
            [](int fd, int n) {
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
                std::memcpy(address.sun_path + 1, path.data(), path.size());
                const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
                return bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, 16) == 0;
            },
            ":");
    }
};

// "127.0.0.1:N" where port 6000 + N is held here without listening: the connection is refused.
class RefusingDisplay : public HeldDisplay {
public:
    RefusingDisplay() {
        FirstFree(
            AF_INET,
            [](int fd, int n) {
                sockaddr_in address{};
                address.sin_family = AF_INET;
                address.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
                address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                return bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            },
            "127.0.0.1:");
    }
};
