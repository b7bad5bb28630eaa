#include "savefile.h"

#include "errortext.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void CannotCreate(const std::string& path) {
    if (path.empty()) throw std::runtime_error("il nome del file \u00E8 vuoto");
    throw std::runtime_error("Cannot create file " + path);
}
[[noreturn]] void WriteFailed(const std::string& path) { throw std::runtime_error("Stream write error: " + path); }

// The old file stays as it was; the message says why the new one could not be made.
[[noreturn]] void KeptOld(const std::string& path, int error, bool existed) {
    throw std::runtime_error("Cannot create file " + path + ": " + SystemReason(error) +
                             (existed ? "; il file precedente è rimasto intatto" : ""));
}

// Closes on every path out.
struct Fd {
    explicit Fd(int value) : fd(value) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) close(fd);
    }
    // Closing reports a late write error (a full disk over NFS, a device).
    bool Close() {
        const int value = fd;
        fd = -1;
        return close(value) == 0;
    }
    int fd;
};

// A reader that leaves a pipe would end the program with SIGPIPE: block it here and take the
// pending signal back, so that the write fails with EPIPE and says so.
bool WriteAll(int fd, std::string_view bytes) {
    sigset_t pipe, old;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &old);
    sigset_t pending;
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE) == 1;
    bool ok = true;
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (!ok && errno == EPIPE && !wasPending) {
        const timespec now{0, 0};
        sigtimedwait(&pipe, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

// The name a chain of symbolic links ends at; the name itself when it is no link.
std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(n));
        if (target.front() != '/') {
            const std::size_t slash = path.rfind('/');
            if (slash != std::string::npos) target.insert(0, path, 0, slash + 1);
        }
        path = target;
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The named temporaries now in the folders, for a SIGINT, SIGTERM or SIGHUP to remove before the
// program ends. The handler reads them without a lock: a slot is filled, then marked ready.
struct TemporarySlot {
    std::atomic<int> state{0};  // 0 free, 1 being filled, 2 ready
    char name[PATH_MAX];
};
TemporarySlot temporaries[16];
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RemoveTemporaries(int signal) {
    const int saved = errno;
    for (TemporarySlot& slot : temporaries)
        if (slot.state.load() == 2) unlink(slot.name);
    errno = saved;
    // The handler is gone (SA_RESETHAND): the signal ends the program as it would have.
    raise(signal);
}

// The handler is put only where the signal would end the program: one the program handles or
// ignores stays its own.
void RemoveTemporariesOnSignals() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction old {};
            if (sigaction(signal, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL)
                continue;
            struct sigaction removing {};
            removing.sa_handler = RemoveTemporaries;
            sigemptyset(&removing.sa_mask);
            removing.sa_flags = SA_RESETHAND;
            sigaction(signal, &removing, nullptr);
        }
    });
}

// A temporary's name, removed by a signal while it is held; given up (the file is not removed)
// when the holder ends.
class HeldName {
public:
    HeldName() = default;
    HeldName(const HeldName&) = delete;
    HeldName& operator=(const HeldName&) = delete;
    ~HeldName() { Release(); }
    void Hold(const std::string& name) {
        Release();
        if (name.size() >= PATH_MAX) return;
        for (TemporarySlot& candidate : temporaries) {
            int free = 0;
            if (!candidate.state.compare_exchange_strong(free, 1)) continue;
            std::memcpy(candidate.name, name.c_str(), name.size() + 1);
            candidate.state.store(2);
            slot_ = &candidate;
            return;
        }
    }
    void Release() {
        if (!slot_) return;
        slot_->state.store(0);
        slot_ = nullptr;
    }

private:
    TemporarySlot* slot_ = nullptr;
};

std::uint64_t NameSeed(const void* where) {
    return static_cast<std::uint64_t>(getpid()) << 32 ^ static_cast<std::uint64_t>(std::time(nullptr)) ^
           reinterpret_cast<std::uintptr_t>(where) ^ static_cast<std::uint64_t>(clock());
}

std::string TemporaryName(const std::string& folder, std::uint64_t& seed) {
    seed = seed * 6364136223846793005U + 1442695040888963407U;
    return folder + "/.tavrel-" + std::to_string(seed >> 24 & 0xFFFFFFFFFFU);
}

// A new file with a short name of its own in `folder` (so a long target name still fits), made
// with the mode a new file gets from the umask, its name held for the signals. -1 when the folder
// cannot take it.
int CreateTemporary(const std::string& folder, std::string& name, HeldName& held) {
    auto seed = NameSeed(&name);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder, seed);
        held.Hold(name);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        const int error = errno;
        held.Release();
        errno = error;
        if (error != EEXIST) return -1;
    }
    return -1;
}

// A file with no name in `folder`: a program killed while writing it leaves nothing behind. -1
// where the system or the file system does not make one.
int CreateUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    // It is given its name through /proc/self/fd: without that, it could never have one.
    if (access("/proc/self/fd", X_OK) != 0) return -1;
    return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
    (void)folder;
    return -1;
#endif
}

// The unnamed file given a short name of its own in `folder`, held for the signals; false when
// it cannot be linked.
bool NameUnnamed(int fd, const std::string& folder, std::string& name, HeldName& held) {
    auto seed = NameSeed(&name);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName(folder, seed);
        held.Hold(name);
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        const int error = errno;
        held.Release();
        if (error != EEXIST) return false;
    }
    return false;
}

// Every piece of the source written to `fd`; false as soon as one fails or the source does.
bool WriteSource(int fd, const ByteSource& source) {
    return source([fd](std::string_view piece) { return WriteAll(fd, piece); });
}

