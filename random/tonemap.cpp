#include "tonemap.h"

#include <algorithm>
#include <array>
#include <cmath>

ToneCurve::ToneCurve(const ToneSettings& settings, double typical)
    : settings_(settings),
      typical_(typical > 0 ? std::expm1(typical) : 1),
      scale_(settings.brightness * 0.5 / std::log(2.0)),
      inverse_(1 / settings.gamma),
      linear_(settings.threshold > 0 ? std::pow(settings.threshold, inverse_) / settings.threshold : 0) {}

// The hits as a multiple of the typical pixel's, then their logarithm: the typical pixel at half
// the brightness, one with a quarter of its hits at a sixth, one with four times them past full.
double ToneCurve::Scaled(double logDensity) const { return std::log1p(std::expm1(logDensity) / typical_) * scale_; }

// Below the threshold a straight line, so that the sparsest pixels do not turn to noise.
double ToneCurve::Gamma(double v) const {
    if (v <= 0) return 0;
    return v < settings_.threshold ? v * linear_ : std::pow(v, inverse_);
}

double ToneCurve::Alpha(double scaled) const { return std::min(1.0, Gamma(scaled)); }

void ToneCurve::Shade(double scaled, double alpha, const double colour[3], double out[3]) const {
    const double vivid = settings_.vibrancy;
    // Past full brightness the densest pixels burn towards white, as film does.
    const double burn = std::clamp((Gamma(scaled) - 0.6) * 0.8, 0.0, 0.6);
    for (int c = 0; c < 3; ++c) {
        const double shade = std::min(1.0, vivid * alpha * colour[c] + (1 - vivid) * std::min(1.0, Gamma(scaled * colour[c])));
        out[c] = shade + (alpha - shade) * burn;
    }
}

double TypicalLog(const std::uint16_t* codes, std::size_t count, double step) {
    std::vector<std::uint64_t> histogram(65536, 0);
    std::uint64_t lit = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (codes[i] != 0) ++histogram[codes[i]], ++lit;
    if (lit == 0) return 0;
    std::uint64_t seen = 0;
    for (std::size_t code = 1; code < histogram.size(); ++code) {
        seen += histogram[code];
        if (2 * seen >= lit) return static_cast<double>(code) * step;
    }
    return 0;
}
