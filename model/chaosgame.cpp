#include "chaosgame.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

#if defined(__x86_64__)
// GCC 12 takes the headers' deliberately undefined registers for uninitialised ones.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wuninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

namespace {

constexpr double LeastArea = 0.01;
constexpr TColor White = 0xFFFFFF, Black = 0x000000;

// Red, green, orange as the editor draws T1, T2, T3; then clearly different colours, none of
// them the default point colour (pure blue). $00BBGGRR.
constexpr std::array<TColor, 12> MapPalette = {
    0x0000E6,  // T1 red        (230, 0, 0)
    0x00A000,  // T2 green      (0, 160, 0)
    0x008CFF,  // T3 orange     (255, 140, 0)
    0xC80096,  // violet        (150, 0, 200)
    0xAAAA00,  // teal          (0, 170, 170)
    0xA000E6,  // magenta       (230, 0, 160)
    0x14508C,  // brown         (140, 80, 20)
    0x007878,  // olive         (120, 120, 0)
    0xE68C00,  // sky blue      (0, 140, 230)
    0x646464,  // grey          (100, 100, 100)
    0x0096BE,  // ochre         (190, 150, 0)
    0x8C2846,  // indigo        (70, 40, 140)
};

struct Stop {
    double t;
    int r, g, b;
};
// Dark to light on black; on white the light end comes first.
constexpr std::array<Stop, 5> OnBlack = {{{0, 0, 0, 0}, {0.25, 60, 10, 110}, {0.5, 180, 40, 90},
                                          {0.75, 250, 140, 20}, {1, 255, 250, 190}}};
constexpr std::array<Stop, 5> OnWhite = {{{0, 255, 255, 255}, {0.25, 250, 220, 90}, {0.5, 240, 120, 20},
                                          {0.75, 150, 20, 90}, {1, 30, 0, 60}}};

TColor Rgb(int r, int g, int b) {
    return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

double Largest(const std::vector<double>& weights) {
    double largest = 0;
    for (const double w : weights) largest = std::max(largest, w);
    return largest;
}

// What the weights are divided by before they are summed: 1 (no change at all), unless they are
// so near the largest number that their sum goes past it; then the largest of them.
double WeightScale(const std::vector<double>& weights) {
    double sum = 0;
    for (const double w : weights) sum += w;
    return std::isfinite(sum) ? 1.0 : Largest(weights);
}

}  // namespace

std::vector<double> AreaWeights(std::span<const TAffineMap> maps) {
    std::vector<double> weights;
    weights.reserve(maps.size());
    double sum = 0;
    for (const TAffineMap& m : maps) {
        const double area = std::fabs(m.a * m.d - m.b * m.c);
        weights.push_back(std::isfinite(area) ? std::max(area, LeastArea) : LeastArea);
    }
    const double scale = WeightScale(weights);
    for (double& w : weights) sum += w /= scale;
    for (double& w : weights) w /= sum;
    return weights;
}

std::vector<double> EqualWeights(std::size_t count) {
    return std::vector<double>(count, 1.0 / static_cast<double>(count));
}

TColor MapColor(int map) { return MapPalette[static_cast<std::size_t>(map) % MapPalette.size()]; }

TColor DensityColor(double t, bool blackBackground) {
    const auto& stops = blackBackground ? OnBlack : OnWhite;
    t = std::clamp(t, 0.0, 1.0);
    std::size_t k = 1;
    while (k + 1 < stops.size() && t > stops[k].t) ++k;
    const Stop& lo = stops[k - 1];
    const Stop& hi = stops[k];
    const double s = (t - lo.t) / (hi.t - lo.t);
    auto mix = [s](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * s)); };
    return Rgb(mix(lo.r, hi.r), mix(lo.g, hi.g), mix(lo.b, hi.b));
}

WorldPoint ChaosStart(const TAffineMap& m) {
    // (1 - a) x - b y = e, -c x + (1 - d) y = f
    const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) return {0, 0};
    const WorldPoint p{(m.e * (1 - m.d) + m.b * m.f) / det, ((1 - m.a) * m.f + m.c * m.e) / det};
    return std::isfinite(p.x) && std::isfinite(p.y) ? p : WorldPoint{0, 0};
}

void CheckChaosInput(const ChaosInput& input) {
    const std::size_t k = input.maps.size();
    if (k < 1 || k > MaxChaosMaps)
        throw ChaosInputError("servono da 1 a " + std::to_string(MaxChaosMaps) + " trasformazioni, ce ne sono " +
                              std::to_string(k));
    for (const TAffineMap& m : input.maps)
        for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f})
            if (!std::isfinite(v)) throw ChaosInputError("un coefficiente non è un numero finito");
    if (input.weights.size() != k) throw ChaosInputError("serve un peso per ogni trasformazione");
    for (const double w : input.weights)
        if (!(w >= 0) || !std::isfinite(w)) throw ChaosInputError("i pesi devono essere numeri finiti non negativi");
    if (!(Largest(input.weights) > 0)) throw ChaosInputError("i pesi sono tutti nulli");
    const TViewWindow& v = input.view;
    if (!std::isfinite(v.x1) || !std::isfinite(v.x2) || !std::isfinite(v.y1) || !std::isfinite(v.y2) || v.x1 == v.x2 ||
        v.y1 == v.y2)
        throw ChaosInputError("la vista deve avere x1 diverso da x2 e y1 diverso da y2");
    // Bounds apart, yet a side too long for a number or too short for a pixel to be told apart.
    const struct {
        double side;
        const char* name;
    } sides[] = {{v.x2 - v.x1, "la larghezza della vista (x2 - x1)"}, {v.y2 - v.y1, "l'altezza della vista (y2 - y1)"}};
    for (const auto& [side, name] : sides) {
        if (!std::isfinite(side)) throw ChaosInputError(std::string(name) + " supera il numero pi\u00F9 grande");
        if (!std::isfinite(static_cast<double>(input.extent) / side))
            throw ChaosInputError(std::string(name) + " \u00E8 troppo piccola per disegnarla");
    }
    if (input.extent < 1 || input.extent > MaxChaosExtent)
        throw ChaosInputError("il lato del disegno va da 2 a " + std::to_string(MaxChaosExtent + 1) + " pixel");
    if (input.points < 1 || input.points > MaxChaosPoints) throw ChaosInputError("i punti vanno da 1 a 1000G");
    if (input.threads < 1 || input.threads > MaxChaosThreads)
        throw ChaosInputError("i thread vanno da 1 a " + std::to_string(MaxChaosThreads));
}

