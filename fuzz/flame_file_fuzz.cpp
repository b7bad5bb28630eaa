// Any bytes read as a flame file: a list of entries or the reader's IfsError, never a crash, a
// hang or another exception; an entry that opens has 1 to 100 finite maps, one weight each and a
// view of positive extent. Every entry that opens, written back as a flame, reads back as the
// same maps bit for bit, with its weights and colours; and saving it into the file (when the file
// is well formed) keeps the file's other flames.
#include "flamefile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& name) {
    std::fprintf(stderr, "%s (entry '%s')\n", what, name.c_str());
    std::abort();
}

void Check(const FlameEntry& entry) {
    const MapsAndView& s = entry.settings;
    if (!entry.refusal.empty()) {
        if (!s.maps.empty()) Fail("a refused entry has maps", entry.name);
        return;
    }
    if (s.maps.empty() || s.maps.size() > static_cast<std::size_t>(MaxMapCount)) Fail("an entry opens with a wrong count", entry.name);
    if (s.weights.size() != s.maps.size() || entry.colors.color.size() != s.maps.size())
        Fail("an entry's weights or colours do not match its maps", entry.name);
    for (const TAffineMap& m : s.maps)
        for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f})
            if (!std::isfinite(v)) Fail("an entry opens with a map that is not finite", entry.name);
    if (!(s.view.x1 < s.view.x2) || !(s.view.y1 < s.view.y2)) Fail("an entry opens with an empty view", entry.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<FlameEntry> entries;
    try {
        entries = ReadFlameEntries(text, "f.flame");
    } catch (const IfsError&) {
        return 0;
    }
    for (const FlameEntry& entry : entries) {
        Check(entry);
        if (!entry.refusal.empty()) continue;
        const std::string name = entry.name.empty() ? "x" : entry.name;
        bool nameless = false;
        try {
            CheckedFlameName(name);
        } catch (const std::runtime_error&) {
            nameless = true;  // a name with control characters is never written
        }
        // A view near the end of the doubles may not survive the camera's arithmetic.
        const TViewWindow& v = entry.settings.view;
        if (nameless || std::fabs(v.x1) > 1e300 || std::fabs(v.x2) > 1e300 || std::fabs(v.y1) > 1e300 || std::fabs(v.y2) > 1e300 ||
            v.x2 - v.x1 > 1e300 || v.y2 - v.y1 > 1e300)
            continue;
        const std::string written = FlameEntryText(name, entry.settings, 500, entry.colors, {0, 0, 255});
        std::vector<FlameEntry> back;
        try {
            back = ReadFlameEntries(written, "w.flame");
        } catch (const IfsError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            Fail("a written entry does not read", name);
        }
        if (back.size() != 1 || !back[0].refusal.empty()) Fail("a written entry is refused", name + " " + back[0].refusal);
        if (back[0].name != name) Fail("a written entry's name differs", name);
        if (back[0].settings.maps.size() != entry.settings.maps.size()) Fail("a written entry's count differs", name);
        for (std::size_t k = 0; k < entry.settings.maps.size(); ++k)
            if (!SameMap(back[0].settings.maps[k], entry.settings.maps[k])) Fail("a written map differs", name);
        if (back[0].settings.weights != entry.settings.weights) Fail("written weights differ", name);
        if (back[0].colors.palette != entry.colors.palette && entry.colors.palette) Fail("a written palette differs", name);

        // Saved into the file itself: every flame is still there, the saved one replaced or added.
        std::vector<FlameEntry> saved;
        try {
            saved = ReadFlameEntries(WithFlameEntry(text, "f.flame", name, written), "f.flame");
        } catch (const IfsError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            Fail("the file with the entry saved does not read", name);
        }
        if (saved.size() < entries.size()) Fail("saving lost a flame", name);
    }
    return 0;
}
