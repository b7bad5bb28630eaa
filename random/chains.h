// Eight chains moved together, a round at a time, and their points counted: on the plain
// instructions here, on the vector lanes (AVX-512) behind AdvanceWide.
#pragma once

#include "draws.h"
#include "leafplot.h"
#include "plot.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace chaos {

constexpr int Chains = 8;  // independent chains interleaved in one loop

constexpr int Delay = 2;

// The plotted rounds a chain keeps one leaf of a zoomed view. Every point of a chain is
// distributed by the figure's measure, and a leaf drawn independently of it with its weight
// takes it to the view's share of that measure, however often the leaf is drawn anew; drawn once
// a run, the leaf's draw and its coefficients' loads are shared by the run's rounds.
constexpr int LeafRun = 16;

// The palette mode's colours: each map's place in the gradient and its speed (at least Chains
// entries, zeros past the maps), and the gradient's 256 colours as moves' colours.
struct Tints {
    const double* position;
    const double* speed;
    const Move* shades;
};

struct Chains8 {
    double x[Chains], y[Chains];
    std::uint32_t pending[Delay * Chains];
    std::uint32_t pendingMap[Delay * Chains];  // kept only with the colour sums
    int slot = 0;
    // With a palette: each chain's place in the gradient, moved towards its map's at every move,
    // and the sums take the gradient's colour there in place of the map's.
    const Tints* tints = nullptr;
    double tint[Chains];
    // A zoomed view's leaves: each chain keeps the leaf it drew for a run of LeafRun plotted
    // rounds, and runLeft says how many of them remain (carried from one block to the next).
    std::uint32_t leaf[Chains];
    int runLeft = 0;

    std::uint32_t Shade(int l, std::uint32_t k) {
        tint[l] += tints->speed[k] * (tints->position[k] - tint[l]);
        return static_cast<std::uint32_t>(std::clamp(tint[l] * 256, 0.0, 255.0));
    }
    const Move& ColourOf(std::uint32_t i, const Move* moves) const { return tints ? tints->shades[i] : moves[i]; }

    // The pixel's cell, or `sink` for NoPixel, picked by masks the compiler keeps (it turns a
    // plain choice into a branch).
    template <typename Cell, int Lanes = 1>
    static Cell* CellOr(Cell* counts, std::uint32_t pixel, Cell* sink) {
        const std::uintptr_t in = 0 - static_cast<std::uintptr_t>(pixel != NoPixel);
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(counts) + std::uintptr_t{pixel} * sizeof(Cell) * Lanes;
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the masks are the point; a plain choice branches.
        return reinterpret_cast<Cell*>((at & in) | (reinterpret_cast<std::uintptr_t>(sink) & ~in));
    }

    // One round's slots (Counter::SlotOf) and maps: each count fetched now, added Delay rounds later. `Missing`:
    // a point that missed the view counts into a sink, so no branch hangs on the misses (the
    // leaves' points miss in about one round in two, which a branch would mostly mispredict);
    // the whole figure's branches are foreseen and cost less. Always in the rounds' loop: a call
    // there would save the vector kernel's registers every round. `Shaded`: the maps are already
    // the gradient's colours where there is one (the vector lanes move the chains' tints).
    template <int Lanes, bool Missing = false, bool Shaded = false>
    [[gnu::always_inline]] void Plot(const std::uint32_t* pixels, const std::uint32_t* maps, const Move* moves, const Counter<Lanes>& counter) {
        std::uint32_t* waiting = pending + static_cast<std::ptrdiff_t>(slot) * Chains;
        std::uint32_t* waitingMap = pendingMap + static_cast<std::ptrdiff_t>(slot) * Chains;
        slot = slot + 1 == Delay ? 0 : slot + 1;
        using Cell = typename Counter<Lanes>::Cell;
        alignas(16) Cell sink[Lanes] = {};
#pragma GCC unroll 8
        for (int l = 0; l < Chains; ++l) {
            if constexpr (Missing && Lanes != PackedSums) {
                __builtin_prefetch(CellOr<Cell, Lanes>(counter.counts, pixels[l], sink), 1);
                Cell* cell = CellOr<Cell, Lanes>(counter.counts, waiting[l], sink);
                const Move& m = ColourOf(waitingMap[l], moves);
                const Cell hits = Counter<Lanes>::Bump(cell[0], 1);
                if constexpr (Lanes == WideSums) {
                    Counter<Lanes>::Bump(cell[1], m.red);
                    Counter<Lanes>::Bump(cell[2], m.green);
                    Counter<Lanes>::Bump(cell[3], m.blue);
                }
                if (hits == Counter<Lanes>::SpillAt) [[unlikely]]
                    counter.spill(counter.owner, waiting[l], cell);  // never the sink: it takes eight at most
            } else {
                if (pixels[l] != NoPixel) __builtin_prefetch(counter.Where(pixels[l]), 1);
                if (waiting[l] != NoPixel) counter.Add(waiting[l], ColourOf(waitingMap[l], moves));
            }
            waiting[l] = pixels[l];
            if constexpr (Counter<Lanes>::Colours) waitingMap[l] = !Shaded && tints ? Shade(l, maps[l]) : maps[l];
        }
    }

