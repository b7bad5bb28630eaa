// The entries of a file of IFS parameters as a whole: listing them, the view an entry keeps in a
// comment line "; vista x1 x2 y1 y2", and writing an entry into the file's text.
#pragma once

#include "colourlook.h"
#include "ifsfile.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct IfsEntryInfo {
    std::string name;  // its words joined by single spaces, as the reader matches them
    int line = 0;      // of the name's first word
    int maps = 0;      // rows of numbers
    bool space = false;  // a row of SpaceRowNumbers numbers: a three-dimensional entry
    std::optional<TViewWindow> view;
    std::size_t begin = 0, end = 0;  // bytes from the name's first word to just past the '}'
};

// Every entry in order (none for a file of comments alone). A file the reader cannot split into
// entries throws the reader's IfsError.
std::vector<IfsEntryInfo> ListIfsEntries(std::string_view text, const std::string& label);

struct IfsEntry {
    MapList maps;
    std::optional<TViewWindow> view;
    std::vector<double> weights;  // the rows' p, as written, one per map
    ColourLook look;              // of its "; colore" lines (LookOfEntry)
};

// ParseIfs, with the entry's view comment when it has a well-formed one.
IfsEntry ParseIfsEntry(std::string_view text, const std::string& label, const std::string& name = {});

// The entry `info` of the text (as ListIfsEntries gave it), also when an earlier one has its name.
IfsEntry ParseIfsEntryAt(std::string_view text, const std::string& label, const IfsEntryInfo& info);

// The name as the reader will match it (runs of spaces made one); throws std::runtime_error with an
// Italian message when it is empty or holds '{', '}', ';' or a control character.
std::string CheckedEntryName(const std::string& name);

// The weights written for maps that were given none: in proportion to |det|, each at least 0.01,
// summing to 1 in units of 0.0001.
std::vector<int> WeightUnits(std::span<const TAffineMap> maps);

// One entry: the name, '{', the view comment, one row "a b c d e f p" per map (b as held, numbers
// that read back bit for bit; p the weight given, else WeightUnits'), '}', a line end.
std::string IfsEntryText(const std::string& name, std::span<const TAffineMap> maps, const TViewWindow& view,
                         std::span<const double> weights = {});

// The entry's text with the look's comment lines ("; colore ...") after its view line, or after its
// '{' when it has none.
std::string WithLookLines(const std::string& entry, const ColourLook& look);
// The look an entry's comment lines give (`text` from its name to its '}'); ToneSettings' defaults
// and no palette where it has none.
ColourLook LookOfEntry(std::string_view text);

// The file's text with the entry `name` replaced by `entry` (its bytes from name to '}'), or with
// `entry` appended; every other byte kept. The entry's lines end as the file's lines there do
// (LF, CR LF or CR). `replaced` tells which.
std::string WithIfsEntry(std::string_view file, const std::string& label, const std::string& name,
                         const std::string& entry, bool* replaced = nullptr);

// The text of the library at `path` to change: empty when there is no such file yet; throws
// IfsError when it cannot be read or is no regular file (a pipe, a device).
std::string ReadIfsLibrary(const std::string& path);

// Writes a whole file (SaveFile).
using IfsWriter = std::function<void(const std::string& path, std::string_view bytes)>;

// Saves `entry` (IfsEntryText) as the entry `name` of the library at `path`, replacing the entry of
// that name or appending it: reads the file, changes it and writes it with `write` under an
// advisory lock, so that saves running at once keep each other's entries; then reads it back and
// throws IfsError unless it holds the entry. Returns whether an entry was replaced.
bool SaveIfsEntry(const std::string& path, const std::string& name, const std::string& entry, const IfsWriter& write);

// The file's text changed to hold an entry (and whether one was replaced).
using LibraryChange = std::function<std::string(std::string_view file, bool* replaced)>;

// The save of SaveIfsEntry for any kind of library: `change` applied to the file read under the
// lock, then the file read back, throwing IfsError naming `name` unless `holds` finds the entry.
bool SaveLibraryEntry(const std::string& path, const std::string& name, const LibraryChange& change,
                      const std::function<bool(std::string_view)>& holds, const IfsWriter& write);
