// The chains on AVX-512: the eight chains in the lanes of one register.
#include "chains.h"

#include <bit>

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

namespace chaos {

bool HasWideLanes() {
#if defined(__x86_64__)
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
#else
    return false;
#endif
}
#if defined(__x86_64__)
namespace {

// The same rounds on AVX-512, the eight chains in the lanes of one register. Every operation is
// the plain path's (the same draws and picks, no fused multiply-add), so the points are the same
// to the bit and so is the picture.
// Left out of AddressSanitizer: its stack for returned frames keeps 32-byte alignment only, and the
// registers' 64-byte spills fault there. The vector path is checked against the plain one instead.
#define TAVREL_WIDE [[gnu::target("avx512f,avx512dq,avx512vl"), gnu::no_sanitize_address]]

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
        return Index(Rounded(x, x1, sx), _mm256_sub_epi32(rowBase, Rounded(y, y1, sy)));
    }
    // The pixels of pixel coordinates (u right, v up from the view's bottom).
    TAVREL_WIDE __m256i PixelsAt(__m512d u, __m512d v) const { return Index(Held(u), _mm256_sub_epi32(rowBase, Held(v))); }
    TAVREL_WIDE __m256i Held(__m512d w) const {
        const __m512d h = _mm512_min_pd(_mm512_max_pd(w, least), upper);
        return _mm512_cvtepi64_epi32(_mm512_castpd_si512(_mm512_add_pd(h, magic)));
    }
    // Counter<PackedSums>::SlotOf on eight pixels.
    TAVREL_WIDE static __m256i PackedSlots(__m256i pixel) {
        const __m256i cell = _mm256_or_si256(_mm256_slli_epi32(_mm256_srli_epi32(pixel, 5), 3),
                                             _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(pixel, 2), _mm256_set1_epi32(4)),
                                                             _mm256_and_si256(_mm256_srli_epi32(pixel, 1), _mm256_set1_epi32(3))));
        const __m256i bit = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(pixel, 2), _mm256_set1_epi32(2)),
                                            _mm256_and_si256(pixel, _mm256_set1_epi32(1)));
        const __m256i slot = _mm256_or_si256(_mm256_slli_epi32(cell, 2), bit);
        return _mm256_mask_blend_epi32(_mm256_cmpeq_epi32_mask(pixel, _mm256_set1_epi32(-1)), slot, pixel);
    }
    TAVREL_WIDE __m256i Index(__m256i col, __m256i row) const {
        const __mmask8 inside = _mm256_cmple_epu32_mask(col, extent) & _mm256_cmplt_epu32_mask(row, rows);
        const __m256i tile = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(row, 2), tilesPerRow), _mm256_srli_epi32(col, 3));
        const __m256i within = _mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(row, _mm256_set1_epi32(3)), 3),
                                               _mm256_and_si256(col, _mm256_set1_epi32(7)));
        const __m256i index = _mm256_or_si256(_mm256_slli_epi32(tile, 5), within);
        return _mm256_mask_blend_epi32(inside, _mm256_set1_epi32(-1), index);
    }
};