namespace {

constexpr int Chains = 8;                 // independent chains interleaved in one loop
constexpr std::uint64_t ChunkPoints = 1 << 20;
constexpr int Warmup = 100;
constexpr int PickBits = 21, BucketBits = 7, ThresholdBits = PickBits - BucketBits;
constexpr std::uint32_t PickMask = (1U << PickBits) - 1;
constexpr double RoundingMagic = 0x1.8p52;  // adding it leaves round-half-even(v) in the low bits

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ z >> 27) * 0x94D049BB133111EBULL;
    return z ^ z >> 31;
}

// SplitMix64: one stream per chunk, started from (seed, chunk) mixed.
struct Stream {
    std::uint64_t state;
    std::uint64_t Next() { return Mix(state += 0x9E3779B97F4A7C15ULL); }
};

Stream ChunkStream(std::uint64_t seed, std::uint64_t chunk) { return {Mix(Mix(seed) + chunk)}; }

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

struct alignas(64) Move {
    double a, b, c, d, e, f;
    std::uint32_t red, green, blue;
};

// Where the points go: the view's rule and the strip of rows being counted.
struct Frame {
    double x1, y1, sx, sy, upper;
    int extent, tilesPerRow, row0, rows;
    int rowBase;  // extent - row0: the strip's row of v = 0
};

int Rounded(double v) { return static_cast<std::int32_t>(std::bit_cast<std::uint64_t>(v + RoundingMagic)); }

// The counts of one thread: a pixel's hits in 16 bits, or its hits and the sums of its maps'
// red, green and blue in 32. A count about to outgrow them is moved to the shared spill, so none
// ever wraps.
template <int Lanes>
struct Counter {
    using Cell = std::conditional_t<Lanes == 1, std::uint16_t, std::uint32_t>;
    static constexpr Cell SpillAt = Lanes == 1 ? 0xFFFF : 1U << 24;
    Cell* counts;
    void (*spill)(void* owner, std::size_t pixel, void* cell);
    void* owner;

    void Add(std::size_t pixel, const Move& m) const {
        Cell* cell = counts + pixel * Lanes;
        const Cell hits = Bump(cell[0], 1);
        if constexpr (Lanes == 4) {
            Bump(cell[1], m.red);
            Bump(cell[2], m.green);
            Bump(cell[3], m.blue);
        }
        if (hits == SpillAt) [[unlikely]]
            spill(owner, pixel, cell);
    }
    // The owner alone writes; a snapshot may read at any time.
    static Cell Bump(Cell& cell, std::uint32_t by) {
        std::atomic_ref<Cell> ref(cell);
        const auto value = static_cast<Cell>(ref.load(std::memory_order_relaxed) + by);
        ref.store(value, std::memory_order_relaxed);
        return value;
    }
};

// A pixel of the strip, or none: 32 bits index every pixel of the largest picture.
constexpr std::uint32_t NoPixel = ~std::uint32_t{0};

// Counts in tiles of 8 x 4 pixels, one cache line of 16-bit counts each: a figure's neighbouring
// points share lines, so far fewer lines hold its counts than in rows.
constexpr int TileWidth = 8, TileHeight = 4, TilePixels = TileWidth * TileHeight;
inline std::size_t TiledIndex(int row, int col, int tilesPerRow) {
    const auto tile = static_cast<std::size_t>(row >> 2) * static_cast<std::size_t>(tilesPerRow) + static_cast<std::size_t>(col >> 3);
    return tile << 5 | static_cast<std::size_t>((row & 3) << 3 | (col & 7));
}

// The pixel of a point in the strip, by the grid's rule; NoPixel outside it. Coordinates are
// first held to [-1, extent + 0.75] (a NaN to -1), where the rounding trick is exact, and then
// checked as integers, with no branch on the way.
inline std::uint32_t PixelOf(double x, double y, const Frame& f) {
    const double u = std::min(std::max(-1.0, (x - f.x1) * f.sx), f.upper);
    const double v = std::min(std::max(-1.0, (y - f.y1) * f.sy), f.upper);
    const int col = Rounded(u), row = f.rowBase - Rounded(v);
    if (static_cast<unsigned>(col) > static_cast<unsigned>(f.extent) || static_cast<unsigned>(row) >= static_cast<unsigned>(f.rows))
        return NoPixel;
    return static_cast<std::uint32_t>(TiledIndex(row, col, f.tilesPerRow));
}

