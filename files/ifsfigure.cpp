#include "ifsfigure.h"

#include "ifsfile.h"
#include "savefile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

std::vector<std::string> OpenableEntries(const std::vector<IfsEntryInfo>& entries) {
    std::vector<std::string> names;
    for (const IfsEntryInfo& entry : entries)
        if (entry.maps == 3) names.push_back(entry.name);
    return names;
}

MapsAndView EntrySettings(const IfsEntry& entry) {
    return {entry.maps, entry.view ? *entry.view : FittedView(entry.maps)};
}

IfsEntrySave::IfsEntrySave(std::string path, const std::string& name)
    : path_(std::move(path)), name_(CheckedEntryName(name)) {
    std::error_code absent;
    if (std::filesystem::exists(path_, absent)) old_ = ReadIfsText(path_);
}

bool IfsEntrySave::Replaces() const {
    const std::vector<IfsEntryInfo> entries = ListIfsEntries(old_, path_);
    return std::any_of(entries.begin(), entries.end(), [this](const IfsEntryInfo& entry) { return entry.name == name_; });
}

void IfsEntrySave::Write(const MapsAndView& settings) const {
    SaveFile(path_, WithIfsEntry(old_, path_, name_, IfsEntryText(name_, settings.maps, settings.view)));
}
