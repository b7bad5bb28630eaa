// Reading the maps of a figure (1 to MaxMapCount, in the plane) from a file of IFS parameters:
//   name {            ; a comment runs to the end of the line
//     a b c d e f p   ; x' = a x + b y + e, y' = c x + d y + f, p the weight
//   }
// A line ends with LF, CR LF or a CR alone.
#pragma once

#include "figuretypes.h"
#include "mapsandview.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A file that cannot be read or does not hold the entry as asked, in Italian:
// "<file>, riga <line>: voce «<name>»: ...".
struct IfsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Whether text[i] ends a line: a LF, or a CR not followed by a LF (the LF after it ends the line).
inline bool LineEndAt(std::string_view text, std::size_t i) {
    return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
}

// The numbers of a row of a three-dimensional entry (a b c d e f g h i j k l p): such entries are
// refused, with their own reason.
inline constexpr std::size_t SpaceRowNumbers = 13;

// The entry called `name` (the first one when empty), which must hold 1 to MaxMapCount maps of the
// plane. Its b is taken as written: the file's formula is the model's. `label` names the file in
// messages. The rows' weights p go to `weights` when given.
MapList ParseIfs(std::string_view text, const std::string& label, const std::string& name = {},
                 std::vector<double>* weights = nullptr);
MapList ReadIfsFile(const std::string& path, const std::string& name = {});
// The whole text of a file of IFS parameters; throws IfsError when it cannot be read. A pipe
// without a writer reads as empty: opening it never waits.
std::string ReadIfsText(const std::string& path);

// The length of a UTF-8 byte-order mark that starts the text (editors write one): read as a blank.
inline std::size_t ByteOrderMark(std::string_view text) { return text.starts_with("\xEF\xBB\xBF") ? 3 : 0; }