// The chains of one chunk, a round at a time: three 64-bit draws give the eight chains'
// picks. A point's count is fetched ahead and added Delay rounds later, so that the counts'
// cache misses overlap the next rounds' arithmetic instead of stalling it.
constexpr int Delay = 2;
struct Chains8 {
    double x[Chains], y[Chains];
    std::uint32_t pending[Delay * Chains];
    std::uint32_t pendingMap[Delay * Chains];  // kept only with the colour sums
    int slot = 0;

    // One round's pixels and maps: each count fetched now, added Delay rounds later.
    template <int Lanes>
    void Plot(const std::uint32_t* pixels, const std::uint32_t* maps, const Move* moves, const Counter<Lanes>& counter) {
        std::uint32_t* waiting = pending + static_cast<std::ptrdiff_t>(slot) * Chains;
        std::uint32_t* waitingMap = pendingMap + static_cast<std::ptrdiff_t>(slot) * Chains;
        slot = slot + 1 == Delay ? 0 : slot + 1;
#pragma GCC unroll 8
        for (int l = 0; l < Chains; ++l) {
            if (pixels[l] != NoPixel) __builtin_prefetch(counter.counts + std::size_t{pixels[l]} * Lanes, 1);
            if (waiting[l] != NoPixel) counter.Add(waiting[l], moves[waitingMap[l]]);
            waiting[l] = pixels[l];
            if constexpr (Lanes == 4) waitingMap[l] = maps[l];
        }
    }

    template <bool Plotting, int Lanes>
    void Rounds(std::uint64_t rounds, Stream& stream, const Selection& selection, const Move* moves,
                const Frame& frame, const Counter<Lanes>& counter) {
        const Frame f = frame;  // a local copy stays in registers across the counts' atomic stores
        for (std::uint64_t r = 0; r < rounds; ++r) {
            const std::uint64_t d0 = stream.Next(), d1 = stream.Next(), d2 = stream.Next();
            const std::uint32_t picks[Chains] = {
                static_cast<std::uint32_t>(d0) & PickMask, static_cast<std::uint32_t>(d0 >> 21) & PickMask,
                static_cast<std::uint32_t>(d0 >> 42) & PickMask, static_cast<std::uint32_t>(d1) & PickMask,
                static_cast<std::uint32_t>(d1 >> 21) & PickMask, static_cast<std::uint32_t>(d1 >> 42) & PickMask,
                static_cast<std::uint32_t>(d2) & PickMask, static_cast<std::uint32_t>(d2 >> 21) & PickMask};
            std::uint32_t pixels[Chains], maps[Chains];
#pragma GCC unroll 8
            for (int l = 0; l < Chains; ++l) {
                const int k = selection.Pick(picks[l]);
                const Move& m = moves[k];
                const double nx = m.a * x[l] + m.b * y[l] + m.e;
                const double ny = m.c * x[l] + m.d * y[l] + m.f;
                x[l] = nx;
                y[l] = ny;
                pixels[l] = PixelOf(nx, ny, f);
                maps[l] = static_cast<std::uint32_t>(k);
            }
            if constexpr (Plotting) Plot(pixels, maps, moves, counter);
        }
    }

    template <int Lanes>
    void Drain(const Move* moves, const Counter<Lanes>& counter) {
        for (int l = 0; l < Delay * Chains; ++l) {
            if (pending[l] != NoPixel) counter.Add(pending[l], moves[pendingMap[l]]);
            pending[l] = NoPixel;
        }
    }

    // The last points of a chunk, one chain each.
    template <int Lanes>
    void Tail(int count, Stream& stream, const Selection& selection, const Move* moves, const Frame& f,
              const Counter<Lanes>& counter) {
        for (int l = 0; l < count; ++l) {
            const Move& m = moves[selection.Pick(static_cast<std::uint32_t>(stream.Next()) & PickMask)];
            const double nx = m.a * x[l] + m.b * y[l] + m.e;
            const double ny = m.c * x[l] + m.d * y[l] + m.f;
            x[l] = nx;
            y[l] = ny;
            if (const std::uint32_t pixel = PixelOf(nx, ny, f); pixel != NoPixel) counter.Add(pixel, m);
        }
    }
};

// The maps' coefficients a column each (a, b, c, d, e, f), for the vector lanes: at least
// Chains entries a column, zeros past the maps.
struct Columns {
    std::vector<double> values;
    std::size_t stride;
    explicit Columns(const std::vector<Move>& moves)
        : values(6 * std::max<std::size_t>(Chains, moves.size()), 0.0), stride(values.size() / 6) {
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const Move& m = moves[k];
            const std::array<double, 6> column{m.a, m.b, m.c, m.d, m.e, m.f};
            for (std::size_t j = 0; j < column.size(); ++j) values[j * stride + k] = column[j];
        }
    }
};

bool HasWideLanes() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
#else
    return false;
#endif
}

#if defined(__x86_64__)
// The same rounds on AVX-512, the eight chains in the lanes of one register. Every operation is
// the plain path's (the same draws and picks, no fused multiply-add), so the points are the same
// to the bit and so is the picture.
// Left out of AddressSanitizer: its stack for returned frames keeps 32-byte alignment only, and the
// registers' 64-byte spills fault there. The vector path is checked against the plain one instead.
#define TAVREL_WIDE [[gnu::target("avx512f,avx512dq,avx512vl"), gnu::no_sanitize_address]]

struct WideTables {
    const std::uint32_t* entries;  // the selection's buckets
    const double* columns;
    std::size_t stride;
};

