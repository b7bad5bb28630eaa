// The XML files of the fractal-flame programs (<flames><flame ...><xform .../></flame></flames>,
// also carried in their PNGs), read as figures of affine maps and written back.
//
// A flame's coefs="A B C D E F" is x' = A x + C y + E, y' = B x + D y + F in coordinates whose
// picture rows grow with y. So that the figure is shown as the flame renderer shows it, the maps
// and the camera are mirrored in y: a = A, b = -C, c = -B, d = D, e = E, f = -F. linear="w" scales
// the six numbers by w, post="..." composes after, a final transform F of the linear variation
// alone turns every map T into F T F^-1, the camera's rotate turns the maps about its centre, and
// weight gives p. Anything else that changes the figure (another variation, chaos weights, a
// singular final transform, 3D) leaves the entry unopenable, with the reason.
#pragma once

#include "ifsentries.h"
#include "mapsandview.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A flame's 256 palette colours, red, green, blue.
using FlamePalette = std::array<std::array<std::uint8_t, 3>, 256>;

// The colour a flame gives each map: its place in the palette and how fast points move to it.
struct FlameColors {
    std::optional<FlamePalette> palette;  // none when the flame names no palette of its own
    std::vector<double> color;            // "color", one per map (0 to 1)
    std::vector<double> speed;            // "color_speed", one per map
};

struct FlameEntry {
    std::string name;     // the "name" attribute, empty when it has none
    int place = 0;        // 1 for the file's first flame
    int line = 0;         // of its <flame
    std::string refusal;  // why it does not open ("la voce «x» usa la variazione «spherical»: ..."); empty when it does
    int refusalLine = 0;
    MapsAndView settings;  // the maps as held, their weights and the view of the camera
    int width = 0, height = 0;  // the camera's picture
    FlameColors colors;
};

// Whether the text is XML (a flame file), by its content: '<' first, after a byte-order mark and
// blanks. A file of IFS parameters starts with an entry's name.
bool IsFlameText(std::string_view text);

// Every <flame> of the text (the root itself, or its children), in order, each read or refused.
// Throws IfsError "<label>, riga <n>: ..." when the text is not well-formed or holds no flame.
std::vector<FlameEntry> ReadFlameEntries(std::string_view text, const std::string& label);

// "la voce «name»", or "la voce n. 2" for a flame without a name.
std::string FlameEntryTitle(const FlameEntry& entry);

// The entry to open: the one called `name`, else the first that opens. Throws IfsError with the
// entry's refusal when it does not open ("<label>, riga <n>: la voce ...: ..."), and when no
// entry has that name.
const FlameEntry& PickFlameEntry(const std::vector<FlameEntry>& entries, const std::string& label,
                                 const std::string& name = {});

// A <flame> element for the maps, weights and view, drawn on a (extent + 1)-pixel square picture:
// the camera put where the picture's pixel centres are; colours as given, else each map's own
// place in a palette of `point` (RGB) alone.
std::string FlameEntryText(const std::string& name, const MapsAndView& settings, int extent,
                           const FlameColors& colors, std::array<std::uint8_t, 3> point);

// The colours a flame carries for a figure's look: its gradient, when it names a known one, and
// the maps' places and speeds in it (those of the look, one a map, else spread evenly); nothing
// when the look has neither, so that the flame keeps its own defaults.
FlameColors FlameColorsOf(const ColourLook& look, std::size_t maps);

// The name checked for a flame: not empty, no control characters. Throws std::runtime_error.
std::string CheckedFlameName(const std::string& name);

// The file's text with the flame called `name` replaced by `entry`, or `entry` added as the last
// flame; every other byte kept. An empty text becomes a <flames> file. Throws IfsError for a text
// that is no flame file.
std::string WithFlameEntry(std::string_view file, const std::string& label, const std::string& name,
                           const std::string& entry, bool* replaced = nullptr);

// Saving a flame entry as IfsEntrySave saves an IFS entry: the name checked and the file read
// first, so that the caller can ask before replacing; the save reads it again under the lock.
class FlameEntrySave {
public:
    FlameEntrySave(std::string path, const std::string& name);
    const std::string& Name() const { return name_; }
    bool Replaces() const;
    // Writes `entry` (FlameEntryText) and reads it back.
    void Write(const std::string& entry) const;

private:
    std::string path_, name_, old_;
};
