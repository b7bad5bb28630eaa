#include "ifsentries.h"

#include "errortext.h"
#include "numbertext.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sstream>
#include <stdexcept>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// "vista x1 x2 y1 y2" after the ';', numbers with a full stop; anything else is a plain comment.
std::optional<TViewWindow> ViewComment(std::string_view comment) {
    std::istringstream in{std::string(comment)};
    std::string word;
    if (!(in >> word) || word != "vista") return std::nullopt;
    double v[4];
    for (double& value : v) {
        if (!(in >> word)) return std::nullopt;
        try {
            value = ParseNumber(word, '.');
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }
    if (in >> word) return std::nullopt;
    return TViewWindow{v[0], v[1], v[2], v[3]};
}

}  // namespace

std::vector<IfsEntryInfo> ListIfsEntries(std::string_view text, const std::string& label) {
    std::vector<IfsEntryInfo> entries;
    IfsEntryInfo current;
    bool inside = false, named = false, broken = false;
    int line = 1, lastRowLine = 0;
    std::size_t rowWords = 0;
    auto endRow = [&] {
        current.space = current.space || rowWords == SpaceRowNumbers;
        rowWords = 0;
    };
    for (std::size_t i = ByteOrderMark(text); i < text.size() && !broken;) {
        const char c = text[i];
        if (LineEndAt(text, i)) {
            ++line;
            ++i;
        } else if (IsBlank(c)) {
            ++i;
        } else if (c == ';') {
            const std::size_t stop = std::min(text.find_first_of("\r\n", i), text.size());
            if (inside && !current.view) current.view = ViewComment(text.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '{') {
            broken = inside || !named;
            inside = true;
            ++i;
        } else if (c == '}') {
            broken = !inside;
            endRow();
            current.end = ++i;
            entries.push_back(std::move(current));
            current = {};
            inside = named = false;
            lastRowLine = 0;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !IsBlank(text[i]) && text[i] != '\n' && text[i] != ';' && text[i] != '{' &&
                   text[i] != '}')
                ++i;
            if (inside) {
                if (line != lastRowLine) {
                    endRow();
                    ++current.maps;
                }
                ++rowWords;
                lastRowLine = line;
            } else {
                if (!named) {
                    current.begin = start;
                    current.line = line;
                }
                current.name += (named ? " " : "") + std::string(text.substr(start, i - start));
                named = true;
            }
        }
    }
    if (broken || inside || named) {
        // A file that does not split into entries: the reader's own message, for a name no entry has.
        ParseIfs(text, label, "\n");
    }
    return entries;
}

IfsEntry ParseIfsEntry(std::string_view text, const std::string& label, const std::string& name) {
    IfsEntry entry;
    entry.maps = ParseIfs(text, label, name, &entry.weights);
    for (const IfsEntryInfo& info : ListIfsEntries(text, label))
        if (name.empty() || info.name == name) {
            entry.view = info.view;
            entry.look = LookOfEntry(text.substr(info.begin, info.end - info.begin));
            break;
        }
    return entry;
}

IfsEntry ParseIfsEntryAt(std::string_view text, const std::string& label, const IfsEntryInfo& info) {
    // The bytes before it made blanks, lines kept: the entry is the text's first, wherever its
    // name appeared before.
    std::string from(text);
    for (std::size_t i = 0; i < info.begin && i < from.size(); ++i)
        if (from[i] != '\n' && from[i] != '\r') from[i] = ' ';
    IfsEntry entry;
    entry.maps = ParseIfs(from, label, {}, &entry.weights);
    entry.view = info.view;
    if (info.begin <= info.end && info.end <= text.size()) entry.look = LookOfEntry(text.substr(info.begin, info.end - info.begin));
    return entry;
}