// The alias table's 128 entries in eight registers.
struct WideSelection {
    __m512i part[8];
    TAVREL_WIDE explicit WideSelection(const std::uint32_t* entries) {
        for (std::size_t i = 0; i < 8; ++i) part[i] = _mm512_loadu_si512(entries + i * 16);
    }
    // The maps of eight 21-bit picks.
    TAVREL_WIDE __m256i Pick(__m256i bits) const {
        const __m512i bucket = _mm512_zextsi256_si512(_mm256_srli_epi32(bits, ThresholdBits));
        const __m512i q0 = _mm512_permutex2var_epi32(part[0], bucket, part[1]);
        const __m512i q1 = _mm512_permutex2var_epi32(part[2], bucket, part[3]);
        const __m512i q2 = _mm512_permutex2var_epi32(part[4], bucket, part[5]);
        const __m512i q3 = _mm512_permutex2var_epi32(part[6], bucket, part[7]);
        const __mmask16 b5 = _mm512_test_epi32_mask(bucket, _mm512_set1_epi32(32));
        const __mmask16 b6 = _mm512_test_epi32_mask(bucket, _mm512_set1_epi32(64));
        const __m256i e = _mm512_castsi512_si256(
            _mm512_mask_blend_epi32(b6, _mm512_mask_blend_epi32(b5, q0, q1), _mm512_mask_blend_epi32(b5, q2, q3)));
        const __m256i low = _mm256_and_si256(bits, _mm256_set1_epi32((1 << ThresholdBits) - 1));
        const __mmask8 own = _mm256_cmplt_epu32_mask(low, _mm256_and_si256(e, _mm256_set1_epi32(0xFFFF)));
        return _mm256_mask_blend_epi32(own, _mm256_srli_epi32(e, 24), _mm256_and_si256(_mm256_srli_epi32(e, 16), _mm256_set1_epi32(0xFF)));
    }
};

// Three SplitMix64 draws spread over the lanes as the plain path reads them: the first draw's
// picks at bits 0, 21 and 42 in lanes 0 to 2, the second's in 3 to 5, the third's in 6 and 7.
struct WideStream {
    static constexpr std::uint64_t Gamma = 0x9E3779B97F4A7C15ULL;
    __m512i steps, shifts;
    TAVREL_WIDE WideStream()
        : steps(_mm512_set_epi64(Lane(3), Lane(3), Lane(2), Lane(2), Lane(2), Lane(1), Lane(1), Lane(1))),
          shifts(_mm512_set_epi64(21, 0, 42, 21, 0, 42, 21, 0)) {}
    static long long Lane(std::uint64_t draw) { return std::bit_cast<long long>(draw * Gamma); }
    TAVREL_WIDE __m256i Picks(Stream& stream) const {
        __m512i z = _mm512_add_epi64(_mm512_set1_epi64(static_cast<long long>(stream.state)), steps);
        stream.state += 3 * Gamma;
        z = _mm512_mullo_epi64(_mm512_xor_si512(z, _mm512_srli_epi64(z, 30)), _mm512_set1_epi64(static_cast<long long>(0xBF58476D1CE4E5B9ULL)));
        z = _mm512_mullo_epi64(_mm512_xor_si512(z, _mm512_srli_epi64(z, 27)), _mm512_set1_epi64(static_cast<long long>(0x94D049BB133111EBULL)));
        z = _mm512_xor_si512(z, _mm512_srli_epi64(z, 31));
        return _mm512_cvtepi64_epi32(_mm512_and_si512(_mm512_srlv_epi64(z, shifts), _mm512_set1_epi64(PickMask)));
    }
};

// The view's rule on eight points at once: their pixels, NoPixel outside the strip.
struct WideFrame {
    __m512d x1, y1, sx, sy, upper, least, magic;
    __m256i extent, rows, rowBase, tilesPerRow;
    TAVREL_WIDE explicit WideFrame(const Frame& f)
        : x1(_mm512_set1_pd(f.x1)), y1(_mm512_set1_pd(f.y1)), sx(_mm512_set1_pd(f.sx)), sy(_mm512_set1_pd(f.sy)),
          upper(_mm512_set1_pd(f.upper)), least(_mm512_set1_pd(-1.0)), magic(_mm512_set1_pd(RoundingMagic)),
          extent(_mm256_set1_epi32(f.extent)), rows(_mm256_set1_epi32(f.rows)), rowBase(_mm256_set1_epi32(f.rowBase)),
          tilesPerRow(_mm256_set1_epi32(f.tilesPerRow)) {}
    // max(t, -1) gives -1 for a NaN, as the plain path's std::max(-1.0, t) does.
    TAVREL_WIDE __m256i Rounded(__m512d w, __m512d origin, __m512d scale) const {
        const __m512d held = _mm512_min_pd(_mm512_max_pd(_mm512_mul_pd(_mm512_sub_pd(w, origin), scale), least), upper);
        return _mm512_cvtepi64_epi32(_mm512_castpd_si512(_mm512_add_pd(held, magic)));
    }
    TAVREL_WIDE __m256i Pixels(__m512d x, __m512d y) const {
        const __m256i col = Rounded(x, x1, sx);
        const __m256i row = _mm256_sub_epi32(rowBase, Rounded(y, y1, sy));
        const __mmask8 inside = _mm256_cmple_epu32_mask(col, extent) & _mm256_cmplt_epu32_mask(row, rows);
        const __m256i tile = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(row, 2), tilesPerRow), _mm256_srli_epi32(col, 3));
        const __m256i within = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(row, _mm256_set1_epi32(3)), 3),
                                               _mm256_and_si256(col, _mm256_set1_epi32(7)));
        const __m256i index = _mm256_or_si256(_mm256_slli_epi32(tile, 5), within);
        return _mm256_mask_blend_epi32(inside, _mm256_set1_epi32(-1), index);
    }
};