    template <bool Plotting, int Lanes, bool Leaves = false>
    void Rounds(std::uint64_t rounds, Stream& stream, const Selection& selection, const Move* moves,
                const Frame& frame, const Counter<Lanes>& counter) {
        const Frame f = frame;  // a local copy stays in registers across the counts' atomic stores
        for (std::uint64_t r = 0; r < rounds; ++r) {
            if constexpr (Leaves && Plotting) {
                if (runLeft == 0) DrawLeaves(stream, *f.leaves);
                --runLeft;
            }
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
                auto map = static_cast<std::uint32_t>(k);
                if constexpr (Leaves && Plotting)
                    pixels[l] = Counter<Lanes>::SlotOf(f.leaves->Through(leaf[l], nx, ny, f, map));
                else if constexpr (!Leaves)
                    pixels[l] = Counter<Lanes>::SlotOf(PixelOf(nx, ny, f));
                maps[l] = map;
            }
            if constexpr (Plotting) Plot<Lanes, Leaves>(pixels, maps, moves, counter);
        }
    }

    // A run's leaves, drawn at its first round before that round's picks: four draws, chain l
    // taking the low (l even) or high half of the (l / 2 + 1)th.
    void DrawLeaves(Stream& stream, const LeafTable& leaves) {
#pragma GCC unroll 4
        for (std::size_t i = 0; i < Chains / 2; ++i) {
            const std::uint64_t bits = stream.Next();
            leaf[2 * i] = leaves.Pick(static_cast<std::uint32_t>(bits));
            leaf[2 * i + 1] = leaves.Pick(static_cast<std::uint32_t>(bits >> 32));
        }
        runLeft = LeafRun;
    }

    // The chains' points through their leaves, as a plotted round takes them after its moves
    // (the pilot's estimate of the share that lands).
    void LeafPixels(Stream& stream, const LeafTable& leaves, const Frame& f, std::uint32_t* pixels) {
        if (runLeft == 0) DrawLeaves(stream, leaves);
        --runLeft;
        for (int l = 0; l < Chains; ++l) {
            std::uint32_t map = 0;
            pixels[l] = leaves.Through(leaf[l], x[l], y[l], f, map);
        }
    }

    template <int Lanes>
    void Drain(const Move* moves, const Counter<Lanes>& counter) {
        for (int l = 0; l < Delay * Chains; ++l) {
            if (pending[l] != NoPixel) counter.Add(pending[l], ColourOf(pendingMap[l], moves));
            pending[l] = NoPixel;
        }
    }

    // The last points of a chunk, one chain each.
    template <int Lanes>
    void Tail(int count, Stream& stream, const Selection& selection, const Move* moves, const Frame& f,
              const Counter<Lanes>& counter) {
        if (count == 0) return;
        // One more round, of the first `count` chains: a run ended before it draws its leaves.
        if (f.leaves != nullptr && runLeft == 0) DrawLeaves(stream, *f.leaves);
        for (int l = 0; l < count; ++l) {
            const int k = selection.Pick(static_cast<std::uint32_t>(stream.Next()) & PickMask);
            const Move& m = moves[k];
            const double nx = m.a * x[l] + m.b * y[l] + m.e;
            const double ny = m.c * x[l] + m.d * y[l] + m.f;
            x[l] = nx;
            y[l] = ny;
            auto map = static_cast<std::uint32_t>(k);
            const std::uint32_t pixel = f.leaves == nullptr ? PixelOf(nx, ny, f) : f.leaves->Through(leaf[l], nx, ny, f, map);
            const std::uint32_t shade = Counter<Lanes>::Colours && tints ? Shade(l, map) : 0;
            if (pixel != NoPixel) counter.Add(Counter<Lanes>::SlotOf(pixel), Counter<Lanes>::Colours && tints ? tints->shades[shade] : moves[map]);
        }
    }
};

// The maps' coefficients a column each (a, b, c, d, e, f), for the vector lanes: at least
// Chains entries a column, zeros past the maps.
struct Columns {
    std::vector<double> values;
    std::size_t stride;
    std::vector<std::uint64_t> packed;  // each map's packed hit, zeros past the maps
    explicit Columns(const std::vector<Move>& moves)
        : values(6 * std::max<std::size_t>(Chains, moves.size()), 0.0), stride(values.size() / 6), packed(stride, 0) {
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const Move& m = moves[k];
            packed[k] = m.packed;
            const std::array<double, 6> column{m.a, m.b, m.c, m.d, m.e, m.f};
            for (std::size_t j = 0; j < column.size(); ++j) values[j * stride + k] = column[j];
        }
    }
};

// The processor has the vector lanes AdvanceWide needs.
bool HasWideLanes();

struct WideTables {
    const std::uint32_t* entries;  // the selection's buckets
    const double* columns;
    std::size_t stride;
    const std::uint64_t* packed;  // Columns::packed
};

// The same rounds as Chains8::Rounds on the vector lanes, the same points to the bit. Only where
// HasWideLanes().
template <bool Plotting, int Lanes>
void AdvanceWide(Chains8& chains, std::uint64_t rounds, Stream& stream, const WideTables& tables, const Move* moves,
                 std::size_t moveCount, const Frame& frame, const Counter<Lanes>& counter);

// Rounds of every chain, on the vector lanes when `wide`.
template <bool Plotting, int Lanes>
void AdvanceChains(bool wide, Chains8& chains, std::uint64_t rounds, Stream& stream, const Selection& selection,
             const std::vector<Move>& moves, const Columns& columns, const Frame& frame, const Counter<Lanes>& counter) {
#if defined(__x86_64__)
    if (wide) {
        const WideTables tables{selection.Entries(), columns.values.data(), columns.stride, columns.packed.data()};
        AdvanceWide<Plotting>(chains, rounds, stream, tables, moves.data(), moves.size(), frame, counter);
        return;
    }
#else
    (void)wide;
    (void)columns;
#endif
    if (frame.leaves != nullptr)
        chains.Rounds<Plotting, Lanes, true>(rounds, stream, selection, moves.data(), frame, counter);
    else
        chains.Rounds<Plotting>(rounds, stream, selection, moves.data(), frame, counter);
}

}  // namespace chaos
