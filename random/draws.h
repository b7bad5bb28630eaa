// The random algorithm's draws: one SplitMix64 stream per chunk of points, and the maps picked
// from it with their weights by an alias table.
#pragma once

#include "mapweights.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace chaos {

constexpr int PickBits = 21, BucketBits = 7, ThresholdBits = PickBits - BucketBits;
constexpr std::uint32_t PickMask = (1U << PickBits) - 1;

inline std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ z >> 27) * 0x94D049BB133111EBULL;
    return z ^ z >> 31;
}

// SplitMix64: one stream per chunk, started from (seed, chunk) mixed.
struct Stream {
    std::uint64_t state;
    std::uint64_t Next() { return Mix(state += 0x9E3779B97F4A7C15ULL); }
};

inline Stream ChunkStream(std::uint64_t seed, std::uint64_t chunk) { return {Mix(Mix(seed) + chunk)}; }

// Walker's alias table on 128 buckets: 7 bits pick a bucket, 14 more decide between its map and
// its alias, so three picks come from one 64-bit draw.
class Selection {
public:
    explicit Selection(const std::vector<double>& weights) {
        const std::size_t k = weights.size();
        const double scale = WeightScale(weights);
        double sum = 0;
        for (const double w : weights) sum += w / scale;
        std::array<double, Buckets> scaled{};
        std::vector<int> small, large;
        for (std::size_t b = 0; b < Buckets; ++b) {
            scaled[b] = b < k ? weights[b] / scale / sum * Buckets : 0;
            (scaled[b] < 1 ? small : large).push_back(static_cast<int>(b));
        }
        std::array<int, Buckets> alias{};
        while (!small.empty() && !large.empty()) {
            const int s = small.back(), l = large.back();
            small.pop_back();
            alias[s] = l;
            scaled[l] -= 1 - scaled[s];
            if (scaled[l] < 1) {
                large.pop_back();
                small.push_back(l);
            }
        }
        for (const int b : large) scaled[b] = 1, alias[b] = b;
        for (const int b : small) scaled[b] = 1, alias[b] = b;  // rounding leftovers
        for (std::size_t b = 0; b < Buckets; ++b) {
            auto threshold = static_cast<std::uint32_t>(std::lround(scaled[b] * (1 << ThresholdBits)));
            // A bucket past the maps must never pick itself.
            if (b >= k && alias[b] == static_cast<int>(b)) threshold = 0, alias[b] = 0;
            entries_[b] = threshold | static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(alias[b]) << 24;
        }
    }
    int Pick(std::uint32_t bits) const {
        const std::uint32_t e = entries_[bits >> ThresholdBits];
        return static_cast<int>((bits & ((1U << ThresholdBits) - 1)) < (e & 0xFFFF) ? e >> 16 & 0xFF : e >> 24);
    }
    // Each bucket's threshold (16 bits), map (8) and alias (8).
    const std::uint32_t* Entries() const { return entries_.data(); }

private:
    static constexpr std::size_t Buckets = std::size_t{1} << BucketBits;
    std::array<std::uint32_t, Buckets> entries_{};
};

}  // namespace chaos
