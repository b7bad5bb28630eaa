/*
 * Turns the text of a parameter file into animation keyframes and builds the names its frames are
 * saved under. Flame text and IFS text take separate paths, but both end with one keyframe per
 * entry, in file order. An entry that cannot be opened throws, so the caller gets the whole list
 * or none of it. The two name helpers work on strings alone and touch no file.
 */
#include "keyframes.h"

#include "flamefile.h"
#include "ifsfigure.h"
#include "errortext.h"
#include "mapweights.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

std::vector<Keyframe> KeyframesOf(std::string_view text, const std::string& label) {
    if (IsFlameText(text)) {
        std::vector<Keyframe> keyframes;
        for (const FlameEntry& entry : ReadFlameEntries(text, label)) {
            if (!entry.refusal.empty())
                throw IfsError(label + ", riga " + std::to_string(entry.refusalLine) + ": " + entry.refusal);
            Keyframe k{entry.settings.maps, entry.settings.weights, entry.settings.view};
            // Weights pair with maps by index, so a count that differs drops the whole set: 3 maps
            // with 2 weights get three computed ones.
            if (k.weights.size() != k.maps.size()) k.weights = AreaWeights(k.maps);
            // The flame's gradient and each transform's colour and speed in it.
            if (entry.colors.palette) k.palette = Palette{"flame", *entry.colors.palette};
            // Tints are all or nothing: unless both lists cover every map, none is added, since
            // tint i belongs to map i.
            if (entry.colors.color.size() == k.maps.size() && entry.colors.speed.size() == k.maps.size())
                for (std::size_t i = 0; i < k.maps.size(); ++i) k.tints.push_back({entry.colors.color[i], entry.colors.speed[i]});
            keyframes.push_back(std::move(k));
        }
        return keyframes;
    }
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, label);
    if (entries.empty()) throw IfsError(label + ": nessuna voce da animare");
    std::vector<Keyframe> keyframes;
    for (const IfsEntryInfo& info : entries) {
        if (std::string why = Unopenable(info); !why.empty()) {
            std::string message = label;
            message += ", riga " + std::to_string(info.line) + ": voce «" + info.name + "»: ";
            throw IfsError(message + why);
        }
        const MapsAndView settings = EntrySettings(ParseIfsEntryAt(text, label, info));
        Keyframe k{settings.maps, settings.weights, settings.view};
        if (k.weights.size() != k.maps.size()) k.weights = AreaWeights(k.maps);
        // The look of the entry's "; colore" lines, what it gives of it.
        k.tints = settings.look.tints;
        // A name that finds no palette leaves the keyframe's own default in place.
        if (const Palette* palette = FindPalette(settings.look.palette)) k.palette = *palette;
        // As a still of the entry takes it: the tone of its line, else the default one.
        k.tone = settings.look.tone;
        keyframes.push_back(std::move(k));
    }
    return keyframes;
}

bool IsVideoName(const std::string& path) {
    // The last five characters hold the longer ending: "clip.MP4" is cut to "p.MP4", then lowered.
    std::string lower = path.substr(path.size() > 5 ? path.size() - 5 : 0);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.ends_with(".mp4") || lower.ends_with(".webm");
}

// With "f%04d.png" and frame 12, the width is 4 and two zeros go before "12", giving "f0012.png".
// A number longer than the width is kept whole.
std::string FrameFileName(const std::string& pattern, std::size_t frame) {
    std::string name;
    int conversions = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            name += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            name += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const bool zeros = j < pattern.size() && pattern[j] == '0';
        std::size_t width = 0;
        // Stopping once the width reaches 100 keeps a long run of digits from overflowing; the
        // check below then refuses it.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && width < 100)
            width = width * 10 + static_cast<std::size_t>(pattern[j++] - '0');
        if (j >= pattern.size() || pattern[j] != 'd' || width > 20)
            throw std::invalid_argument("il nome dei fotogrammi vuole un numero come %d o %04d, trovato " + Quoted(pattern));
        const std::string number = std::to_string(frame);
        if (number.size() < width) name.append(width - number.size(), zeros ? '0' : ' ');
        name += number;
        ++conversions;
        i = j;
    }
    // Without a conversion every frame would get the same name. "%%d" counts as none, as it yields
    // a literal "%d".
    if (conversions != 1)
        throw std::invalid_argument("il nome dei fotogrammi vuole un solo numero come %d o %04d, trovato " + Quoted(pattern));
    return name;
}
