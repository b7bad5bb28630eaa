/*
 * Opens a file read-only between two runs of the caller's check, on the name and on the
 * descriptor, which the object then owns.
 */
#include "checkedopen.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CheckedFile::CheckedFile(const std::string& path, const std::function<void(const struct stat&)>& check,
                         const std::function<void(int)>& fail) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) fail(errno);
    check(info);
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) fail(errno);
    try {
        if (fstat(fd_, &info) != 0) fail(errno);
        check(info);
        const int flags = fcntl(fd_, F_GETFL);
        if (flags < 0 || fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) != 0) fail(errno);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the descriptor is closed
        // here.
        close(fd_);
        throw;
    }
}

CheckedFile::~CheckedFile() {
    if (fd_ >= 0) close(fd_);
}
