/*
 * Keeps one array of counts per counting thread and adds them together when a picture is read.
 * Each thread writes its own array through a Counter; when a cell reaches its limit, the Counter
 * calls Spill, which moves the counts into a map shared by the arrays. Totals and RowHits join
 * both halves again, so they need the guard held or the counting ended: otherwise a count on its
 * way to the map could be seen twice or missed. Before an array serves another strip, its pieces
 * are cleared and the spill forgotten, or old counts would add to the new.
 */
#include "counts.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

namespace chaos {

namespace {

constexpr std::size_t ClearPiece = std::size_t{1} << 20;

// A separate load and store suffice because the array's own thread is the one that spills; an
// addition by another thread between the two would be lost. Wide cells arrive here at 2^24 hits,
// when a colour sum is at most 2^24 x 255 = 4278190080, still within 32 bits.
template <class Cell>
void MoveOut(Cell* cell, int lanes, std::array<std::uint64_t, 4>& moved) {
    for (int l = 0; l < lanes; ++l) {
        std::atomic_ref<Cell> ref(cell[l]);
        moved[static_cast<std::size_t>(l)] += ref.load(std::memory_order_relaxed);
        ref.store(0, std::memory_order_relaxed);
    }
}

// The cast drops const because atomic_ref is given a plain Cell here; the cells are just loaded.
template <class Cell>
void AddIn(const void* array, std::size_t first, int lanes, std::array<std::uint64_t, 4>& sum) {
    auto* cells = static_cast<Cell*>(const_cast<void*>(array)) + first;
    for (std::size_t l = 0; l < static_cast<std::size_t>(lanes); ++l)
        sum[l] += std::atomic_ref<Cell>(cells[l]).load(std::memory_order_relaxed);
}

}  // namespace

std::size_t CountArrays::Bytes(int lanes, std::size_t pixels) {
    // A tile of 32 sub-pixels takes 64 bytes as hits or packed (8 cells of 8 bytes), and 512 as
    // wide sums.
    return lanes == PackedSums ? pixels / 4 * 8 : pixels * static_cast<std::size_t>(lanes) * (lanes == HitsOnly ? 2 : 4);
}

CountArrays::CountArrays(int arrays, int lanes, std::size_t pixels, std::mutex& guard)
    : lanes_(lanes),
      cellBytes_(lanes == HitsOnly ? 2 : lanes == PackedSums ? 8 : 4),
      cells_(Bytes(lanes, pixels) / cellBytes_),
      guard_(guard) {
    // cells_ counts single lanes, four to a sub-pixel with wide sums, so cells_ x cellBytes_ is
    // the array's size in bytes.
    arrays_.reserve(static_cast<std::size_t>(arrays));
    for (int a = 0; a < arrays; ++a) arrays_.push_back(std::make_unique<Zeroed>(cells_ * cellBytes_));
}

// Large arrays in huge pages where the system lends them on request: their cells are hit at
// random, and a fault and a translation miss for each 4 KiB page cost more than the counting.
// Under the address sanitizer, from its allocator, which checks every access's bounds.
CountArrays::Zeroed::Zeroed(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    base_ = std::calloc(bytes + 64, 1);
    if (!base_) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(base_);
    // The outer remainder keeps an aligned address where it is: 16 past a line moves on by 48, 0
    // by 0. The 64 extra bytes leave room for the move.
    start_ = static_cast<char*>(base_) + ((64 - at % 64) % 64);
#else
    constexpr std::size_t Huge = std::size_t{2} << 20, Page = 4096;
    const bool huge = bytes >= Huge / 2;
    const std::size_t align = huge ? Huge : Page;
    const std::size_t length = (std::max<std::size_t>(bytes, 1) + align - 1) / align * align;
    // mmap aligns to ordinary pages, so a huge array maps 2 MiB more to slide its start to a huge
    // page's edge: 3 MiB asked for gives a length of 4 and a mapping of 6.
    size_ = length + (huge ? Huge : 0);
    base_ = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base_ == MAP_FAILED) {
        base_ = nullptr;
        throw std::bad_alloc();
    }
    const auto at = reinterpret_cast<std::uintptr_t>(base_);
    start_ = static_cast<char*>(base_) + ((align - at % align) % align);
    if (huge) madvise(start_, length, MADV_HUGEPAGE);  // a hint: without it, ordinary pages
#endif
}

CountArrays::Zeroed::~Zeroed() {
#if defined(__SANITIZE_ADDRESS__)
    std::free(base_);
#else
    // The whole mapping goes back from base_, not from the aligned start_.
    munmap(base_, size_);
#endif
}

std::size_t CountArrays::ClearPieces() const { return (cells_ * cellBytes_ + ClearPiece - 1) / ClearPiece; }

// `piece` must be below ClearPieces(), or size - at wraps round; the last piece may be shorter.
// The writes are not atomic, so nobody may count in or read the piece meanwhile.
void CountArrays::Clear(int array, std::size_t piece) {
    auto* bytes = static_cast<std::uint8_t*>(Array(array));
    const std::size_t size = cells_ * cellBytes_, at = piece * ClearPiece;
    std::memset(bytes + at, 0, std::min(ClearPiece, size - at));
}