// The leaves' step (LeafTable::Pick and Through) on eight chains at once, the same operations in
// the same order. A run's leaves are drawn and their coefficients gathered once, a register for
// each coefficient of the eight lanes' leaves, so the run's rounds take one more affine map.
struct WideLeaves {
    static constexpr std::uint64_t Gamma = 0x9E3779B97F4A7C15ULL;
    const LeafTable* leaves;  // only dereferenced with leaves
    // The lanes' leaves, a coefficient a register, and where each leaf's own map colours.
    struct Lanes {
        __m512d a, b, c, d, e, f;
        __m256i map;
        __mmask8 coloursOwn;
    };
    // Four SplitMix64 draws, lane i the (i + 1)th: their halves are the lanes' 32 bits, low first.
    TAVREL_WIDE [[gnu::always_inline]] static inline __m256i Bits(Stream& stream) {
        __m256i z = _mm256_add_epi64(_mm256_set1_epi64x(static_cast<long long>(stream.state)),
                                     _mm256_set_epi64x(std::bit_cast<long long>(4 * Gamma), std::bit_cast<long long>(3 * Gamma),
                                                       std::bit_cast<long long>(2 * Gamma), std::bit_cast<long long>(Gamma)));
        stream.state += 4 * Gamma;
        z = _mm256_mullo_epi64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 30)), _mm256_set1_epi64x(static_cast<long long>(0xBF58476D1CE4E5B9ULL)));
        z = _mm256_mullo_epi64(_mm256_xor_si256(z, _mm256_srli_epi64(z, 27)), _mm256_set1_epi64x(static_cast<long long>(0x94D049BB133111EBULL)));
        return _mm256_xor_si256(z, _mm256_srli_epi64(z, 31));
    }
    // A run's leaves from the stream's next four draws (Chains8::DrawLeaves).
    TAVREL_WIDE [[gnu::always_inline]] inline __m256i Draw(Stream& stream) const {
        const LeafTable& table = *leaves;
        const __m256i bits = Bits(stream);
        const __m256i bucket = _mm256_srlv_epi32(bits, _mm256_set1_epi32(table.Shift()));
        const __m256i low = _mm256_and_si256(bits, _mm256_set1_epi32(static_cast<int>(table.Low())));
        const __m512i entry = _mm512_i32gather_epi64(bucket, table.Entries(), 8);
        const __mmask8 keep = _mm256_cmplt_epu32_mask(low, _mm512_cvtepi64_epi32(entry));
        const __m256i own = _mm256_and_si256(_mm512_cvtepi64_epi32(_mm512_srli_epi64(entry, 32)), _mm256_set1_epi32(0xFFFF));
        return _mm256_mask_blend_epi32(keep, _mm512_cvtepi64_epi32(_mm512_srli_epi64(entry, 48)), own);
    }
    // The leaves' coefficients into the lanes: a LeafMove is eight doubles, (a, c, b, d, e, f),
    // then its map's 32-bit word.
    TAVREL_WIDE [[gnu::always_inline]] inline Lanes Load(__m256i leaf) const {
        const auto* base = reinterpret_cast<const double*>(leaves->Moves());
        const __m256i at = _mm256_slli_epi32(leaf, 3);
        Lanes l;
        l.a = _mm512_i32gather_pd(at, base + 0, 8);
        l.c = _mm512_i32gather_pd(at, base + 1, 8);
        l.b = _mm512_i32gather_pd(at, base + 2, 8);
        l.d = _mm512_i32gather_pd(at, base + 3, 8);
        l.e = _mm512_i32gather_pd(at, base + 4, 8);
        l.f = _mm512_i32gather_pd(at, base + 5, 8);
        // cppcheck-suppress invalidPointerCast
        l.map = _mm256_i32gather_epi32(reinterpret_cast<const int*>(base + 6), _mm256_slli_epi32(leaf, 4), 4);
        l.coloursOwn = _mm256_cmpneq_epi32_mask(l.map, _mm256_set1_epi32(-1));
        return l;
    }
    // The pixels of the points (x, y) through the lanes' leaves, and the maps that colour them.
    template <bool Colours>
    TAVREL_WIDE [[gnu::always_inline]] static inline __m256i Pixels(const Lanes& l, const WideFrame& frame, __m512d x, __m512d y,
                                                                   __m256i& maps) {
        if constexpr (Colours) maps = _mm256_mask_blend_epi32(l.coloursOwn, maps, l.map);
        const __m512d u = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(l.a, x), _mm512_mul_pd(l.b, y)), l.e);
        const __m512d v = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(l.c, x), _mm512_mul_pd(l.d, y)), l.f);
        return frame.PixelsAt(u, v);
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

// The chains' places in the gradient, moved towards each lane's map's at every move, and the
// gradient's colours there: Chains8::Shade on eight lanes, the same operations.
struct WideTints {
    const Tints* tints;
    __m512d place, speed, tint;
    TAVREL_WIDE explicit WideTints(const Chains8& chains)
        : tints(chains.tints),
          place(tints ? _mm512_loadu_pd(tints->position) : _mm512_setzero_pd()),
          speed(tints ? _mm512_loadu_pd(tints->speed) : _mm512_setzero_pd()),
          tint(tints ? _mm512_loadu_pd(chains.tint) : _mm512_setzero_pd()) {}
    template <bool Few>
    TAVREL_WIDE [[gnu::always_inline]] inline __m256i Shades(__m256i maps) {
        __m512d p, s;
        if constexpr (Few) {
            const __m512i at = _mm512_cvtepu32_epi64(maps);
            p = _mm512_permutexvar_pd(at, place);
            s = _mm512_permutexvar_pd(at, speed);
        } else {
            p = _mm512_i32gather_pd(maps, tints->position, 8);
            s = _mm512_i32gather_pd(maps, tints->speed, 8);
        }
        tint = _mm512_add_pd(tint, _mm512_mul_pd(s, _mm512_sub_pd(p, tint)));
        const __m512d held = _mm512_min_pd(_mm512_max_pd(_mm512_mul_pd(tint, _mm512_set1_pd(256)), _mm512_setzero_pd()), _mm512_set1_pd(255));
        return _mm512_cvttpd_epu32(held);
    }
};

