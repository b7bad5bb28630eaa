#include "ifsfigure.h"

#include "errortext.h"
#include "ifsfile.h"
#include "savefile.h"

#include <algorithm>
#include <utility>

std::string Unopenable(const IfsEntryInfo& entry) {
    if (entry.space) return "tridimensionale";
    if (entry.maps == 0) return "nessuna trasformazione";
    if (entry.maps > MaxMapCount)
        return GroupedCount(static_cast<std::size_t>(entry.maps)) + " trasformazioni: al massimo " +
               std::to_string(MaxMapCount);
    return {};
}

std::vector<std::size_t> OpenableEntries(const std::vector<IfsEntryInfo>& entries) {
    std::vector<std::size_t> places;
    for (std::size_t place = 0; place < entries.size(); ++place)
        if (Unopenable(entries[place]).empty()) places.push_back(place);
    return places;
}

MapsAndView EntrySettings(const IfsEntry& entry, const std::optional<TViewWindow>& view) {
    MapsAndView settings{entry.maps, entry.weights, {}};
    settings.view = view ? *view : entry.view ? *entry.view : FittedView(settings.maps);
    settings.look = entry.look;
    // Places for another count of maps are no places for these.
    if (settings.look.tints.size() != settings.maps.size()) settings.look.tints.clear();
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
    // The look's lines only for a figure that has one: the entries of before stay as they were.
    std::string entry = IfsEntryText(name_, settings.maps, settings.view, settings.weights);
    if (!(settings.look == ColourLook{})) entry = WithLookLines(entry, settings.look);
    SaveIfsEntry(path_, name_, entry, SaveFile);
}
