#include "ifsfile.h"

#include "numbertext.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

struct Token {
    std::string text;
    int line;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Words and braces, with their line; comments dropped.
std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    int line = 1;
    bool comment = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            comment = false;
            ++i;
        } else if (comment || IsSpace(c)) {
            ++i;
        } else if (c == ';') {
            comment = true;
            ++i;
        } else if (c == '{' || c == '}') {
            tokens.push_back({std::string(1, c), line});
            ++i;
        } else {
            const std::size_t start = i;
            while (i < text.size() && text[i] != '\n' && text[i] != ';' && text[i] != '{' && text[i] != '}' &&
                   !IsSpace(text[i]))
                ++i;
            tokens.push_back({std::string(text.substr(start, i - start)), line});
        }
    }
    return tokens;
}

struct Row {
    int line;
    std::vector<std::string> numbers;
};

}  // namespace

ThreeMaps ParseIfs(std::string_view text, const std::string& label, const std::string& name) {
    const std::vector<Token> tokens = Tokens(text);
    auto at = [&](int line) { return label + ":" + std::to_string(line) + ": "; };
    std::vector<std::string> seen;
    std::size_t t = 0;
    while (t < tokens.size()) {
        // The entry's name: the words before its '{'.
        std::string entry;
        const int headerLine = tokens[t].line;
        for (; t < tokens.size() && tokens[t].text != "{"; ++t) {
            if (tokens[t].text == "}") throw IfsError(at(tokens[t].line) + "'}' without an entry");
            entry += (entry.empty() ? "" : " ") + tokens[t].text;
        }
        if (t == tokens.size()) throw IfsError(at(tokens.back().line) + "expected '{' after '" + entry + "'");
        if (entry.empty()) throw IfsError(at(tokens[t].line) + "'{' without an entry name");
        const std::string where = "entry '" + entry + "': ";

        // Its rows: the numbers on each line up to the '}'.
        std::vector<Row> rows;
        for (++t; t < tokens.size() && tokens[t].text != "}"; ++t) {
            if (tokens[t].text == "{") throw IfsError(at(tokens[t].line) + where + "'{' before the entry's '}'");
            if (rows.empty() || rows.back().line != tokens[t].line) rows.push_back({tokens[t].line, {}});
            rows.back().numbers.push_back(tokens[t].text);
        }
        if (t == tokens.size()) throw IfsError(at(headerLine) + where + "no closing '}'");
        const int closingLine = tokens[t++].line;

        if (!name.empty() && entry != name) {
            seen.push_back(entry);
            continue;
        }
        ThreeMaps maps{};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const Row& row = rows[k];
            if (row.numbers.size() != 7)
                throw IfsError(at(row.line) + where + "expected 7 numbers, found " + std::to_string(row.numbers.size()));
            double v[7];
            for (int n = 0; n < 7; ++n) {
                try {
                    v[n] = ParseNumber(row.numbers[n], '.');
                } catch (const std::runtime_error& error) {
                    throw IfsError(at(row.line) + where + error.what());
                }
            }
            if (k < 3) maps[k] = {v[0], v[1], v[2], v[3], v[4], v[5]};
        }
        if (rows.size() != 3)
            throw IfsError(at(rows.size() > 3 ? rows[3].line : closingLine) + where + "expected 3 maps, found " +
                           std::to_string(rows.size()));
        return maps;
    }
    if (seen.empty()) throw IfsError(label + ": no entries");
    std::string list;
    for (const std::string& entry : seen) list += (list.empty() ? "" : ", ") + entry;
    throw IfsError(label + ": no entry '" + name + "' (entries: " + list + ")");
}

ThreeMaps ReadIfsFile(const std::string& path, const std::string& name) { return ParseIfs(ReadIfsText(path), path, name); }

std::string ReadIfsText(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) throw IfsError(path + ": cannot be read: " + std::strerror(EISDIR));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IfsError(path + ": cannot be read: " + std::strerror(errno));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw IfsError(path + ": cannot be read: " + std::strerror(errno));
    return text;
}
