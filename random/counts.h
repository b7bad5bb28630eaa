// A render's counts: one array for each thread counting at once, tiled (TiledIndex), of cells of
// one kind (HitsOnly, PackedSums, WideSums), and the spill where a count about to outgrow its
// cell is moved.
#pragma once

#include "plot.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace chaos {

class CountArrays {
public:
    // `lanes`: the cells' kind; `pixels`: the sub-pixels of a strip, whole tiles. The spill is
    // written and read under `guard`.
    CountArrays(int arrays, int lanes, std::size_t pixels, std::mutex& guard);
    // Bytes of one array's cells for `pixels` sub-pixels.
    static std::size_t Bytes(int lanes, std::size_t pixels);

    int Arrays() const { return static_cast<int>(arrays_.size()); }
    // Megabytes of one array, the pieces it is cleared in.
    std::size_t ClearPieces() const;
    // Zeroes one megabyte of `array`: the counts change, so it is no const member.
    // cppcheck-suppress functionConst
    void Clear(int array, std::size_t piece);
    template <int Lanes>
    Counter<Lanes> CounterOf(int array) {
        return {static_cast<typename Counter<Lanes>::Cell*>(Array(array)), &Spill, this};
    }
    // Before a strip: nothing moved out yet. Under the guard.
    void ForgetSpill() { spill_.clear(); }
    // A cell's hits and colour sums over every array and the spill: under the guard, or once
    // the counting has ended.
    std::array<std::uint64_t, 4> Totals(std::size_t pixel) const;
    // Packed cells: the sub-pixels of a pixel hit in any array, a bit each (PackedBit).
    unsigned Covered(std::size_t cell) const;
    // Cells of hits alone: Totals(pixel)[0].
    std::uint64_t Hits(std::size_t pixel) const {
        std::uint64_t hits = 0;
        for (int a = 0; a < Arrays(); ++a) hits += HitsAt(a, pixel);
        if (!spill_.empty()) [[unlikely]]
            hits += Totals(pixel)[0] - hits;
        return hits;
    }
    // Cells of hits alone, for the pictures' millions of pixels: the hits of each of the `width`
    // pixels of row `row` of the strip, `sub` x `sub` sub-pixels each (TiledIndex, `tilesPerRow`),
    // and how many of its sub-pixels were hit. Under the guard, or once the counting has ended.
    void RowHits(int row, int sub, int width, int tilesPerRow, std::uint64_t* hits, std::uint8_t* covered) const;
    // The arrays given back once the picture is made.
    void Release() { arrays_.clear(); }

private:
    static void Spill(void* owner, std::size_t pixel, void* cell);

    // An array's zeroed memory, straight from the system, so it needs no clearing before the first
    // strip; from its first cache line (a tile of cells is one line).
    class Zeroed {
    public:
        explicit Zeroed(std::size_t bytes);
        ~Zeroed();
        Zeroed(const Zeroed&) = delete;
        Zeroed& operator=(const Zeroed&) = delete;
        void* Start() const { return start_; }

    private:
        void* base_ = nullptr;
        std::size_t size_ = 0;
        void* start_ = nullptr;
    };
    void* Array(int array) const { return arrays_[static_cast<std::size_t>(array)]->Start(); }
    std::uint16_t HitsAt(int array, std::size_t pixel) const {
        return std::atomic_ref<std::uint16_t>(static_cast<std::uint16_t*>(Array(array))[pixel]).load(std::memory_order_relaxed);
    }
    std::vector<std::unique_ptr<Zeroed>> arrays_;
    int lanes_;
    std::size_t cellBytes_, cells_;
    std::mutex& guard_;
    std::map<std::size_t, std::array<std::uint64_t, 4>> spill_;  // counts moved out, by pixel of the strip
};

}  // namespace chaos
