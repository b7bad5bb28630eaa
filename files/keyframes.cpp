#include "keyframes.h"

#include "ifsfigure.h"
#include "mapweights.h"

#include <algorithm>
#include <cctype>

std::vector<Keyframe> KeyframesOf(std::string_view text, const std::string& label) {
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(text, label);
    if (entries.empty()) throw IfsError(label + ": nessuna voce da animare");
    std::vector<Keyframe> keyframes;
    for (const IfsEntryInfo& info : entries) {
        if (const std::string why = Unopenable(info); !why.empty())
            throw IfsError(label + ", riga " + std::to_string(info.line) + ": voce «" + info.name + "»: " + why);
        const MapsAndView settings = EntrySettings(ParseIfsEntryAt(text, label, info));
        Keyframe k{settings.maps, settings.weights, settings.view};
        if (k.weights.size() != k.maps.size()) k.weights = AreaWeights(k.maps);
        keyframes.push_back(std::move(k));
    }
    return keyframes;
}

bool IsVideoName(const std::string& path) {
    std::string lower = path.substr(path.size() > 5 ? path.size() - 5 : 0);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.ends_with(".mp4") || lower.ends_with(".webm");
}
