#include "counts.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

namespace chaos {

namespace {

constexpr std::size_t ClearPiece = std::size_t{1} << 20;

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

CountArrays::CountArrays(int arrays, int lanes, std::size_t pixels, std::mutex& guard)
    : lanes_(lanes), cellBytes_(lanes == 1 ? 2 : 4), cells_(pixels * static_cast<std::size_t>(lanes)), guard_(guard) {
    arrays_.reserve(static_cast<std::size_t>(arrays));
    for (int a = 0; a < arrays; ++a) {
        void* array = std::calloc(cells_, cellBytes_);
        if (!array) throw std::bad_alloc();
        arrays_.emplace_back(array);
    }
}

std::size_t CountArrays::ClearPieces() const { return (cells_ * cellBytes_ + ClearPiece - 1) / ClearPiece; }

void CountArrays::Clear(int array, std::size_t piece) {
    auto* bytes = static_cast<std::uint8_t*>(arrays_[static_cast<std::size_t>(array)].get());
    const std::size_t size = cells_ * cellBytes_, at = piece * ClearPiece;
    std::memset(bytes + at, 0, std::min(ClearPiece, size - at));
}

void CountArrays::Spill(void* owner, std::size_t pixel, void* cell) {
    auto* self = static_cast<CountArrays*>(owner);
    const std::lock_guard lock(self->guard_);
    auto& moved = self->spill_[pixel];
    if (self->lanes_ == 1)
        MoveOut(static_cast<std::uint16_t*>(cell), 1, moved);
    else
        MoveOut(static_cast<std::uint32_t*>(cell), self->lanes_, moved);
}

std::array<std::uint64_t, 4> CountArrays::Totals(std::size_t pixel) const {
    std::array<std::uint64_t, 4> sum{};
    if (!spill_.empty())
        if (const auto moved = spill_.find(pixel); moved != spill_.end()) sum = moved->second;
    const std::size_t first = pixel * static_cast<std::size_t>(lanes_);
    for (const auto& array : arrays_) {
        if (lanes_ == 1)
            AddIn<std::uint16_t>(array.get(), first, 1, sum);
        else
            AddIn<std::uint32_t>(array.get(), first, lanes_, sum);
    }
    return sum;
}

}  // namespace chaos
