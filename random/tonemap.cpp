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

void ToneCurve::Shade(double scaled, double gamma, double alpha, const double colour[3], const double power[3], double out[3]) const {
    const double vivid = settings_.vibrancy;
    // Past full brightness the densest pixels burn towards white, as film does.
    const double burn = std::clamp((gamma - 0.6) * 0.8, 0.0, 0.6);
    for (int c = 0; c < 3; ++c) {
        // Gamma(scaled * colour): past the threshold the power of a product is the product of
        // the powers, and there scaled (at least the product) is past it too.
        const double v = scaled * colour[c];
        const double channel = v <= 0 ? 0 : v < settings_.threshold ? v * linear_ : gamma * power[c];
        const double shade = std::min(1.0, vivid * alpha * colour[c] + (1 - vivid) * std::min(1.0, channel));
        out[c] = shade + (alpha - shade) * burn;
    }
}

namespace {

// The lit pixels of each code (code 0, nothing drawn, is most of a picture and counts for nothing).
std::vector<std::uint64_t> Histogram(const std::uint16_t* codes, std::size_t count) {
    std::vector<std::uint64_t> histogram(65536, 0);
    for (std::size_t i = 0; i < count; ++i)
        if (codes[i] != 0) ++histogram[codes[i]];
    return histogram;
}

// The logarithm of the lit pixels' median density, each code `step` of it; 0 when nothing is lit.
double MedianLog(const std::vector<std::uint64_t>& histogram, double step) {
    std::uint64_t lit = 0;
    for (std::size_t code = 1; code < histogram.size(); ++code) lit += histogram[code];
    if (lit == 0) return 0;
    std::uint64_t seen = 0;
    for (std::size_t code = 1; code < histogram.size(); ++code) {
        seen += histogram[code];
        if (2 * seen >= lit) return static_cast<double>(code) * step;
    }
    return 0;
}

}  // namespace

ToneTable::ToneTable(const ToneSettings& settings, const std::uint16_t* codes, std::size_t count, double perLog)
    : ToneTable(settings, Histogram(codes, count), perLog) {}

ToneTable::ToneTable(const ToneSettings& settings, const std::vector<std::uint64_t>& histogram, double perLog)
    : curve_(settings, MedianLog(histogram, 1 / perLog)) {
    std::size_t last = histogram.empty() ? 0 : histogram.size() - 1;
    while (last > 0 && histogram[last] == 0) --last;
    entries_.resize(last + 1);
    for (std::size_t code = 1; code <= last; ++code) {
        if (histogram[code] == 0) continue;
        Entry& e = entries_[code];
        e.scaled = curve_.Scaled(static_cast<double>(code) / perLog);
        e.gamma = curve_.Gamma(e.scaled);
        e.alpha = std::min(1.0, e.gamma);
    }
    for (std::size_t k = 0; k < power_.size(); ++k) power_[k] = std::pow(static_cast<double>(k) / 255, curve_.InverseGamma());
}

void ToneTable::Shade(std::uint16_t code, double alpha, const std::uint8_t mean[3], double out[3]) const {
    const Entry& e = entries_[code];
    const double colour[3] = {mean[0] / 255.0, mean[1] / 255.0, mean[2] / 255.0};
    const double power[3] = {power_[mean[0]], power_[mean[1]], power_[mean[2]]};
    curve_.Shade(e.scaled, e.gamma, alpha, colour, power, out);
}
