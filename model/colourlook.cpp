/*
 * Expands short lists of colour stops into 256-entry gradients, and carries a figure's colour
 * settings to and from lines of text. The gradients are built together on the first call of
 * Palettes, and name lookups point into that one shared list. LookLines and ReadLookLine are the
 * two halves of one format, so a change to its keywords or to the order of its numbers must be
 * made in both. A look is read back by passing its lines one by one with the same ColourLook.
 */
#include "colourlook.h"

#include "numbertext.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

// Control points at even steps, $RRGGBB, from the darkest end.
struct Gradient {
    const char* name;
    std::vector<std::uint32_t> stops;
};

// Chosen by eye after the published perceptually uniform maps and the classic ramps.
const Gradient Gradients[] = {
    {"viridis", {0x440154, 0x482878, 0x3E4A89, 0x31688E, 0x26828E, 0x1F9E89, 0x35B779, 0x6ECE58, 0xB5DE2B, 0xFDE725}},
    {"magma", {0x000004, 0x1C1044, 0x4F127B, 0x812581, 0xB5367A, 0xE55964, 0xFB8761, 0xFEC287, 0xFCFDBF}},
    {"inferno", {0x000004, 0x1F0C48, 0x550F6D, 0x88226A, 0xBA3655, 0xE35933, 0xF98E09, 0xF8C932, 0xFCFFA4}},
    {"plasma", {0x0D0887, 0x46039F, 0x7201A8, 0x9C179E, 0xBD3786, 0xD8576B, 0xED7953, 0xFB9F3A, 0xFDCA26, 0xF0F921}},
    {"cividis", {0x00224E, 0x123570, 0x3B496C, 0x575D6D, 0x707173, 0x8A8678, 0xA59C74, 0xC3B369, 0xE1CC55, 0xFEE838}},
    {"warm", {0x5C0A0A, 0xA01E1E, 0xD9482B, 0xF08A3C, 0xF8C35A, 0xFCEB9C}},
    {"cold", {0x081D58, 0x253494, 0x225EA8, 0x1D91C0, 0x41B6C4, 0x7FCDBB, 0xC7E9B4}},
    {"fire", {0x000000, 0x4A0000, 0x9C0F00, 0xE03A00, 0xFF7A00, 0xFFB300, 0xFFE45C, 0xFFFFFF}},
    {"ice", {0x000010, 0x0A2A60, 0x1F56A0, 0x3F8CCB, 0x7FC3E8, 0xBFE4F5, 0xF2FBFF}},
    {"earth", {0x2B1A0E, 0x5E3A1E, 0x8C6232, 0x7F8B45, 0x5E8C55, 0xA8A670, 0xD9CFA0, 0xF5EFDC}},
    {"grey", {0x000000, 0xFFFFFF}},
    {"rainbow", {0x6E40AA, 0x4060E0, 0x1AA8E0, 0x20D0A0, 0x60E050, 0xC8D830, 0xFF9030, 0xF04050}},
    {"sunset", {0x2D1B4E, 0x5C2163, 0x8B2F6B, 0xB83E66, 0xE0525B, 0xF07A5E, 0xF9A26C, 0xFDE2A0}},
};

// Needs a gradient of at least two stops, since each entry is mixed from stop k and stop k + 1.
Palette Built(const Gradient& g) {
    Palette p;
    p.name = g.name;
    const std::size_t last = g.stops.size() - 1;
    for (std::size_t i = 0; i < p.colours.size(); ++i) {
        const double at = static_cast<double>(i) / 255 * static_cast<double>(last);
        // Entry 255 lands exactly on the last stop. Holding k at last - 1 keeps k + 1 inside the
        // list: with ten stops, at is 9, k is 8 and s is 1, which gives the tenth stop.
        const std::size_t k = std::min(static_cast<std::size_t>(at), last - 1);
        const double s = at - static_cast<double>(k);
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            // The shifts 16, 8 and 0 pick red, green and blue. In grey, entry 128 mixes 0 and 255
            // at s = 128/255 and rounds to 128.
            const double lo = g.stops[k] >> shift & 0xFF, hi = g.stops[k + 1] >> shift & 0xFF;
            p.colours[i][static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::lround(lo + (hi - lo) * s));
        }
    }
    return p;
}