// Cells of hits alone, or packed cells, on the lanes: each lane's cell, and for packed cells the
// hit it adds (its colour) and its sub-pixel's bit, are worked out eight at a time, the cells
// fetched, and the additions made Delay rounds later, a few instructions a lane. A lane that
// missed adds nothing to a cell of its own. The counts come out as Chains8::Plot's: a cell's
// counts do not hang on the order of its additions.
template <int Lanes>
struct WideCells {
    using Cell = typename Counter<Lanes>::Cell;
    static constexpr bool Packed = Lanes == PackedSums;
    __m512i base, few;
    alignas(64) std::uint64_t cell[Delay][Chains] = {}, add[Delay][Chains] = {}, cover[Delay][Chains] = {};
    const Counter<Lanes>& counter;
    Cell sink = 0;
    int slot = 0;
    TAVREL_WIDE WideCells(const Counter<Lanes>& c, const WideTables& t)
        : base(_mm512_set1_epi64(static_cast<long long>(reinterpret_cast<std::uintptr_t>(c.counts)))),
          few(_mm512_loadu_si512(t.packed)),
          counter(c) {
        for (std::size_t d = 0; d < Delay; ++d)
            for (std::uint64_t& at : cell[d]) at = reinterpret_cast<std::uintptr_t>(&sink);
    }
    // The additions of one ring slot.
    TAVREL_WIDE [[gnu::always_inline]] inline void Add(int s) const {
#pragma GCC unroll 8
        for (int l = 0; l < Chains; ++l) {
            auto* at = reinterpret_cast<Cell*>(cell[s][l]);  // NOLINT(performance-no-int-to-ptr): the lanes made it
            std::atomic_ref<Cell> ref(*at);
            if constexpr (Packed) {
                const std::uint64_t value = (ref.load(std::memory_order_relaxed) + add[s][l]) | cover[s][l];
                ref.store(value, std::memory_order_relaxed);
                if ((value & PackedHits) == PackedSpillAt << PackedHitsShift) [[unlikely]]
                    counter.spill(counter.owner, static_cast<std::size_t>(at - counter.counts), at);
            } else {
                const auto value = static_cast<Cell>(ref.load(std::memory_order_relaxed) + add[s][l]);
                ref.store(value, std::memory_order_relaxed);
                if (value == Counter<Lanes>::SpillAt) [[unlikely]]
                    counter.spill(counter.owner, static_cast<std::size_t>(at - counter.counts), at);
            }
        }
    }
    // A round's slots (NoPixel where missed) and, for packed cells, colours: a map, or a shade of
    // the gradient `shades` where there is one.
    template <bool Few>
    TAVREL_WIDE [[gnu::always_inline]] inline void Round(__m256i slots, __m256i colours, const WideTables& t, const Move* shades) {
        const __mmask8 hit = _mm256_cmpneq_epi32_mask(slots, _mm256_set1_epi32(-1));
        const __m512i index = _mm512_cvtepu32_epi64(Packed ? _mm256_srli_epi32(slots, 2) : slots);
        const __m512i cells = _mm512_mask_blend_epi64(hit, _mm512_set1_epi64(static_cast<long long>(reinterpret_cast<std::uintptr_t>(&sink))),
                                                      _mm512_add_epi64(base, _mm512_slli_epi64(index, Packed ? 3 : 1)));
        Add(slot);
        _mm512_store_si512(cell[slot], cells);
        if constexpr (Packed) {
            __m512i hits;
            if (shades != nullptr)  // a shade's packed hit, a Move (eight words) apart
                hits = _mm512_i32gather_epi64(_mm256_slli_epi32(colours, 3), reinterpret_cast<const long long*>(&shades->packed), 8);
            else if constexpr (Few)
                hits = _mm512_permutexvar_epi64(_mm512_cvtepu32_epi64(colours), few);
            else
                hits = _mm512_i32gather_epi64(colours, reinterpret_cast<const long long*>(t.packed), 8);
            const __m512i bits = _mm512_sllv_epi64(
                _mm512_set1_epi64(1), _mm512_cvtepu32_epi64(_mm256_add_epi32(_mm256_and_si256(slots, _mm256_set1_epi32(3)), _mm256_set1_epi32(PackedCoverShift))));
            _mm512_store_si512(add[slot], _mm512_maskz_mov_epi64(hit, hits));
            _mm512_store_si512(cover[slot], _mm512_maskz_mov_epi64(hit, bits));
        } else {
            _mm512_store_si512(add[slot], _mm512_maskz_mov_epi64(hit, _mm512_set1_epi64(1)));
        }
        // From the register: a load from the lines just stored would wait for them.
        const __m256i low = _mm512_castsi512_si256(cells), high = _mm512_extracti64x4_epi64(cells, 1);
        Fetch(_mm256_castsi256_si128(low));
        Fetch(_mm256_extracti128_si256(low, 1));
        Fetch(_mm256_castsi256_si128(high));
        Fetch(_mm256_extracti128_si256(high, 1));
        slot = slot + 1 == Delay ? 0 : slot + 1;
    }
    TAVREL_WIDE [[gnu::always_inline]] static inline void Fetch(__m128i two) {
        // NOLINTBEGIN(performance-no-int-to-ptr): the lanes made them
        __builtin_prefetch(reinterpret_cast<const void*>(_mm_cvtsi128_si64(two)), 1);
        __builtin_prefetch(reinterpret_cast<const void*>(_mm_extract_epi64(two, 1)), 1);
        // NOLINTEND(performance-no-int-to-ptr)
    }
    // The additions still waiting, at the end of the rounds.
    TAVREL_WIDE void Flush() const {
        for (int s = 0; s < Delay; ++s) Add(s);
    }
};