// The coefficient `j` of each lane's map: a permutation of one register for up to eight maps,
// a gather for more.
template <bool Few>
TAVREL_WIDE __m512d Coefficient(const WideTables& t, const __m512d* few, std::size_t j, __m256i maps) {
    if constexpr (Few)
        return _mm512_permutexvar_pd(_mm512_cvtepu32_epi64(maps), few[j]);
    else
        return _mm512_i32gather_pd(maps, t.columns + j * t.stride, 8);
}

template <bool Plotting, bool Few, int Lanes>
TAVREL_WIDE void WideRounds(Chains8& chains, std::uint64_t rounds, Stream& stream, const WideTables& t, const Move* moves,
                            const Frame& frame, const Counter<Lanes>& counter) {
    const WideSelection selection(t.entries);
    const WideStream draws;
    const WideFrame view(frame);
    __m512d few[6];
    for (std::size_t j = 0; j < 6; ++j) few[j] = _mm512_loadu_pd(t.columns + j * t.stride);
    __m512d x = _mm512_loadu_pd(chains.x), y = _mm512_loadu_pd(chains.y);
    alignas(32) std::uint32_t pixels[Chains], maps[Chains];
    for (std::uint64_t r = 0; r < rounds; ++r) {
        const __m256i k = selection.Pick(draws.Picks(stream));
        const __m512d a = Coefficient<Few>(t, few, 0, k), b = Coefficient<Few>(t, few, 1, k);
        const __m512d c = Coefficient<Few>(t, few, 2, k), d = Coefficient<Few>(t, few, 3, k);
        const __m512d e = Coefficient<Few>(t, few, 4, k), f = Coefficient<Few>(t, few, 5, k);
        const __m512d nx = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(a, x), _mm512_mul_pd(b, y)), e);
        const __m512d ny = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(c, x), _mm512_mul_pd(d, y)), f);
        x = nx;
        y = ny;
        if constexpr (Plotting) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(pixels), view.Pixels(nx, ny));
            if constexpr (Lanes == 4) _mm256_store_si256(reinterpret_cast<__m256i*>(maps), k);
            chains.Plot(pixels, maps, moves, counter);
        }
    }
    _mm512_storeu_pd(chains.x, x);
    _mm512_storeu_pd(chains.y, y);
}
#undef TAVREL_WIDE
#endif

}  // namespace

struct ChaosRender::Impl {
    explicit Impl(const ChaosInput& value);
    void Run();
    // The picture's rows of background, a row at a time, into `target`; false once cancelled
    // when `stoppable`.
    bool MakeBlank(ChaosImage& target, bool stoppable) const;
    bool ZeroCounts();
    template <int Lanes>
    void Work(void* counts, const Frame& frame);
    template <int Lanes>
    void RunChunk(std::uint64_t chunk, const Frame& frame, const Counter<Lanes>& counter);
    // Rounds of every chain, on the vector lanes when the processor has them.
    template <bool Plotting, int Lanes>
    void Advance(Chains8& chains, std::uint64_t rounds, Stream& stream, const Frame& frame, const Counter<Lanes>& counter) const;
    static void Spill(void* owner, std::size_t pixel, void* cell);
    // One row of the strip from the counts so far into `line`: colours, or density codes.
    void WriteRow(std::uint8_t* line, const Frame& f, int r, std::uint32_t& most) const;
    void WriteStrip(ChaosImage& target, int strip, std::uint32_t& most) const;
    // A pixel's hits and colour sums over every worker and the spill.
    std::array<std::uint64_t, 4> Totals(std::size_t pixel) const;
    // Density codes to colours in rows [first, last) of `target`.
    static void ColourCodes(ChaosImage& target, const std::vector<TColor>& colours, int first, int last);
    // The colour of each density code up to the most hits' code.
    std::vector<TColor> CodeColours(std::uint32_t most) const;
    // Runs job(w) on a thread for each worker w and waits for them all.
    template <class Job>
    void OnWorkers(const Job& job) const;
    // The picture's background (or zero codes): false once cancelled.
    bool LayBackground();
    // The final passes over the picture, a row at a time, each put in under the lock, so that a
    // snapshot never waits long and a cancel is seen at once: false once cancelled.
    bool FinishStrip(int strip);
    bool ColourPicture();
    Frame StripFrame(int strip) const;

    ChaosInput input;
    Selection selection;
    std::vector<Move> moves;
    Columns columns;
    bool wide;
    WorldPoint start;
    int lanes, workers, width, stripRows, strips;
    std::uint64_t chunks;
    double codeScale;
    std::array<TColor, 256> palette;  // the density colours, a code's 256th each
    struct Free {
        void operator()(void* p) const { std::free(p); }
    };
    // One array per worker, from calloc: the system's zeroed pages need no clearing before the
    // first strip. 16-bit cells for hits alone, 32-bit ones with the colour sums.
    std::vector<std::unique_ptr<void, Free>> counts;
    std::size_t cellBytes = 2;
    std::size_t countsPerWorker = 0;

    std::atomic<bool> cancel{false}, finished{false};
    std::atomic<std::uint64_t> done{0}, nextChunk{0};

    mutable std::mutex mutex;  // guards what follows
    ChaosImage image;          // finished strips; in density mode their codes until the end; empty until made
    std::map<std::size_t, std::array<std::uint64_t, 4>> spill;  // counts moved out, by pixel of the strip
    int counting = -1;         // the strip whose counts are live
    std::uint32_t maxCode = 0;
    std::vector<bool> colouredRow;  // the rows turned from density codes to colours; empty before
    bool coloured = false;
    std::thread coordinator;
};

