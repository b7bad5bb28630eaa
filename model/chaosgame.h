// The random algorithm: one point moved again and again by a map picked at random with its
// weight, each position plotted. Works on a value (any number of maps), never on the window's
// state; renders on worker threads, reproducibly whatever their number.
#pragma once

#include "figure.h"
#include "mapgeometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

inline constexpr int MaxChaosMaps = 100;
// Pixels 0..extent in each direction: at most 16384 x 16384 pixels.
inline constexpr int MaxChaosExtent = 16383;
inline constexpr std::uint64_t MaxChaosPoints = 1'000'000'000'000ULL;
inline constexpr int MaxChaosThreads = 256;

enum class ColorMode { None, ByMap, Density };

// In proportion to |det| of each linear part, each at least 0.01, then scaled to sum 1.
std::vector<double> AreaWeights(std::span<const TAffineMap> maps);
std::vector<double> EqualWeights(std::size_t count);

// A map's colour: T1 red, T2 green, T3 orange as the editor draws them, then a fixed palette,
// repeated from the fourth map on after the twelfth.
TColor MapColor(int map);
// The density scale at t in [0, 1] (0: fewest hits, 1: most), on a white or a black background.
TColor DensityColor(double t, bool blackBackground);

struct ChaosInput {
    std::vector<TAffineMap> maps;  // b as held
    std::vector<double> weights;   // one per map, not negative, not all 0; scaled to sum 1
    TViewWindow view{0, 2, 0, 2};
    int extent = 500;  // pixels 0..extent in each direction
    std::uint64_t points = 1'000'000;
    std::uint64_t seed = 1;
    ColorMode color = ColorMode::None;
    bool blackBackground = false;
    TColor pointColor = 0xFF0000;
    int threads = 1;
    // The memory the counts may take before the picture is drawn in strips.
    std::size_t countBudget = std::size_t{512} << 20;
    // The chains on the processor's vector lanes when it has them (AVX-512); false keeps to the
    // plain instructions. The picture is the same either way.
    bool vectorLanes = true;
};

// An input the renderer cannot draw: the reason, in Italian.
struct ChaosInputError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};
// Throws ChaosInputError for any value out of range.
void CheckChaosInput(const ChaosInput& input);

// A picture, rows from the top, 3 bytes (red, green, blue) a pixel, each row padded to 4 bytes.
struct ChaosImage {
    int width = 0, height = 0;
    std::size_t stride = 0;
    std::vector<std::uint8_t> rgb;
    TColor Pixel(int x, int y) const {
        const std::uint8_t* p = rgb.data() + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3;
        return static_cast<TColor>(p[0]) | static_cast<TColor>(p[1]) << 8 | static_cast<TColor>(p[2]) << 16;
    }
};

// The point every chain starts from: T1's fixed point, the origin when T1 has none.
WorldPoint ChaosStart(const TAffineMap& m);

// One render on worker threads, started at once. The points are cut into fixed chunks, each
// with its own random stream from (seed, chunk number); the chunks' counts are added, so the
// picture is the same byte for byte on any number of threads. Pictures whose counts would not
// fit in the input's count budget are drawn in horizontal strips, each strip running the same
// chains and keeping the points that fall in it.
// The points a thread plots between two looks at the cancel flag.
inline constexpr std::uint64_t ChaosBlockPoints = 16384;

class ChaosRender {
public:
    // Throws ChaosInputError as CheckChaosInput.
    explicit ChaosRender(const ChaosInput& input);
    ~ChaosRender();  // cancels and waits
    ChaosRender(const ChaosRender&) = delete;
    ChaosRender& operator=(const ChaosRender&) = delete;

    // Asks the threads to stop; each finishes at most the block it is plotting.
    void Cancel();
    void Wait();
    // Every point of every strip plotted and the picture made.
    bool Finished() const;
    // Points moved so far over all strips, and how many there are in all (points x strips).
    std::uint64_t WorkDone() const;
    std::uint64_t WorkTotal() const;
    int Strips() const;
    // The picture so far: safe at any moment, from any thread.
    ChaosImage Snapshot() const;
    // Waits, then the picture (as far as it got when cancelled). Once: a finished picture is
    // handed over, not copied.
    ChaosImage Result();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Renders and waits.
ChaosImage RenderChaos(const ChaosInput& input);