void WriteInPlace(const std::string& path, const ByteSource& source, int flags) {
    Fd file(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags, 0666));
    if (file.fd < 0) CannotCreate(path);
    if (!WriteSource(file.fd, source) || !file.Close()) WriteFailed(path);
}

// An existing regular file written over in place, for a folder that takes no new file: the space
// for the new bytes is taken first, so that a full disk leaves the old file as it was. The source
// is run once to learn the size, then again to write.
void OverwriteInPlace(const std::string& path, const ByteSource& source) {
    off_t size = 0;
    if (!source([&size](std::string_view piece) {
            size += static_cast<off_t>(piece.size());
            return true;
        }))
        WriteFailed(path);
    Fd file(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.fd < 0) KeptOld(path, errno, true);
    struct stat info {};
    if (fstat(file.fd, &info) != 0) KeptOld(path, errno, true);
    if (!S_ISREG(info.st_mode)) CannotCreate(path);
    if (size > info.st_size) {
        const int error = posix_fallocate(file.fd, 0, size);
        if (error != 0) {
            // What the reservation added past the old end goes again.
            if (ftruncate(file.fd, info.st_size) != 0) WriteFailed(path);
            KeptOld(path, error, true);
        }
    }
    if (!WriteSource(file.fd, source) || ftruncate(file.fd, size) != 0 || fsync(file.fd) != 0 || !file.Close())
        WriteFailed(path);
}

}  // namespace

void SaveFile(const std::string& path, std::string_view bytes) {
    SaveFileFrom(path, [bytes](const ByteSink& put) { return put(bytes); });
}

namespace {

// The new file's bytes into `fd` with the old file's mode and owner, made safe on the disk.
bool WriteTemporary(int fd, const ByteSource& source, bool exists, const struct stat& target) {
    if (exists) {
        fchmod(fd, target.st_mode & 07777);
        // Only root may give the file back to its owner; anyone else keeps it as theirs.
        if (fchown(fd, target.st_uid, target.st_gid) != 0) fchmod(fd, target.st_mode & 0777);
    }
    return WriteSource(fd, source) && fsync(fd) == 0;
}

}  // namespace

void CheckSaveTarget(const std::string& path, SaveTarget kind) {
    if (path.empty()) CannotCreate(path);
    struct stat target {};
    // A folder is left to the save, which says it cannot create the file.
    if (kind == SaveTarget::RegularFile && stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode) &&
        !S_ISDIR(target.st_mode))
        throw std::runtime_error(path + ": non \u00E8 un file ordinario; le immagini si salvano solo in un file ordinario");
}

void SaveFileFrom(const std::string& path, const ByteSource& source, SaveTarget kind) {
    CheckSaveTarget(path, kind);
    struct stat target {};
    const bool exists = stat(path.c_str(), &target) == 0;
    // A name too long, a folder missing from the path or closed to the user: nothing to write.
    if (!exists && errno != ENOENT) CannotCreate(path);
    // A pipe or a device receives the bytes; so does a file reached through a link that has no
    // name of its own to replace (/dev/stdout onto a file, a file already deleted).
    const std::string real = FollowLinks(path);
    struct stat named {};
    const bool sameFile = exists && lstat(real.c_str(), &named) == 0 && named.st_dev == target.st_dev &&
                          named.st_ino == target.st_ino;
    if (exists && (!S_ISREG(target.st_mode) || !sameFile))
        return WriteInPlace(path, source,
                            (S_ISREG(target.st_mode) ? O_TRUNC : 0) | (kind == SaveTarget::RegularFile ? O_NONBLOCK : 0));

    // An existing file the user may not write is not replaced behind its back. Never waits: the
    // name may have become a pipe since it was looked at.
    if (exists) {
        Fd probe(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (probe.fd < 0) CannotCreate(path);
    }
    RemoveTemporariesOnSignals();
    const std::string folder = FolderOf(real);
    std::string temporary;
    HeldName held;
    // Unnamed while it is written, so that a program killed on the way leaves nothing; named just
    // before it takes the old file's place.
    {
        Fd unnamed(CreateUnnamed(folder));
        if (unnamed.fd >= 0) {
            if (!WriteTemporary(unnamed.fd, source, exists, target)) WriteFailed(path);
            if (NameUnnamed(unnamed.fd, folder, temporary, held)) {
                if (!unnamed.Close()) {
                    unlink(temporary.c_str());
                    WriteFailed(path);
                }
                if (rename(temporary.c_str(), real.c_str()) != 0) {
                    unlink(temporary.c_str());
                    CannotCreate(path);
                }
                return;
            }
            // No link to be had: the bytes are made again into a named file.
        }
    }
    Fd file(CreateTemporary(folder, temporary, held));
    // Only a folder closed to the user is a reason to write in place: on a full disk (blocks or
    // inodes) or any other fault, writing in place could end half way and lose the old file.
    if (file.fd < 0 && (errno == EACCES || errno == EROFS)) {
        if (!exists) CannotCreate(path);
        return OverwriteInPlace(real, source);
    }
    // A new file with no folder to go in says only that; a full disk says so too.
    if (file.fd < 0 && (exists || errno == ENOSPC || errno == EDQUOT)) KeptOld(path, errno, exists);
    if (file.fd < 0) CannotCreate(path);
    if (!WriteTemporary(file.fd, source, exists, target) || !file.Close()) {
        unlink(temporary.c_str());
        WriteFailed(path);
    }
    if (rename(temporary.c_str(), real.c_str()) != 0) {
        unlink(temporary.c_str());
        CannotCreate(path);
    }
}
