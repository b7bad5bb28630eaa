// How a random picture is coloured beyond its mode: the tone of its densities, the gradient its
// points move along and each map's place in it. Plain values, so that files can carry them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Density to brightness: the logarithm of each pixel's hits, scaled so that the figure's typical
// density lands mid-scale, then gamma (linear below `threshold`), brightness and vibrancy.
struct ToneSettings {
    bool on = false;  // off: the flat colours of before
    double gamma = 2.5;
    double brightness = 1.0;
    double vibrancy = 1.0;  // 1: a colour keeps its saturation as it brightens; 0: it pales
    double threshold = 0.02;
    bool operator==(const ToneSettings&) const = default;
};

inline constexpr double MinGamma = 0.5, MaxGamma = 10, MaxBrightness = 10;

// A named colour gradient of 256 entries, red, green, blue.
struct Palette {
    std::string name;
    std::array<std::array<std::uint8_t, 3>, 256> colours{};
    bool operator==(const Palette&) const = default;
};

// A map's place in the gradient (0 to 1) and how far each of its moves takes a point's colour
// there (0: it keeps its colour, 1: it takes the map's).
struct MapTint {
    double position = 0;
    double speed = 0.5;
    bool operator==(const MapTint&) const = default;
};

// The gradients offered by name, in the order they are listed.
const std::vector<Palette>& Palettes();
// The gradient of that name, or nullptr.
const Palette* FindPalette(const std::string& name);
inline const char* DefaultPalette = "viridis";

// The places of `count` maps spread evenly over the gradient, each at the default speed.
std::vector<MapTint> SpreadTints(std::size_t count);

// The look saved with a figure: its tone, gradient and the maps' places in it.
struct ColourLook {
    ToneSettings tone;
    std::string palette;         // empty: none chosen
    std::vector<MapTint> tints;  // one a map, or none
    bool operator==(const ColourLook&) const = default;
};

// The look as the comment lines of an IFS entry ("; colore ..."), and read back from them: the
// lines it does not know are left alone. ReadLookLine returns false for a line not of the look.
std::vector<std::string> LookLines(const ColourLook& look);
bool ReadLookLine(const std::string& line, ColourLook& look);
