/*
 * Finds the entries of an IFS text by byte position, and puts one entry into such a text while
 * keeping the bytes around it. ListIfsEntries is the scan that both ParseIfsEntry and WithIfsEntry
 * rest on; ParseIfs reads the numbers and words the errors. A name should pass through
 * CheckedEntryName before IfsEntryText and WithIfsEntry, since neither of them checks it.
 */
#include "ifsentries.h"

#include "numbertext.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace {

// The newline is left out because the scan counts lines on it. The set matches the one ParseIfs
// uses, so both cut words alike.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// "vista x1 x2 y1 y2" after the ';', numbers with a full stop; anything else is a plain comment.
std::optional<TViewWindow> ViewComment(std::string_view comment) {
    std::istringstream in{std::string(comment)};
    std::string word;
    if (!(in >> word) || word != "vista") return std::nullopt;
    double v[4];
    for (double& value : v) {
        if (!(in >> word)) return std::nullopt;
        // A word that is no number makes this a plain comment, not a fault of the file.
        try {
            value = ParseNumber(word, '.');
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }
    // A fifth value disqualifies the comment: "vista 0 1 0 1 2" gives no view.
    if (in >> word) return std::nullopt;
    return TViewWindow{v[0], v[1], v[2], v[3]};
}

}  // namespace

// An entry runs from the first word of its name to just past its '}', so comments ahead of the
// name stay outside it. Text with no words or braces gives an empty list, not an error.
std::vector<IfsEntryInfo> ListIfsEntries(std::string_view text, const std::string& label) {
    std::vector<IfsEntryInfo> entries;
    IfsEntryInfo current;
    bool inside = false, named = false, broken = false;
    int line = 1, lastRowLine = 0;
    for (std::size_t i = 0; i < text.size() && !broken;) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (IsBlank(c)) {
            ++i;
        } else if (c == ';') {
            // With no newline left, npos is cut down to the text's size. Otherwise i lands on the
            // newline itself, so the line still gets counted.
            const std::size_t stop = std::min(text.find('\n', i), text.size());
            // Only comments between the braces count, and the first valid view wins.
            if (inside && !current.view) current.view = ViewComment(text.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '{') {
            broken = inside || !named;
            inside = true;
            ++i;
        } else if (c == '}') {
            // A stray '}' pushes an entry as well, but the ParseIfs call below then throws, so the
            // list is never returned.
            broken = !inside;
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
                // Counts lines holding at least one word, not checked maps. The reset at '}' lets
                // "a { 1 } b { 2 }" on a single line count one for each entry.
                if (line != lastRowLine) ++current.maps;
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

// Both calls take the first entry with the name, or the first of all when the name is empty, so
// view and maps belong together. The listing scans the whole text, so a broken entry after the
// wanted one throws too.
IfsEntry ParseIfsEntry(std::string_view text, const std::string& label, const std::string& name) {
    IfsEntry entry;
    entry.maps = ParseIfs(text, label, name, &entry.weights);
    for (const IfsEntryInfo& info : ListIfsEntries(text, label))
        if (name.empty() || info.name == name) {
            entry.view = info.view;
            break;
        }
    return entry;
}

std::string CheckedEntryName(const std::string& name) {
    std::string checked;
    bool space = false;
    for (const char c : name) {
        if (c == ' ' || c == '\t') {
            // The space waits for the next character, which drops blanks at both ends and joins
            // runs: "  a  b " becomes "a b", the form in which the scan builds names.
            space = !checked.empty();
            continue;
        }
        // The cast keeps bytes above 0x7F, negative where char is signed, from counting as control
        // characters.
        if (c == '{' || c == '}' || c == ';' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw std::runtime_error("Nome della voce non valido: non può contenere { } ; né caratteri di controllo");
        if (space) checked += ' ';
        space = false;
        checked += c;
    }
    if (checked.empty()) throw std::runtime_error("Nome della voce non valido: il nome è vuoto");
    return checked;
}

// Weights follow each map's absolute determinant, are at least 100 units and add up to exactly
// 10000.
std::array<int, 3> WeightUnits(const ThreeMaps& maps) {
    constexpr int Whole = 10000, Least = 100;  // 1 and 0.01 in units of 0.0001
    double det[3], sum = 0;
    for (int k = 0; k < 3; ++k) {
        det[k] = std::fabs(maps[k].a * maps[k].d - maps[k].b * maps[k].c);
        if (!std::isfinite(det[k])) det[k] = 0;
        sum += det[k];
    }
    std::array<int, 3> units{};
    int total = 0, largest = 0;
    for (int k = 0; k < 3; ++k) {
        // Without a usable sum each map gets 3333, and the correction below makes the first 3334.
        const double share = sum > 0 && std::isfinite(sum) ? det[k] / sum : 1.0 / 3;
        units[k] = std::max(Least, static_cast<int>(std::lround(share * Whole)));
        total += units[k];
        if (units[k] > units[largest]) largest = k;
    }
    // Determinants 0.25, 0.25 and 0 give 5000, 5000 and 100; the excess of 100 comes off the
    // first, leaving 4900.
    units[largest] -= total - Whole;  // the largest is at least a third: it stays above the least
    return units;
}

// The view goes inside the braces because ListIfsEntries looks for it only there.
std::string IfsEntryText(const std::string& name, const ThreeMaps& maps, const TViewWindow& view) {
    std::string text = name + " {\n  ; vista " + ShortestText(view.x1, '.') + " " + ShortestText(view.x2, '.') +
                       " " + ShortestText(view.y1, '.') + " " + ShortestText(view.y2, '.') + "\n";
    const std::array<int, 3> units = WeightUnits(maps);
    for (int k = 0; k < 3; ++k) {
        const TAffineMap& m = maps[k];
        char weight[16];
        // Built from integers, so the locale cannot change the full stop: 4900 prints as 0.4900.
        std::snprintf(weight, sizeof weight, "%d.%04d", units[k] / 10000, units[k] % 10000);
        text += "  ";
        for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f}) text += ShortestText(v, '.') + " ";
        text += std::string(weight) + "\n";
    }
    return text + "}\n";
}

// Replaces the first entry with this name or appends a new one. A malformed file throws from the
// listing before any text is built.
std::string WithIfsEntry(std::string_view file, const std::string& label, const std::string& name,
                         const std::string& entry, bool* replaced) {
    for (const IfsEntryInfo& info : ListIfsEntries(file, label))
        if (info.name == name) {
            if (replaced) *replaced = true;
            // The entry text ends its own line; the file's bytes after the '}' already do.
            std::string body = entry;
            if (!body.empty() && body.back() == '\n') body.pop_back();
            return std::string(file.substr(0, info.begin)) + body + std::string(file.substr(info.end));
        }
    if (replaced) *replaced = false;
    std::string text(file);
    // Without this newline a final comment line would swallow the new entry's name.
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text + entry;
}
