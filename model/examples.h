// Well-known figures of one to a few maps, each with a view that frames it.
#pragma once

#include "figuretypes.h"
#include "fitview.h"
#include "mapsandview.h"

#include <array>
#include <span>
#include <string_view>

// A map's a b c d e f as the dialog takes them.
using TypedRow = std::array<double, 6>;

struct Example {
    const char* name;                 // for the command line: no spaces, no accents
    const char* italian;              // for the menu
    std::span<const TypedRow> typed;  // T1..TK
    TViewWindow view;
};

std::span<const Example> Examples();
// The example of that command-line name, or nullptr.
const Example* FindExample(std::string_view name);
// The maps as the model holds them (b negated).
MapList HeldMaps(const Example& example);
// The example as both programs show it: its maps as held and its view.
MapsAndView ExampleSettings(const Example& example);