// WideCells for the cells of hits alone and the packed ones; nothing for the wide colour sums,
// which Chains8::Plot counts.
template <int Lanes>
struct CellsFor {
    TAVREL_WIDE CellsFor(const Counter<Lanes>& /*counter*/, const WideTables& /*t*/) {}
};
template <>
struct CellsFor<HitsOnly> : WideCells<HitsOnly> {
    using WideCells<HitsOnly>::WideCells;
};
template <>
struct CellsFor<PackedSums> : WideCells<PackedSums> {
    using WideCells<PackedSums>::WideCells;
};

// A round's pixels (NoPixel where missed) counted with the maps that colour them: on the lanes'
// cells, or through Chains8::Plot for the wide colour sums.
template <bool Few, int Lanes, bool Missing>
TAVREL_WIDE [[gnu::always_inline]] inline void CountRound(Chains8& chains, CellsFor<Lanes>& cells, WideTints& tints, const WideTables& t,
                                                         const Move* moves, const Counter<Lanes>& counter, __m256i landed, __m256i maps) {
    const __m256i colours = Counter<Lanes>::Colours && tints.tints ? tints.Shades<Few>(maps) : maps;
    if constexpr (Lanes != WideSums) {
        cells.template Round<Few>(Lanes == PackedSums ? WideFrame::PackedSlots(landed) : landed, colours, t,
                                  tints.tints ? tints.tints->shades : nullptr);
    } else {
        alignas(32) std::uint32_t pixels[Chains], shades[Chains];
        _mm256_store_si256(reinterpret_cast<__m256i*>(pixels), landed);
        _mm256_store_si256(reinterpret_cast<__m256i*>(shades), colours);
        chains.Plot<Lanes, Missing, true>(pixels, shades, moves, counter);
    }
}