namespace {

std::vector<Move> Moves(const ChaosInput& input) {
    std::vector<Move> moves;
    moves.reserve(input.maps.size());
    for (std::size_t k = 0; k < input.maps.size(); ++k) {
        const TAffineMap& m = input.maps[k];
        const TColor color = MapColor(static_cast<int>(k));
        moves.push_back({m.a, m.b, m.c, m.d, m.e, m.f, color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF});
    }
    return moves;
}

const ChaosInput& Checked(const ChaosInput& input) {
    CheckChaosInput(input);
    return input;
}

// std::lround for a v in [0, 2^31), without the library call: v - trunc(v) is exact there.
std::uint32_t RoundedHalfUp(double v) {
    const auto whole = static_cast<std::uint32_t>(v);
    return whole + (v - whole >= 0.5 ? 1U : 0U);
}

std::array<TColor, 256> DensityPalette(bool blackBackground) {
    std::array<TColor, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = DensityColor(static_cast<double>(i) / 255, blackBackground);
    return palette;
}

void PutRgb(std::uint8_t* p, TColor color) {
    p[0] = static_cast<std::uint8_t>(color & 0xFF);
    p[1] = static_cast<std::uint8_t>(color >> 8 & 0xFF);
    p[2] = static_cast<std::uint8_t>(color >> 16 & 0xFF);
}

}  // namespace

ChaosRender::Impl::Impl(const ChaosInput& value)
    : input(Checked(value)),
      selection(input.weights),
      moves(Moves(input)),
      columns(moves),
      wide(input.vectorLanes && HasWideLanes()),
      start(ChaosStart(input.maps.front())),
      lanes(input.color == ColorMode::ByMap ? 4 : 1),
      width(input.extent + 1),
      chunks((input.points + ChunkPoints - 1) / ChunkPoints),
      codeScale(65535 / std::log1p(static_cast<double>(input.points))),
      palette(DensityPalette(input.blackBackground)) {
    workers = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(input.threads), chunks));
    cellBytes = lanes == 1 ? 2 : 4;
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(lanes) * cellBytes *
                            static_cast<std::size_t>(workers);
    stripRows = static_cast<int>(std::clamp<std::size_t>(input.countBudget / row, 1, static_cast<std::size_t>(width)));
    strips = (width + stripRows - 1) / stripRows;
    countsPerWorker = static_cast<std::size_t>((width + TileWidth - 1) / TileWidth) *
                      static_cast<std::size_t>((stripRows + TileHeight - 1) / TileHeight) * TilePixels *
                      static_cast<std::size_t>(lanes);
    counts.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        void* array = std::calloc(countsPerWorker, cellBytes);
        if (!array) throw std::bad_alloc();
        counts.emplace_back(array);
    }
}

Frame ChaosRender::Impl::StripFrame(int strip) const {
    const TViewWindow& v = input.view;
    const int row0 = strip * stripRows;
    return {v.x1, v.y1, input.extent / (v.x2 - v.x1), input.extent / (v.y2 - v.y1), input.extent + 0.75,
            input.extent, (width + TileWidth - 1) / TileWidth, row0, std::min(stripRows, width - row0), input.extent - row0};
}

namespace {

template <class Cell>
void MoveOut(Cell* cell, int lanes, std::array<std::uint64_t, 4>& moved) {
    for (int l = 0; l < lanes; ++l) {
        std::atomic_ref<Cell> ref(cell[l]);
        moved[static_cast<std::size_t>(l)] += ref.load(std::memory_order_relaxed);
        ref.store(0, std::memory_order_relaxed);
    }
}

template <class Cell>
void AddIn(const void* array, std::size_t first, int lanes, std::array<std::uint64_t, 4>& sum) {
    auto* cells = static_cast<Cell*>(const_cast<void*>(array)) + first;
    for (std::size_t l = 0; l < static_cast<std::size_t>(lanes); ++l)
        sum[l] += std::atomic_ref<Cell>(cells[l]).load(std::memory_order_relaxed);
}

}  // namespace

void ChaosRender::Impl::Spill(void* owner, std::size_t pixel, void* cell) {
    auto* self = static_cast<Impl*>(owner);
    const std::lock_guard lock(self->mutex);
    auto& moved = self->spill[pixel];
    if (self->lanes == 1)
        MoveOut(static_cast<std::uint16_t*>(cell), 1, moved);
    else
        MoveOut(static_cast<std::uint32_t*>(cell), self->lanes, moved);
}

template <bool Plotting, int Lanes>
void ChaosRender::Impl::Advance(Chains8& chains, std::uint64_t rounds, Stream& stream, const Frame& frame,
                                const Counter<Lanes>& counter) const {
#if defined(__x86_64__)
    if (wide) {
        const WideTables tables{selection.Entries(), columns.values.data(), columns.stride};
        if (moves.size() <= Chains)
            WideRounds<Plotting, true>(chains, rounds, stream, tables, moves.data(), frame, counter);
        else
            WideRounds<Plotting, false>(chains, rounds, stream, tables, moves.data(), frame, counter);
        return;
    }
#endif
    chains.Rounds<Plotting>(rounds, stream, selection, moves.data(), frame, counter);
}

