#include "ifsfigure.h"

#include "ifsfile.h"
#include "savefile.h"

#include <algorithm>
#include <utility>

std::vector<std::size_t> OpenableEntries(const std::vector<IfsEntryInfo>& entries) {
    std::vector<std::size_t> places;
    for (std::size_t place = 0; place < entries.size(); ++place)
        if (entries[place].maps == 3) places.push_back(place);
    return places;
}

MapsAndView EntrySettings(const IfsEntry& entry, const std::optional<TViewWindow>& view) {
    MapsAndView settings{{entry.maps.begin(), entry.maps.end()}, {entry.weights.begin(), entry.weights.end()}, {}};
    settings.view = view ? *view : entry.view ? *entry.view : FittedView(settings.maps);
    return settings;
}

IfsEntrySave::IfsEntrySave(std::string path, const std::string& name)
    : path_(std::move(path)), name_(CheckedEntryName(name)) {
    old_ = ReadIfsLibrary(path_);
}

bool IfsEntrySave::Replaces() const {
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(old_, path_);
    return std::any_of(entries.begin(), entries.end(), [this](const IfsEntryInfo& entry) { return entry.name == name_; });
}

void IfsEntrySave::Write(const MapsAndView& settings) const {
    // Read again under the save's lock: an entry added since the question is kept.
    SaveIfsEntry(path_, name_, IfsEntryText(name_, settings.maps, settings.view, settings.weights), SaveFile);
}