template <bool Plotting, bool Few, int Lanes, bool Leaves>
TAVREL_WIDE void WideRounds(Chains8& chains, std::uint64_t rounds, Stream& stream, const WideTables& t, const Move* moves,
                            const Frame& frame, const Counter<Lanes>& counter) {
    const WideSelection selection(t.entries);
    const WideStream draws;
    const WideFrame view(frame);
    const WideLeaves leaves{frame.leaves};
    __m512d few[6];
    for (std::size_t j = 0; j < 6; ++j) few[j] = _mm512_loadu_pd(t.columns + j * t.stride);
    __m512d x = _mm512_loadu_pd(chains.x), y = _mm512_loadu_pd(chains.y);
    WideTints tints(chains);
    CellsFor<Lanes> cells(counter, t);
    // The run's leaves, where a run goes on from the rounds before.
    WideLeaves::Lanes run{};
    int runLeft = chains.runLeft;
    if constexpr (Plotting && Leaves)
        if (runLeft > 0) run = leaves.Load(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(chains.leaf)));
    for (std::uint64_t r = 0; r < rounds; ++r) {
        if constexpr (Plotting && Leaves) {
            if (runLeft == 0) {
                const __m256i leaf = leaves.Draw(stream);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(chains.leaf), leaf);
                run = leaves.Load(leaf);
                runLeft = LeafRun;
            }
            --runLeft;
        }
        const __m256i k = selection.Pick(draws.Picks(stream));
        const __m512d a = Coefficient<Few>(t, few, 0, k), b = Coefficient<Few>(t, few, 1, k);
        const __m512d c = Coefficient<Few>(t, few, 2, k), d = Coefficient<Few>(t, few, 3, k);
        const __m512d e = Coefficient<Few>(t, few, 4, k), f = Coefficient<Few>(t, few, 5, k);
        const __m512d nx = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(a, x), _mm512_mul_pd(b, y)), e);
        const __m512d ny = _mm512_add_pd(_mm512_add_pd(_mm512_mul_pd(c, x), _mm512_mul_pd(d, y)), f);
        x = nx;
        y = ny;
        if constexpr (Plotting && Leaves) {
            __m256i colourMaps = k;
            const __m256i landed = WideLeaves::Pixels<Counter<Lanes>::Colours>(run, view, nx, ny, colourMaps);
            CountRound<Few, Lanes, true>(chains, cells, tints, t, moves, counter, landed, colourMaps);
        } else if constexpr (Plotting) {
            CountRound<Few, Lanes, false>(chains, cells, tints, t, moves, counter, view.Pixels(nx, ny), k);
        }
    }
    if constexpr (Plotting && Lanes != WideSums) cells.Flush();
    chains.runLeft = runLeft;
    _mm512_storeu_pd(chains.x, x);
    _mm512_storeu_pd(chains.y, y);
    if (tints.tints) _mm512_storeu_pd(chains.tint, tints.tint);
}
}  // namespace

template <bool Plotting, int Lanes>
void AdvanceWide(Chains8& chains, std::uint64_t rounds, Stream& stream, const WideTables& tables, const Move* moves,
                 std::size_t moveCount, const Frame& frame, const Counter<Lanes>& counter) {
    const bool leaves = Plotting && frame.leaves != nullptr;
    if (moveCount <= Chains && leaves)
        WideRounds<Plotting, true, Lanes, true>(chains, rounds, stream, tables, moves, frame, counter);
    else if (moveCount <= Chains)
        WideRounds<Plotting, true, Lanes, false>(chains, rounds, stream, tables, moves, frame, counter);
    else if (leaves)
        WideRounds<Plotting, false, Lanes, true>(chains, rounds, stream, tables, moves, frame, counter);
    else
        WideRounds<Plotting, false, Lanes, false>(chains, rounds, stream, tables, moves, frame, counter);
}

template void AdvanceWide<false, 1>(Chains8&, std::uint64_t, Stream&, const WideTables&, const Move*, std::size_t,
                                    const Frame&, const Counter<1>&);
template void AdvanceWide<true, 1>(Chains8&, std::uint64_t, Stream&, const WideTables&, const Move*, std::size_t,
                                   const Frame&, const Counter<1>&);
template void AdvanceWide<false, 4>(Chains8&, std::uint64_t, Stream&, const WideTables&, const Move*, std::size_t,
                                    const Frame&, const Counter<4>&);
template void AdvanceWide<true, 4>(Chains8&, std::uint64_t, Stream&, const WideTables&, const Move*, std::size_t,
                                   const Frame&, const Counter<4>&);
template void AdvanceWide<false, 2>(Chains8&, std::uint64_t, Stream&, const WideTables&, const Move*, std::size_t,
                                    const Frame&, const Counter<2>&);
template void AdvanceWide<true, 2>(Chains8&, std::uint64_t, Stream&, const WideTables&, const Move*, std::size_t,
                                   const Frame&, const Counter<2>&);
#undef TAVREL_WIDE
#endif

}  // namespace chaos
