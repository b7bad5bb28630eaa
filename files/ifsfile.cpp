#include "ifsfile.h"

#include "checkedopen.h"

#include "errortext.h"
#include "wordnumber.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Parameter files are a few kilobytes; anything this large is some other file.
constexpr std::size_t LargestFile = 4U << 20;
// Names listed in a message before "… e altre N".
constexpr std::size_t NamesListed = 5;

// "libreria.ifs, riga 15: ": where a message points in the file.
std::string At(const std::string& label, int line) { return label + ", riga " + std::to_string(line) + ": "; }

struct Token {
    std::string_view text;
    int line = 1;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Words and braces, with their line, one at a time; comments dropped. A file of any layout is
// read in constant memory beyond the text itself.
class Words {
public:
    explicit Words(std::string_view text) : text_(text), i_(ByteOrderMark(text)) {}

    bool Next(Token& token) {
        while (i_ < text_.size()) {
            const char c = text_[i_];
            if (LineEndAt(text_, i_)) {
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
    std::size_t i_;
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
    MapList Maps(int closingLine, std::vector<double>* weights) {
        End();
        if (!fault_.empty()) throw IfsError(fault_);
        if (count_ > MaxMapCount)
            throw IfsError(At(tooManyLine_) + "ha " + GroupedCount(static_cast<std::size_t>(count_)) +
                           " trasformazioni: al massimo " + std::to_string(MaxMapCount));
        if (count_ == 0) throw IfsError(At(closingLine) + "nessuna trasformazione: ne serve almeno una");
        if (weights) *weights = weights_;
        return maps_;
    }

private:
    std::string At(int line) const { return ::At(label_, line) + where_; }

    void End() {
        if (count_ == 0 || !fault_.empty()) return;
        // Rows past the largest figure are counted, not read.
        if (count_ > MaxMapCount) {
            if (count_ == MaxMapCount + 1) tooManyLine_ = line_;
            return;
        }
        if (found_ == SpaceRowNumbers) {
            fault_ = At(line_) + "è tridimensionale (13 numeri per riga): si aprono solo figure piane, di 7 numeri per "
                                 "riga";
            return;
        }
        if (found_ != 7) {
            fault_ = At(line_) + "attesi 7 numeri, " + Counted(found_, "trovato", "trovati");
            return;
        }
        double v[7];
        try {
            for (int n = 0; n < 7; ++n) v[n] = WordNumber(std::string(numbers_[n]));
        } catch (const std::runtime_error& error) {
            fault_ = At(line_) + error.what();
            return;
        }
        maps_.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
        weights_.push_back(v[6]);
    }

    const std::string& label_;
    const std::string where_;
    MapList maps_;
    std::vector<double> weights_;
    int count_ = 0, tooManyLine_ = 0;
    std::string fault_;
    // The row being read: its line, its first seven words, how many it has.
    int line_ = 0;
    std::vector<std::string_view> numbers_;
    std::size_t found_ = 0;
};

}  // namespace

MapList ParseIfs(std::string_view text, const std::string& label, const std::string& name,
                 std::vector<double>* weights) {
    Words words(text);
    auto at = [&](int line) { return At(label, line); };
    std::vector<std::string> listed;
    std::size_t seen = 0;
    Token token;
    bool more = words.Next(token);
    while (more) {
        // The entry's name: the words before its '{'.
        std::string entry;
        int lastLine = token.line;
        for (; more && token.text != "{"; more = words.Next(token)) {
            if (token.text == "}") throw IfsError(at(token.line) + "\u00AB}\u00BB senza una voce");
            if (!entry.empty()) entry += ' ';
            entry += token.text;
            lastLine = token.line;
        }
        if (!more) throw IfsError(at(lastLine) + "atteso \u00AB{\u00BB dopo " + Quoted(entry));
        if (entry.empty()) throw IfsError(at(token.line) + "\u00AB{\u00BB senza il nome della voce");
        const int headerLine = token.line;
        const bool wanted = name.empty() || entry == name;
        const std::string where = "voce " + Quoted(entry) + ": ";
        Rows rows(label, where);

        // Its rows: the numbers on each line up to the '}'.
        for (more = words.Next(token); more && token.text != "}"; more = words.Next(token)) {
            if (token.text == "{") throw IfsError(at(token.line) + where + "\u00AB{\u00BB prima della \u00AB}\u00BB che la chiude");
            if (wanted) rows.Add(token);
        }
        if (!more) throw IfsError(at(headerLine) + where + "manca la \u00AB}\u00BB che la chiude");
        const int closingLine = token.line;
        more = words.Next(token);

        if (!wanted) {
            if (listed.size() < NamesListed) listed.push_back(Excerpt(entry));
            ++seen;
            continue;
        }
        return rows.Maps(closingLine, weights);
    }
    if (seen == 0) throw IfsError(label + ": nessuna voce");
    std::string list;
    for (const std::string& entry : listed) list += (list.empty() ? "" : ", ") + entry;
    if (seen > listed.size()) list += " \u2026 e altre " + GroupedCount(seen - listed.size());
    throw IfsError(label + ": nessuna voce " + Quoted(name) + " (voci: " + list + ")");
}

MapList ReadIfsFile(const std::string& path, const std::string& name) { return ParseIfs(ReadIfsText(path), path, name); }

namespace {

// Only a file or a pipe holds parameters: a device may never end (/dev/zero), or act when opened.
void CheckKind(const std::string& path, const struct stat& info) {
    if (S_ISDIR(info.st_mode)) throw IfsError(path + ": lettura impossibile: " + SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) throw IfsError(path + ": non è un file normale né una pipe");
    if (S_ISREG(info.st_mode) && static_cast<std::uintmax_t>(info.st_size) > LargestFile)
        throw IfsError(path + ": troppo grande per un file di parametri IFS");
}

}  // namespace

std::string ReadIfsText(const std::string& path) {
    auto unreadable = [&](int error) { return IfsError(path + ": lettura impossibile: " + SystemReason(error)); };
    const CheckedFile file(path, [&](const struct stat& info) { CheckKind(path, info); },
                           [&](int error) { throw unreadable(error); });

    // A pipe has no size to check first: it is read up to one byte past the bound.
    std::string text;
    char chunk[65536];
    while (text.size() <= LargestFile) {
        const ssize_t n = read(file.Fd(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw unreadable(errno);
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    if (text.size() > LargestFile) throw IfsError(path + ": troppo grande per un file di parametri IFS");
    return text;
}
