// Any file of IFS parameters, and any maps and view to save into it: listing and reading never
// fail but with the reader's IfsError, and an entry the listing calls unopenable is refused; the
// entry written reads back bit for bit, weights included, and every other byte of the file is
// kept. The first 176 bytes are 18 numbers the maps are made of and the view (22 doubles), one
// byte picks the entry to replace, one gives the count of maps (1 to 100; weights written when
// its high bit is set), the rest is the file.
#include "ifsentries.h"
#include "ifsfigure.h"
#include "ifsfile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& name) {
    std::fprintf(stderr, "%s (entry '%s')\n", what, name.c_str());
    std::abort();
}

// Reading every entry by its place: a value or the reader's own error, always the error for an
// entry the picker greys.
void ReadEach(std::string_view text, const std::vector<IfsEntryInfo>& entries) {
    for (const IfsEntryInfo& info : entries) {
        try {
            ParseIfsEntryAt(text, "f.ifs", info);
        } catch (const IfsError&) {
            continue;
        }
        if (!Unopenable(info).empty()) Fail("an entry the picker greys was read", info.name);
    }
}

// K maps from the 18 numbers, each row shifted by its place so that they differ.
MapList MapsOf(const double (&v)[22], std::size_t count) {
    MapList maps(count);
    for (std::size_t k = 0; k < count; ++k) {
        auto at = [&](std::size_t j) { return v[(6 * k + j + k / 3) % 18]; };
        maps[k] = {at(0), at(1), at(2), at(3), at(4), at(5)};
    }
    return maps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t Numbers = 22 * sizeof(double);
    if (size < Numbers + 2) return 0;
    double v[22];
    std::memcpy(v, data, sizeof v);
    for (double& value : v)
        if (!std::isfinite(value)) value = 0;
    const MapList maps = MapsOf(v, 1 + (data[Numbers + 1] & 0x7F) % 100);
    std::vector<double> weights;
    if (data[Numbers + 1] & 0x80)
        for (std::size_t k = 0; k < maps.size(); ++k) weights.push_back(v[(5 * k + 1) % 18]);
    const TViewWindow view{v[18], v[19], v[20], v[21]};
    const std::string file(reinterpret_cast<const char*>(data) + Numbers + 2, size - Numbers - 2);

    std::vector<IfsEntryInfo> entries;
    try {
        entries = ListIfsEntries(file, "f.ifs");
    } catch (const IfsError&) {
        return 0;  // a file that does not split into entries is not written into
    }
    ReadEach(file, entries);

    std::string name = "fuzz";
    if (!entries.empty()) {
        try {
            name = CheckedEntryName(entries[data[Numbers] % entries.size()].name);
        } catch (const std::runtime_error&) {
        }
    }
    const std::string entry = IfsEntryText(name, maps, view, weights);
    bool replaced = false;
    const std::string saved = WithIfsEntry(file, "f.ifs", name, entry, &replaced);

    // Every other byte kept: the entry's own bytes replaced, or the entry after the file; the entry
    // itself in the file's own line ends (LF, CR LF or CR).
    const auto withLf = [](std::string_view text) {
        std::string plain;
        for (std::size_t i = 0; i < text.size(); ++i) {
            plain += text[i] == '\r' ? '\n' : text[i];
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
        return plain;
    };
    std::string_view before = file, after, wanted = entry;
    bool found = false;
    for (const IfsEntryInfo& info : entries)
        if (info.name == name) {
            before = std::string_view(file).substr(0, info.begin);
            after = std::string_view(file).substr(info.end);
            wanted = std::string_view(entry).substr(0, entry.size() - 1);
            found = true;
            break;
        }
    const bool ended = file.empty() || file.back() == '\n' || file.back() == '\r';
    const std::string lead = found || ended ? "" : "\n";
    const bool kept = saved.size() >= before.size() + after.size() && saved.starts_with(before) && saved.ends_with(after);
    if (found != replaced || !kept ||
        withLf(std::string_view(saved).substr(before.size(), saved.size() - before.size() - after.size())) !=
            lead + std::string(wanted))
        Fail("bytes other than the entry's changed", name);

    // Read back: the maps and the weights given bit for bit, the view as written.
    try {
        const IfsEntry back = ParseIfsEntry(saved, "f.ifs", name);
        if (!std::equal(back.maps.begin(), back.maps.end(), maps.begin(), maps.end(), SameMap))
            Fail("the maps read back differ", name);
        if (back.weights.size() != maps.size() ||
            (!weights.empty() && std::memcmp(back.weights.data(), weights.data(), sizeof(double) * weights.size()) != 0))
            Fail("the weights read back differ", name);
        if (!back.view || std::memcmp(&*back.view, &view, sizeof view) != 0) Fail("the view read back differs", name);
    } catch (const IfsError& error) {
        Fail(error.what(), name);
    }
    return 0;
}