template <int Lanes>
void ChaosRender::Impl::RunChunk(std::uint64_t chunk, const Frame& frame, const Counter<Lanes>& counter) {
    const std::uint64_t n = std::min(ChunkPoints, input.points - chunk * ChunkPoints);
    Stream stream = ChunkStream(input.seed, chunk);
    Chains8 chains{};
    std::fill(std::begin(chains.x), std::end(chains.x), start.x);
    std::fill(std::begin(chains.y), std::end(chains.y), start.y);
    std::fill(std::begin(chains.pending), std::end(chains.pending), NoPixel);
    Advance<false>(chains, Warmup, stream, frame, counter);
    for (std::uint64_t rounds = n / Chains; rounds > 0;) {
        if (cancel.load(std::memory_order_relaxed)) return;
        const std::uint64_t block = std::min(rounds, ChaosBlockPoints / Chains);
        Advance<true>(chains, block, stream, frame, counter);
        chains.Drain(moves.data(), counter);
        rounds -= block;
        done.fetch_add(block * Chains, std::memory_order_relaxed);
    }
    chains.Tail(static_cast<int>(n % Chains), stream, selection, moves.data(), frame, counter);
    done.fetch_add(n % Chains, std::memory_order_relaxed);
}

template <int Lanes>
void ChaosRender::Impl::Work(void* workerCounts, const Frame& frame) {
    const Counter<Lanes> counter{static_cast<typename Counter<Lanes>::Cell*>(workerCounts), &Impl::Spill, this};
    while (!cancel.load(std::memory_order_relaxed)) {
        const std::uint64_t chunk = nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunks) return;
        RunChunk(chunk, frame, counter);
    }
}

bool ChaosRender::Impl::MakeBlank(ChaosImage& target, bool stoppable) const {
    target.width = target.height = width;
    target.stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> row(target.stride, 0);
    if (input.color != ColorMode::Density)
        for (int x = 0; x < width; ++x) PutRgb(row.data() + static_cast<std::size_t>(x) * 3, input.blackBackground ? Black : White);
    target.rgb.clear();
    target.rgb.reserve(target.stride * static_cast<std::size_t>(width));
    for (int y = 0; y < width; ++y) {
        if (stoppable && cancel.load(std::memory_order_relaxed)) return false;
        target.rgb.insert(target.rgb.end(), row.begin(), row.end());
    }
    return true;
}

template <class Job>
void ChaosRender::Impl::OnWorkers(const Job& job) const {
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w) threads.emplace_back([&job, w] { job(w); });
    for (std::thread& t : threads) t.join();
}

// Each worker clears its own array, so the pages are first touched by the thread that counts in
// them; a megabyte at a time, looking at the cancel flag between.
bool ChaosRender::Impl::ZeroCounts() {
    static constexpr std::size_t Piece = std::size_t{1} << 20;
    OnWorkers([this](int w) {
        auto* bytes = static_cast<std::uint8_t*>(counts[static_cast<std::size_t>(w)].get());
        const std::size_t size = countsPerWorker * cellBytes;
        for (std::size_t at = 0; at < size && !cancel.load(std::memory_order_relaxed); at += Piece)
            std::memset(bytes + at, 0, std::min(Piece, size - at));
    });
    return !cancel.load();
}

std::array<std::uint64_t, 4> ChaosRender::Impl::Totals(std::size_t pixel) const {
    std::array<std::uint64_t, 4> sum{};
    if (!spill.empty())
        if (const auto moved = spill.find(pixel); moved != spill.end()) sum = moved->second;
    const std::size_t first = pixel * static_cast<std::size_t>(lanes);
    for (const auto& array : counts) {
        if (lanes == 1)
            AddIn<std::uint16_t>(array.get(), first, 1, sum);
        else
            AddIn<std::uint32_t>(array.get(), first, lanes, sum);
    }
    return sum;
}

void ChaosRender::Impl::WriteRow(std::uint8_t* line, const Frame& f, int r, std::uint32_t& most) const {
    const TColor background = input.blackBackground ? Black : White;
    for (int c = 0; c < width; ++c) {
        const std::array<std::uint64_t, 4> sum = Totals(TiledIndex(r, c, f.tilesPerRow));
        std::uint8_t* p = line + static_cast<std::size_t>(c) * 3;
        const std::uint64_t hits = sum[0];
        if (input.color == ColorMode::Density) {
            const auto code = hits == 0 ? 0U : RoundedHalfUp(std::log1p(static_cast<double>(hits)) * codeScale);
            p[0] = static_cast<std::uint8_t>(code & 0xFF);
            p[1] = static_cast<std::uint8_t>(code >> 8);
            most = std::max(most, code);
        } else if (hits == 0) {
            PutRgb(p, background);
        } else if (input.color == ColorMode::None) {
            PutRgb(p, input.pointColor);
        } else {
            for (std::size_t l = 0; l < 3; ++l) p[l] = static_cast<std::uint8_t>((sum[l + 1] + hits / 2) / hits);
        }
    }
}

void ChaosRender::Impl::WriteStrip(ChaosImage& target, int strip, std::uint32_t& most) const {
    const Frame f = StripFrame(strip);
    for (int r = 0; r < f.rows; ++r) WriteRow(target.rgb.data() + static_cast<std::size_t>(f.row0 + r) * target.stride, f, r, most);
}

std::vector<TColor> ChaosRender::Impl::CodeColours(std::uint32_t most) const {
    std::vector<TColor> colours(std::size_t{most} + 1, input.blackBackground ? Black : White);
    for (std::uint32_t code = 1; code <= most; ++code)
        colours[code] = palette[std::max<std::uint32_t>(1, (code * 255 + most / 2) / most)];
    return colours;
}