std::string Text(double v) { return ShortestText(v, '.'); }

// False when no word is left, when it does not parse, or when it is infinite or NaN. In the last
// case value has already been overwritten, so callers read into locals.
bool Number(std::istream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        value = ParseNumber(word, '.');
    } catch (const std::runtime_error&) {
        return false;
    }
    return std::isfinite(value);
}

}  // namespace

const std::vector<Palette>& Palettes() {
    // Built once and constant afterwards, so the pointers FindPalette returns stay valid while the
    // program runs.
    static const std::vector<Palette> all = [] {
        std::vector<Palette> list;
        for (const Gradient& g : Gradients) list.push_back(Built(g));
        return list;
    }();
    return all;
}

const Palette* FindPalette(const std::string& name) {
    for (const Palette& p : Palettes())
        if (p.name == name) return &p;
    return nullptr;
}

std::vector<MapTint> SpreadTints(std::size_t count) {
    std::vector<MapTint> tints(count);
    // Three maps get 0, 0.5 and 1. A single map goes to the middle, which also avoids dividing by
    // zero.
    for (std::size_t k = 0; k < count; ++k) tints[k].position = count > 1 ? static_cast<double>(k) / static_cast<double>(count - 1) : 0.5;
    return tints;
}

std::vector<std::string> LookLines(const ColourLook& look) {
    std::vector<std::string> lines;
    const ToneSettings& t = look.tone;
    // The tone is written even when it is off, so its four numbers survive being switched off.
    lines.push_back("colore tono " + std::string(t.on ? "si" : "no") + " " + Text(t.gamma) + " " + Text(t.brightness) + " " +
                    Text(t.vibrancy) + " " + Text(t.threshold));
    if (!look.palette.empty()) lines.push_back("colore tavolozza " + look.palette);
    if (!look.tints.empty()) {
        std::string line = "colore mappe";
        for (const MapTint& m : look.tints) line += " " + Text(m.position) + " " + Text(m.speed);
        lines.push_back(line);
    }
    return lines;
}

bool ReadLookLine(const std::string& line, ColourLook& look) {
    std::istringstream in(line);
    std::string word, kind;
    // The line must come without its leading ";": the first word has to be "colore" itself.
    if (!(in >> word) || word != "colore" || !(in >> kind)) return false;
    if (kind == "tono") {
        // Filled apart and copied into look only once every value has passed, so a refused line
        // leaves the look as it was.
        ToneSettings t;
        std::string on;
        if (!(in >> on) || (on != "si" && on != "no")) return false;
        t.on = on == "si";
        if (!Number(in, t.gamma) || !Number(in, t.brightness) || !Number(in, t.vibrancy) || !Number(in, t.threshold)) return false;
        // The limits themselves are accepted. NaN would slip through these comparisons, but Number
        // has already refused it.
        if (t.gamma < MinGamma || t.gamma > MaxGamma || t.brightness < 0 || t.brightness > MaxBrightness || t.vibrancy < 0 ||
            t.vibrancy > 1 || t.threshold < 0 || t.threshold > 1)
            return false;
        look.tone = t;
        return true;
    }
    if (kind == "tavolozza") {
        std::string name;
        if (!(in >> name) || !FindPalette(name)) return false;
        look.palette = name;
        return true;
    }
    if (kind == "mappe") {
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        // Words go in pairs, position then speed: "0 0.5 1 0.5" makes two tints.
        if (words.empty() || words.size() % 2 != 0) return false;
        std::vector<MapTint> tints;
        for (std::size_t i = 0; i < words.size(); i += 2) {
            MapTint m;
            std::istringstream pair(words[i] + " " + words[i + 1]);
            if (!Number(pair, m.position) || !Number(pair, m.speed) || m.position < 0 || m.position > 1 || m.speed < 0 ||
                m.speed > 1)
                return false;
            tints.push_back(m);
        }
        // Replaces the whole list. Its length is not compared with the number of maps here.
        look.tints = tints;
        return true;
    }
    return false;
}
