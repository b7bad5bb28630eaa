// A pixel's colour from its density: the tone curve and the blend with the background.
#pragma once

#include "colourlook.h"
#include "figuretypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class ToneCurve {
public:
    // `typical`: the logarithm of the figure's typical density (log(1 + hits)), which lands mid-scale.
    ToneCurve(const ToneSettings& settings, double typical);
    // The brightness before gamma, and its gamma (a pixel's alpha, 0 to 1, once held to 1).
    double Scaled(double logDensity) const;
    double Gamma(double v) const;
    // Premultiplied red, green, blue (0 to 1) of a pixel whose mean colour is `colour` (0 to 1):
    // `gamma` is Gamma(scaled), `power` each channel's colour to the power 1 / gamma.
    void Shade(double scaled, double gamma, double alpha, const double colour[3], const double power[3], double out[3]) const;
    double InverseGamma() const { return inverse_; }

private:
    ToneSettings settings_;
    double typical_, scale_, inverse_, linear_;
};

// The curve at each density code of a picture, computed once a code: a picture has far fewer
// codes than lit pixels, and the logarithms and powers are most of the tone's cost.
class ToneTable {
public:
    // `codes`: each pixel's 16-bit code (0: nothing drawn), `perLog` codes to a unit of log(1 + hits).
    ToneTable(const ToneSettings& settings, const std::uint16_t* codes, std::size_t count, double perLog);
    // From the pixels of each code, `histogram[code]`, already counted (codes past its end: none).
    ToneTable(const ToneSettings& settings, const std::vector<std::uint64_t>& histogram, double perLog);
    // The pixel's alpha before its coverage.
    double Alpha(std::uint16_t code) const { return entries_[code].alpha; }
    // Premultiplied red, green, blue (0 to 1) of a pixel of `code` and alpha `alpha` whose mean
    // colour is `mean` (0 to 255).
    void Shade(std::uint16_t code, double alpha, const std::uint8_t mean[3], double out[3]) const;

private:
    struct Entry {
        double scaled = 0, alpha = 0, gamma = 0;
    };
    ToneCurve curve_;
    std::vector<Entry> entries_;     // by code, to the largest present
    std::array<double, 256> power_;  // (k / 255)^(1 / gamma)
};
