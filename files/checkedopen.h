// A file opened for reading by its name, its kind checked on the name and again on what was
// opened: the name may change hands between the look and the opening.
#pragma once

#include <functional>
#include <string>

struct stat;

class CheckedFile {
public:
    // `check` throws for a kind that must not be read; `fail(errno)` throws the caller's error.
    // The opening never waits for a pipe's writer; a pipe then reads waiting for its bytes.
    CheckedFile(const std::string& path, const std::function<void(const struct stat&)>& check,
                const std::function<void(int)>& fail);
    ~CheckedFile();
    CheckedFile(const CheckedFile&) = delete;
    CheckedFile& operator=(const CheckedFile&) = delete;

    int Fd() const { return fd_; }

private:
    int fd_ = -1;
};
