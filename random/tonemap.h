// A pixel's colour from its density: the tone curve and the blend with the background.
#pragma once

#include "colourlook.h"
#include "figuretypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ToneCurve {
public:
    // `typical`: the logarithm of the figure's typical density (log(1 + hits)), which lands mid-scale.
    ToneCurve(const ToneSettings& settings, double typical);
    // The brightness before gamma, then the pixel's alpha (0 to 1) after it.
    double Scaled(double logDensity) const;
    double Alpha(double scaled) const;
    // Premultiplied red, green, blue (0 to 1) of a pixel whose mean colour is `colour` (0 to 1).
    void Shade(double scaled, double alpha, const double colour[3], double out[3]) const;

private:
    double Gamma(double v) const;
    ToneSettings settings_;
    double typical_, scale_, inverse_, linear_;
};

// The logarithm of the lit pixels' median density among 16-bit codes `codes` (0: nothing drawn),
// each code `step` of log(1 + hits); 0 when nothing is lit.
double TypicalLog(const std::uint16_t* codes, std::size_t count, double step);