std::string CheckedEntryName(const std::string& name) {
    std::string checked;
    bool space = false;
    for (const char c : name) {
        if (c == ' ' || c == '\t') {
            space = !checked.empty();
            continue;
        }
        if (c == '{' || c == '}' || c == ';' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw std::runtime_error("Nome della voce non valido: non può contenere { } ; né caratteri di controllo");
        if (space) checked += ' ';
        space = false;
        checked += c;
    }
    if (checked.empty()) throw std::runtime_error("Nome della voce non valido: il nome è vuoto");
    return checked;
}

std::vector<int> WeightUnits(std::span<const TAffineMap> maps) {
    constexpr int Whole = 10000, Least = 100;  // 1 and 0.01 in units of 0.0001
    std::vector<double> det(maps.size());
    double sum = 0;
    for (std::size_t k = 0; k < maps.size(); ++k) {
        det[k] = std::fabs(maps[k].a * maps[k].d - maps[k].b * maps[k].c);
        if (!std::isfinite(det[k])) det[k] = 0;
        sum += det[k];
    }
    // A hundred maps leave each no more than the least.
    const int least = std::min(Least, Whole / static_cast<int>(std::max<std::size_t>(maps.size(), 1)));
    std::vector<int> units(maps.size());
    int excess = -Whole;
    for (std::size_t k = 0; k < maps.size(); ++k) {
        const double share = sum > 0 && std::isfinite(sum) ? det[k] / sum : 1.0 / static_cast<double>(maps.size());
        units[k] = std::max(least, static_cast<int>(std::lround(share * Whole)));
        excess += units[k];
    }
    // The rounding and the shares raised to the least come from the largest shares, none going
    // below the least: K times the least is at most the whole, so this ends.
    while (excess != 0 && !units.empty()) {
        int& largest = *std::max_element(units.begin(), units.end());
        const int change = excess < 0 ? excess : std::min(excess, largest - least);
        largest -= change;
        excess -= change;
    }
    return units;
}

std::string IfsEntryText(const std::string& name, std::span<const TAffineMap> maps, const TViewWindow& view,
                         std::span<const double> weights) {
    std::string text = name + " {\n  ; vista " + ShortestText(view.x1, '.') + " " + ShortestText(view.x2, '.') +
                       " " + ShortestText(view.y1, '.') + " " + ShortestText(view.y2, '.') + "\n";
    const bool given = weights.size() == maps.size();
    const std::vector<int> units = given ? std::vector<int>{} : WeightUnits(maps);
    for (std::size_t k = 0; k < maps.size(); ++k) {
        const TAffineMap& m = maps[k];
        char weight[16];
        if (!given) std::snprintf(weight, sizeof weight, "%d.%04d", units[k] / 10000, units[k] % 10000);
        text += "  ";
        for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f}) text += ShortestText(v, '.') + " ";
        text += (given ? ShortestText(weights[k], '.') : std::string(weight)) + "\n";
    }
    return text + "}\n";
}

namespace {

// The file's own line end where it is written: the first from `at` on, else the last before (LF,
// CR LF or CR; LF for a file of one line).
std::string_view LineEndNear(std::string_view file, std::size_t at) {
    std::size_t end = file.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = file.find_last_of("\r\n");
    if (end == std::string_view::npos) return "\n";
    if (file[end] == '\r') return end + 1 < file.size() && file[end + 1] == '\n' ? "\r\n" : "\r";
    return end > 0 && file[end - 1] == '\r' ? "\r\n" : "\n";
}

// The entry's lines ended as the file ends its own.
std::string WithLineEnds(const std::string& entry, std::string_view lineEnd) {
    std::string text;
    for (const char c : entry) {
        if (c == '\n')
            text += lineEnd;
        else
            text += c;
    }
    return text;
}

}  // namespace

std::string WithIfsEntry(std::string_view file, const std::string& label, const std::string& name,
                         const std::string& entry, bool* replaced) {
    for (const IfsEntryInfo& info : ListIfsEntries(file, label))
        if (info.name == name) {
            if (replaced) *replaced = true;
            // The entry text ends its own line; the file's bytes after the '}' already do.
            std::string body = entry;
            if (!body.empty() && body.back() == '\n') body.pop_back();
            return std::string(file.substr(0, info.begin)) + WithLineEnds(body, LineEndNear(file, info.begin)) +
                   std::string(file.substr(info.end));
        }
    if (replaced) *replaced = false;
    const std::string_view lineEnd = LineEndNear(file, file.size());
    std::string text(file);
    if (!text.empty() && !LineEndAt(text, text.size() - 1)) text += lineEnd;
    return text + WithLineEnds(entry, lineEnd);
}