void ChaosRender::Impl::ColourCodes(ChaosImage& target, const std::vector<TColor>& colours, int first, int last) {
    for (int y = first; y < last; ++y) {
        std::uint8_t* line = target.rgb.data() + static_cast<std::size_t>(y) * target.stride;
        for (int x = 0; x < target.width; ++x) {
            std::uint8_t* p = line + static_cast<std::size_t>(x) * 3;
            PutRgb(p, colours[std::min(p[0] | static_cast<std::size_t>(p[1]) << 8, colours.size() - 1)]);
        }
    }
}

// The workers share the rows: each is made outside the lock (the counts no longer change) and
// copied in under it.
bool ChaosRender::Impl::FinishStrip(int strip) {
    const Frame f = StripFrame(strip);
    std::atomic<int> nextRow{0};
    OnWorkers([&](int) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(width) * 3);
        std::uint32_t most = 0;
        for (int r = nextRow++; r < f.rows && !cancel.load(std::memory_order_relaxed); r = nextRow++) {
            WriteRow(line.data(), f, r, most);
            const std::lock_guard lock(mutex);
            std::memcpy(image.rgb.data() + static_cast<std::size_t>(f.row0 + r) * image.stride, line.data(), line.size());
        }
        const std::lock_guard lock(mutex);
        maxCode = std::max(maxCode, most);
    });
    if (cancel.load()) return false;
    const std::lock_guard lock(mutex);
    counting = -1;
    return true;
}

// The workers share the rows again: only the worker colouring a row writes it, so it reads the
// row's codes without the lock and puts the colours in under it.
bool ChaosRender::Impl::ColourPicture() {
    if (input.color == ColorMode::Density) {
        const std::vector<TColor> colours = CodeColours(maxCode);  // final: its writers are joined
        {
            const std::lock_guard lock(mutex);
            colouredRow.assign(static_cast<std::size_t>(width), false);
        }
        std::atomic<int> nextRow{0};
        OnWorkers([&](int) {
            ChaosImage line{width, 1, image.stride, std::vector<std::uint8_t>(image.stride)};
            for (int y = nextRow++; y < width && !cancel.load(std::memory_order_relaxed); y = nextRow++) {
                std::uint8_t* row = image.rgb.data() + static_cast<std::size_t>(y) * image.stride;
                std::memcpy(line.rgb.data(), row, line.stride);
                ColourCodes(line, colours, 0, 1);
                const std::lock_guard lock(mutex);
                std::memcpy(row, line.rgb.data(), line.stride);
                colouredRow[static_cast<std::size_t>(y)] = true;
            }
        });
        if (cancel.load()) return false;
    }
    const std::lock_guard lock(mutex);
    coloured = true;
    return true;
}

bool ChaosRender::Impl::LayBackground() {
    ChaosImage blank;
    if (!MakeBlank(blank, true)) return false;
    const std::lock_guard lock(mutex);
    image = std::move(blank);
    return true;
}

void ChaosRender::Impl::Run() {
    if (!LayBackground()) return;
    for (int strip = 0; strip < strips; ++strip) {
        if (strip > 0 && !ZeroCounts()) return;
        const Frame frame = StripFrame(strip);
        nextChunk.store(0);
        {
            const std::lock_guard lock(mutex);
            counting = strip;
            spill.clear();
        }
        OnWorkers([this, &frame](int w) {
            void* array = counts[static_cast<std::size_t>(w)].get();
            if (lanes == 1)
                Work<1>(array, frame);
            else
                Work<4>(array, frame);
        });
        if (cancel.load() || !FinishStrip(strip)) return;
    }
    if (ColourPicture()) finished.store(true);
}

ChaosRender::ChaosRender(const ChaosInput& input) : impl_(std::make_unique<Impl>(input)) {
    impl_->coordinator = std::thread([impl = impl_.get()] { impl->Run(); });
}

ChaosRender::~ChaosRender() {
    Cancel();
    Wait();
}

void ChaosRender::Cancel() { impl_->cancel.store(true); }

void ChaosRender::Wait() {
    if (impl_->coordinator.joinable()) impl_->coordinator.join();
}

bool ChaosRender::Finished() const { return impl_->finished.load(); }
std::uint64_t ChaosRender::WorkDone() const { return impl_->done.load(std::memory_order_relaxed); }
std::uint64_t ChaosRender::WorkTotal() const { return impl_->input.points * static_cast<std::uint64_t>(impl_->strips); }
int ChaosRender::Strips() const { return impl_->strips; }

ChaosImage ChaosRender::Snapshot() const {
    const Impl& d = *impl_;
    const std::lock_guard lock(d.mutex);
    ChaosImage copy = d.image;
    if (d.coloured) return copy;
    if (copy.rgb.empty()) d.MakeBlank(copy, false);
    std::uint32_t most = d.maxCode;
    if (d.counting >= 0) d.WriteStrip(copy, d.counting, most);
    if (d.input.color == ColorMode::Density) {
        const std::vector<TColor> colours = d.CodeColours(most);
        for (int y = 0; y < copy.height; ++y)
            if (d.colouredRow.empty() || !d.colouredRow[static_cast<std::size_t>(y)]) Impl::ColourCodes(copy, colours, y, y + 1);
    }
    return copy;
}

ChaosImage ChaosRender::Result() {
    Wait();
    if (!impl_->finished.load()) return Snapshot();
    const std::lock_guard lock(impl_->mutex);
    return std::move(impl_->image);
}

ChaosImage RenderChaos(const ChaosInput& input) {
    ChaosRender render(input);
    return render.Result();
}
