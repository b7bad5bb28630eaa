// One set step over any grid: the window's arrays or a compact grid of any size, same arithmetic.
#pragma once

#include "figuretypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// How image points reach their cells. Every choice gives the same cells and faults; Exact
// evaluates each image in extended precision, the others first try a double-precision
// evaluation that proves its result and fall back to the extended one where it cannot.
enum class StepPath { Exact, Scalar, Vector };

// The path steps take from now on. Vector needs AVX2 and FMA; without them Scalar is used.
void SetStepPath(StepPath path);
// The path steps take: the one set, Vector by default, Scalar where the processor lacks AVX2.
StepPath ActiveStepPath();

// Whether three results of long double arithmetic are, bit for bit, what the 80-bit format
// gives: 1 + 2^-63, (1 + 2^-32)(1 - 2^-32) = 1 - 2^-64 and 1 / 3, each needing all 64 bits
// of the mantissa. Valgrind and some emulators make long double in double precision, which
// gives other cells silently; the step refuses to run there.
bool ExtendedResultsRight(long double sum, long double product, long double quotient);
// The check made once on this machine, at run time.
bool ExtendedArithmeticWorks();
// Throws std::runtime_error with ExtendedArithmeticMissing unless `works`: every step begins
// with it, before it marks anything, so the windows and tavrel-render show the message.
void RequireExtendedArithmetic(bool works);
inline constexpr const char* ExtendedArithmeticMissing =
        "Il passo non può essere calcolato: su questo sistema l'aritmetica in precisione estesa "
        "(long double a 80 bit) non dà i risultati esatti, come avviene sotto valgrind e in certi "
        "emulatori";

class SetStep {
public:
    // Per-column and per-row tables for grids up to maxWidth x maxHeight (indices 0..max).
    SetStep(int maxWidth, int maxHeight);

    // Marks with 1, in next, the cells of the images under the maps (1 to MaxMapCount, in order)
    // of every cell of current holding 1, over columns 0..width and rows 0..height of the view.
    // Cell (i, j) of either grid is at [i * columnStride + j]. A floating-point fault throws
    // std::runtime_error with the system's message; the marks made before it stay in next.
    // Where long double falls short of the 80-bit format, throws before marking anything.
    void Run(const std::int32_t* current, std::int32_t* next, std::ptrdiff_t columnStride, int width,
             int height, std::span<const TAffineMap> maps, const TViewWindow& view);
    void Run(const std::uint8_t* current, std::uint8_t* next, std::ptrdiff_t columnStride, int width,
             int height, std::span<const TAffineMap> maps, const TViewWindow& view);

    // The memory the tables and work areas hold.
    std::size_t Bytes() const;

    // One column's or row's products for a group of four maps, laid out for the four lanes of x
    // and the four of y (lanes past the last map are spares): each as the extended product
    // hi + lo, its magnitude, and its grain (the weight of its lowest bit, 0 when unknown).
    struct Lanes {
        double hi[8], lo[8], mag[8], grain[8];
    };
    // One column's or row's share of the index of each image for a group of four maps, x of the
    // four, then y: a point's two shares sum to its index within a bound fixed per map. Also,
    // per group, the largest distance to the nearest integer at which that sum proves the index.
    struct Shares {
        double q[8];
    };
    // Per axis, where the index of a stored coordinate steps up, for a view's lo and hi on a grid
    // of extent cells: kept while they stay, made again when they change.
    struct Edges {
        double lo = 0, hi = 0;
        int extent = -1;
        bool made = false;
        std::vector<double> at;  // extent + 2 of them
    };

private:
    template <class Cell>
    void Scan(const Cell* current, Cell* next, std::ptrdiff_t columnStride, int width, int height,
              std::span<const TAffineMap> maps, const TViewWindow& view);
    // The tables and work areas sized for `groups` groups of four maps.
    void Reserve(int groups);

    int maxWidth_, maxHeight_;
    std::vector<double> wx_, wy_;
    int groups_ = 0;
    std::vector<Lanes> columns_, rows_;                 // [index * groups + group]
    std::vector<Shares> columnShares_, rowShares_;      // [index * groups + group]
    std::vector<Shares> limits_;                        // [group]
    std::vector<std::int32_t> columnCodes_, rowCodes_;  // [index * K + map], for axis-parallel maps
    std::vector<std::int32_t> found_, codes_;           // one column's points and their codes
    Edges columnEdges_, rowEdges_;
};
