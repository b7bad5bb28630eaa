// An entry of an IFS file as both programs open and save a figure: into the maps and view, and
// back into the file.
#pragma once

#include "ifsentries.h"
#include "mapsandview.h"

#include <optional>
#include <string>
#include <vector>

// Why no figure opens from the entry, in Italian ("tridimensionale", "101 trasformazioni: al
// massimo 100"); empty for an entry of 1 to MaxMapCount maps of the plane.
std::string Unopenable(const IfsEntryInfo& entry);

// The places in `entries` of those a figure can be opened from, in order.
std::vector<std::size_t> OpenableEntries(const std::vector<IfsEntryInfo>& entries);

// The entry as it is opened: its maps and weights, and `view` when given, else the view of its
// comment, else the view that frames its figure (which throws, as FittedView does, for maps that
// do not all shrink).
MapsAndView EntrySettings(const IfsEntry& entry, const std::optional<TViewWindow>& view = std::nullopt);

// Saving the maps and view as one entry of a file: the name checked and the file read first (none
// yet reads as empty), so that the caller can ask before an entry is replaced; the save itself
// reads the file again under its lock.
class IfsEntrySave {
public:
    // Throws the messages of CheckedEntryName and ReadIfsLibrary.
    IfsEntrySave(std::string path, const std::string& name);

    const std::string& Name() const { return name_; }
    // An entry of that name is in the file and will be replaced.
    bool Replaces() const;
    // The file with the entry replaced or appended, every other byte kept, saved as SaveIfsEntry saves.
    void Write(const MapsAndView& settings) const;

private:
    std::string path_, name_, old_;
};
