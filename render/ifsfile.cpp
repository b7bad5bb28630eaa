#include "ifsfile.h"

#include "errortext.h"
#include "wordnumber.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Parameter files are a few kilobytes; anything this large is some other file.
constexpr std::size_t LargestFile = 4U << 20;
// Names listed in a message before "… and N more".
constexpr std::size_t NamesListed = 5;

struct Token {
    std::string_view text;
    int line = 1;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Words and braces, with their line, one at a time; comments dropped. A file of any layout is
// read in constant memory beyond the text itself.
class Words {
public:
    explicit Words(std::string_view text) : text_(text) {}

    bool Next(Token& token) {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (c == '\n') {
                ++line_;
                comment_ = false;
                ++i_;
            } else if (comment_ || IsSpace(c)) {
                ++i_;
            } else if (c == ';') {
                comment_ = true;
                ++i_;
            } else if (c == '{' || c == '}') {
                token = {text_.substr(i_++, 1), line_};
                return true;
            } else {
                const std::size_t start = i_;
                while (i_ < text_.size() && text_[i_] != '\n' && text_[i_] != ';' && text_[i_] != '{' &&
                       text_[i_] != '}' && !IsSpace(text_[i_]))
                    ++i_;
                token = {text_.substr(start, i_ - start), line_};
                return true;
            }
        }
        return false;
    }

private:
    std::string_view text_;
    std::size_t i_ = 0;
    int line_ = 1;
    bool comment_ = false;
};

// The rows of the entry asked for, checked as each one ends. The first fault waits for the
// entry's '}', so that a broken entry is reported before a bad row inside it.
class Rows {
public:
    Rows(const std::string& label, std::string where) : label_(label), where_(std::move(where)) {}

    void Add(const Token& token) {
        if (count_ == 0 || token.line != line_) {
            End();
            ++count_;
            line_ = token.line;
            numbers_.clear();
            found_ = 0;
        }
        if (numbers_.size() < 7) numbers_.push_back(token.text);
        ++found_;
    }

    // The maps once the entry's '}' at `closingLine` is read; throws the first fault.
    ThreeMaps Maps(int closingLine, std::array<double, 3>* weights) {
        End();
        if (!fault_.empty()) throw IfsError(fault_);
        if (count_ != 3)
            throw IfsError(At(count_ > 3 ? fourthLine_ : closingLine) + "expected 3 maps, found " +
                           std::to_string(count_));
        if (weights) *weights = weights_;
        return maps_;
    }

private:
    std::string At(int line) const { return label_ + ":" + std::to_string(line) + ": " + where_; }

    void End() {
        if (count_ == 0 || !fault_.empty()) return;
        if (found_ != 7) {
            fault_ = At(line_) + "expected 7 numbers, found " + std::to_string(found_);
            return;
        }
        double v[7];
        try {
            for (int n = 0; n < 7; ++n) v[n] = WordNumber(std::string(numbers_[n]));
        } catch (const std::runtime_error& error) {
            fault_ = At(line_) + error.what();
            return;
        }
        if (count_ <= 3) {
            maps_[count_ - 1] = {v[0], v[1], v[2], v[3], v[4], v[5]};
            weights_[count_ - 1] = v[6];
        }
        if (count_ == 4) fourthLine_ = line_;
    }

    const std::string& label_;
    const std::string where_;
    ThreeMaps maps_{};
    std::array<double, 3> weights_{};
    int count_ = 0, fourthLine_ = 0;
    std::string fault_;
    // The row being read: its line, its first seven words, how many it has.
    int line_ = 0;
    std::vector<std::string_view> numbers_;
    std::size_t found_ = 0;
};

}  // namespace

ThreeMaps ParseIfs(std::string_view text, const std::string& label, const std::string& name,
                   std::array<double, 3>* weights) {
    Words words(text);
    auto at = [&](int line) { return label + ":" + std::to_string(line) + ": "; };
    std::vector<std::string> listed;
    std::size_t seen = 0;
    Token token;
    bool more = words.Next(token);
    while (more) {
        // The entry's name: the words before its '{'.
        std::string entry;
        int lastLine = token.line;
        for (; more && token.text != "{"; more = words.Next(token)) {
            if (token.text == "}") throw IfsError(at(token.line) + "'}' without an entry");
            if (!entry.empty()) entry += ' ';
            entry += token.text;
            lastLine = token.line;
        }
        if (!more) throw IfsError(at(lastLine) + "expected '{' after '" + Excerpt(entry) + "'");
        if (entry.empty()) throw IfsError(at(token.line) + "'{' without an entry name");
        const int headerLine = token.line;
        const bool wanted = name.empty() || entry == name;
        const std::string where = "entry '" + Excerpt(entry) + "': ";
        Rows rows(label, where);

        // Its rows: the numbers on each line up to the '}'.
        for (more = words.Next(token); more && token.text != "}"; more = words.Next(token)) {
            if (token.text == "{") throw IfsError(at(token.line) + where + "'{' before the entry's '}'");
            if (wanted) rows.Add(token);
        }
        if (!more) throw IfsError(at(headerLine) + where + "no closing '}'");
        const int closingLine = token.line;
        more = words.Next(token);

        if (!wanted) {
            if (listed.size() < NamesListed) listed.push_back(Excerpt(entry));
            ++seen;
            continue;
        }
        return rows.Maps(closingLine, weights);
    }
    if (seen == 0) throw IfsError(label + ": no entries");
    std::string list;
    for (const std::string& entry : listed) list += (list.empty() ? "" : ", ") + entry;
    if (seen > listed.size()) {
        // Appended apart: a five-byte " more" becomes a code immediate that reads " mor" to a spell checker.
        list += " \u2026 and " + GroupedCount(seen - listed.size());
        list += ' ';
        list += "more";
    }
    throw IfsError(label + ": no entry '" + Excerpt(name) + "' (entries: " + list + ")");
}

ThreeMaps ReadIfsFile(const std::string& path, const std::string& name) { return ParseIfs(ReadIfsText(path), path, name); }

namespace {

// Only a file or a pipe holds parameters: a device may never end (/dev/zero), or act when opened.
void CheckKind(const std::string& path, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) throw IfsError(path + ": cannot be read: " + std::strerror(EISDIR));
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) throw IfsError(path + ": not a regular file or a pipe");
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > LargestFile)
        throw IfsError(path + ": too large for a file of IFS parameters");
}

}  // namespace

std::string ReadIfsText(const std::string& path) {
    auto unreadable = [&](int error) { return IfsError(path + ": cannot be read: " + std::strerror(error)); };
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) throw unreadable(errno);
    CheckKind(path, info);
    struct File {
        int fd;
        ~File() {
            if (fd >= 0) close(fd);
        }
    } file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) throw unreadable(errno);
    // The name may have changed hands between the look and the opening.
    if (fstat(file.fd, &info) != 0) throw unreadable(errno);
    CheckKind(path, info);

    // A pipe has no size to check first: it is read up to one byte past the bound.
    std::string text;
    char chunk[65536];
    while (text.size() <= LargestFile) {
        const ssize_t n = read(file.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw unreadable(errno);
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    if (text.size() > LargestFile) throw IfsError(path + ": too large for a file of IFS parameters");
    return text;
}