// Takes the guard itself, so a thread already holding it must not count. `pixel` is the cell's
// index: a sub-pixel, or a whole pixel when packed.
void CountArrays::Spill(void* owner, std::size_t pixel, void* cell) {
    auto* self = static_cast<CountArrays*>(owner);
    const std::lock_guard lock(self->guard_);
    auto& moved = self->spill_[pixel];
    if (self->lanes_ == PackedSums) {
        // The sub-pixels' bits stay: they say what was hit, not how often. The mark saves the
        // pictures' look-up in the spill for the cells never moved.
        std::atomic_ref<std::uint64_t> ref(*static_cast<std::uint64_t*>(cell));
        const std::uint64_t value = ref.load(std::memory_order_relaxed);
        // Packed colours start at lane 0 but the spill keeps hits first, hence l + 1, the order of
        // the wide cells.
        for (std::size_t l = 0; l < 3; ++l) moved[l + 1] += value >> (16 * l) & 0xFFFF;
        moved[0] += value >> PackedHitsShift & 0x1FF;
        ref.store((value & PackedCover) | PackedSpilt, std::memory_order_relaxed);
    } else if (self->lanes_ == HitsOnly)
        MoveOut(static_cast<std::uint16_t*>(cell), 1, moved);
    else
        MoveOut(static_cast<std::uint32_t*>(cell), self->lanes_, moved);
}

std::array<std::uint64_t, 4> CountArrays::Totals(std::size_t pixel) const {
    std::array<std::uint64_t, 4> sum{};
    // Cells other than packed carry no mark, so for them the map is always searched unless empty.
    bool spilt = lanes_ != PackedSums;
    const std::size_t first = pixel * static_cast<std::size_t>(lanes_);
    for (int a = 0; a < Arrays(); ++a) {
        if (lanes_ == PackedSums) {
            const std::uint64_t value = std::atomic_ref<std::uint64_t>(static_cast<std::uint64_t*>(Array(a))[pixel]).load(std::memory_order_relaxed);
            for (std::size_t l = 0; l < 3; ++l) sum[l + 1] += value >> (16 * l) & 0xFFFF;
            sum[0] += value >> PackedHitsShift & 0x1FF;
            spilt = spilt || (value & PackedSpilt) != 0;
        } else if (lanes_ == HitsOnly) {
            AddIn<std::uint16_t>(Array(a), first, 1, sum);
        } else {
            AddIn<std::uint32_t>(Array(a), first, lanes_, sum);
        }
    }
    if (spilt && !spill_.empty())
        if (const auto moved = spill_.find(pixel); moved != spill_.end())
            for (std::size_t l = 0; l < 4; ++l) sum[l] += moved->second[l];
    return sum;
}

void CountArrays::RowHits(int row, int sub, int width, int tilesPerRow, std::uint64_t* hits, std::uint8_t* covered) const {
    std::fill(hits, hits + width, 0);
    std::fill(covered, covered + width, 0);
    const bool spilt = !spill_.empty();
    const int arrays = Arrays();
    for (int i = 0; i < sub; ++i) {
        const int r = row * sub + i;
        // The sub-pixel row's place in its tiles; a column adds its tile and its place in it.
        const std::size_t first = TiledIndex(r, 0, tilesPerRow);
        if (sub == 2 && !spilt) {
            // Two sub-pixels a side, the usual: a pixel's two of the row lie side by side in a tile.
            for (int c = 0; c < width; ++c) {
                // The general formula below with col = 2c: pixel 5 starts at column 10, tile 1,
                // place 2, so 32 + 2 = 34, and its right half is 35.
                const std::size_t at = first + (static_cast<std::size_t>(c >> 2) << 5 | static_cast<std::size_t>(c & 3) << 1);
                std::uint32_t left = 0, right = 0;
                for (int a = 0; a < arrays; ++a) {
                    left += HitsAt(a, at);
                    right += HitsAt(a, at + 1);
                }
                hits[c] += left + right;
                covered[c] += static_cast<std::uint8_t>((left != 0 ? 1 : 0) + (right != 0 ? 1 : 0));
            }
            continue;
        }
        for (int c = 0, col = 0; c < width; ++c)
            for (int j = 0; j < sub; ++j, ++col) {
                const std::size_t at = first + (static_cast<std::size_t>(col >> 3) << 5 | static_cast<std::size_t>(col & 7));
                std::uint64_t total = 0;
                // A cell just spilled reads 0 in its array, so without the map its sub-pixel would
                // lose its hits and could pass for one never hit.
                if (spilt) [[unlikely]]
                    total = Hits(at);
                else
                    for (int a = 0; a < arrays; ++a) total += HitsAt(a, at);
                hits[c] += total;
                covered[c] += total != 0 ? 1 : 0;
            }
    }
}

// The arrays' bits are joined by OR, so a sub-pixel hit by several threads counts once. The spill
// need not be asked, as Spill leaves these bits in the cell. The result is a mask of four bits,
// not a number of sub-pixels.
unsigned CountArrays::Covered(std::size_t cell) const {
    std::uint64_t bits = 0;
    for (int a = 0; a < Arrays(); ++a)
        bits |= std::atomic_ref<std::uint64_t>(static_cast<std::uint64_t*>(Array(a))[cell]).load(std::memory_order_relaxed);
    return static_cast<unsigned>(bits >> PackedCoverShift);
}

}  // namespace chaos