namespace {

// Saves waiting longer than this for another one give up and say so.
constexpr int LockWaitMilliseconds = 10000;

// An advisory lock on the library's folder while the library is read, changed and replaced: a
// lock on the file itself would go with the old file when the new one replaces it. A folder the
// user may not read is not locked.
class FolderLock {
public:
    explicit FolderLock(const std::string& path) {
        char* real = realpath(path.c_str(), nullptr);
        std::string name = real ? real : path;
        std::free(real);
        const std::size_t slash = name.rfind('/');
        name = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
        fd_ = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return;
        for (int waited = 0; flock(fd_, LOCK_EX | LOCK_NB) != 0; waited += 10) {
            const bool busy = errno == EWOULDBLOCK || errno == EINTR;
            if (!busy || waited >= LockWaitMilliseconds) {
                close(fd_);
                fd_ = -1;
                if (!busy) return;  // a disk without locks
                throw IfsError(path + ": un altro salvataggio lo tiene occupato da oltre 10 secondi");
            }
            usleep(10000);
        }
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() {
        if (fd_ >= 0) close(fd_);  // which releases the lock
    }

private:
    int fd_ = -1;
};

// Whether the file's text holds `entry` (its bytes to the '}') as the entry called `name`.
// The text with every line end (CR LF, CR alone) made LF: the entry is written in the file's own.
std::string WithLfEnds(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            plain += text[i];
            continue;
        }
        plain += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return plain;
}

bool HoldsEntry(std::string_view text, const std::string& label, const std::string& name, std::string_view entry) {
    if (entry.ends_with('\n')) entry.remove_suffix(1);
    const std::string wanted = WithLfEnds(entry);
    return std::ranges::any_of(ListIfsEntries(text, label), [&](const IfsEntryInfo& info) {
        return info.name == name && WithLfEnds(text.substr(info.begin, info.end - info.begin)) == wanted;
    });
}

}  // namespace

std::string ReadIfsLibrary(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return ReadIfsText(path);  // which says why it cannot be read
    }
    // A pipe would wait for a writer, a device might never end: neither is read and replaced.
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        throw IfsError(path + ": non è un file ordinario; le trasformazioni si salvano solo in un file ordinario");
    return ReadIfsText(path);
}

bool SaveLibraryEntry(const std::string& path, const std::string& name, const LibraryChange& change,
                      const std::function<bool(std::string_view)>& holds, const IfsWriter& write) {
    const FolderLock lock(path);
    bool replaced = false;
    write(path, change(ReadIfsLibrary(path), &replaced));
    // Never report an entry saved that the file does not hold.
    if (!holds(ReadIfsLibrary(path)))
        throw IfsError(path + ": dopo il salvataggio il file non contiene la voce \u00AB" + Excerpt(name) + "\u00BB");
    return replaced;
}

bool SaveIfsEntry(const std::string& path, const std::string& name, const std::string& entry, const IfsWriter& write) {
    return SaveLibraryEntry(
        path, name, [&](std::string_view old, bool* replaced) { return WithIfsEntry(old, path, name, entry, replaced); },
        [&](std::string_view text) { return HoldsEntry(text, path, name, entry); }, write);
}

std::string WithLookLines(const std::string& entry, const ColourLook& look) {
    std::size_t at = entry.find("; vista");
    at = at == std::string::npos ? entry.find('{') : at;
    if (at == std::string::npos) return entry;
    at = entry.find('\n', at);
    if (at == std::string::npos) return entry;
    std::string lines;
    for (const std::string& line : LookLines(look)) lines += "  ; " + line + "\n";
    return entry.substr(0, at + 1) + lines + entry.substr(at + 1);
}

ColourLook LookOfEntry(std::string_view text) {
    ColourLook look;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t semicolon = text.find(';', i);
        if (semicolon == std::string_view::npos) break;
        const std::size_t stop = std::min(text.find_first_of("\r\n", semicolon), text.size());
        ReadLookLine(std::string(text.substr(semicolon + 1, stop - semicolon - 1)), look);
        i = stop;
    }
    return look;
}
