#include "figure.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the step's arithmetic needs the 80-bit extended format");

TAffineMap Maps[3];
TViewWindow View;
TPointGrid CurrentGrid;
TPointGrid NextGrid;
std::int32_t GridWidth;
std::int32_t GridHeight;
std::int32_t StepCount;
TColor PointColor;

std::function<void(std::int32_t)> ShowStepCount;
std::function<void(const TPointGrid&)> PlotNewSet;

namespace {

using Extended = long double;

// What one coordinate of an image gives: its grid index (0..extent), or why it gives none.
// The faults are kept as codes so that a step can report them in the order the arithmetic
// meets them: x stored, y stored, y index, x index.
enum Code : std::int32_t { Outside = -1, StoreOverflow = -2, IndexInvalid = -3, IndexDivByZero = -4 };

struct Axis {
    Extended lo, span, inverse;
    bool exactInverse;  // span is a power of two: multiplying by its inverse is exact
    std::int32_t extent;
};

Axis MakeAxis(double lo, double hi, std::int32_t extent) {
    Axis axis{lo, static_cast<Extended>(hi) - lo, 0, false, extent};
    if (axis.span != 0) {
        axis.inverse = 1 / axis.span;
        int exponent;
        const Extended mantissa = std::frexp(axis.span, &exponent);
        axis.exactInverse = mantissa == 0.5L || mantissa == -0.5L;
    }
    return axis;
}

// 1.5 * 2^63: adding it leaves no fraction bits, so for |v| < 2^62 the sum holds v rounded to
// nearest even, as the low bits of its 64-bit mantissa. No rounding-mode switch is needed.
constexpr Extended RoundingMagic = 0x1.8p63L;

inline std::int64_t RoundedFromMagicSum(Extended sum) {
    std::uint64_t mantissa;
    std::memcpy(&mantissa, &sum, sizeof mantissa);
    return static_cast<std::int64_t>(mantissa - 0xC000000000000000ULL);
}

// The image coordinate stored as a double, then round((v - lo) * extent / span). Multiplying by
// the inverse differs from dividing by a few units in the 64th bit at most: far from a half both
// round alike, and near one (or for a span that is no power of two) the division decides.
inline std::int32_t CoordinateCode(Extended image, const Axis& axis) {
    const double stored = static_cast<double>(image);
    if (std::isinf(stored) && !std::isinf(image)) [[unlikely]]
        return StoreOverflow;
    const Extended num = (static_cast<Extended>(stored) - axis.lo) * static_cast<Extended>(axis.extent);
    if (axis.span == 0) [[unlikely]]
        return num == 0 ? IndexInvalid : IndexDivByZero;
    const Extended q = num * axis.inverse;
    if (q > -4096 && q < 4096) [[likely]] {
        Extended sum = q + RoundingMagic;
        if (!axis.exactInverse) {
            const Extended off = q - (sum - RoundingMagic);
            if (!(off < 0.4999L && off > -0.4999L)) sum = num / axis.span + RoundingMagic;
        }
        const std::int64_t r = RoundedFromMagicSum(sum);
        return r >= 0 && r <= axis.extent ? static_cast<std::int32_t>(r) : Outside;
    }
    // Far outside the grid: only the conversion to a 64-bit integer can still fault.
    const Extended r = std::nearbyint(num / axis.span);
    return r >= -0x1p63L && r < 0x1p63L ? Outside : IndexInvalid;
}

[[noreturn]] void RaiseFault(std::int32_t codeX, std::int32_t codeY) {
    if (codeX == StoreOverflow || codeY == StoreOverflow) RaiseOverflow();
    const std::int32_t fault = codeY < StoreOverflow ? codeY : codeX;
    if (fault == IndexDivByZero) throw std::runtime_error("Floating point division by zero");
    throw std::runtime_error("Invalid floating point operation");
}

// Per-step tables, static so that a step allocates nothing. wx of a column and wy of a row, and
// their products with the coefficients, are the same extended values all along that column or
// row. When a map's b is 0 its x' depends on the column alone (and with c = 0, y' on the row),
// so the whole coordinate code is computed once per column or row.
constexpr int MaxIndex = 500;
Extended ColumnA[3][MaxIndex + 1];  // wx * a_k
Extended ColumnC[3][MaxIndex + 1];  // wx * c_k
Extended RowB[3][MaxIndex + 1];     // wy * b_k
Extended RowD[3][MaxIndex + 1];     // wy * d_k
std::int32_t ColumnCode[3][MaxIndex + 1];
std::int32_t RowCode[3][MaxIndex + 1];

// True when the 8 cells from `cells` on are all 0: lets the scan skip empty stretches.
inline bool EightClear(const std::int32_t* cells) {
    std::uint64_t w[4];
    std::memcpy(w, cells, sizeof w);
    return (w[0] | w[1] | w[2] | w[3]) == 0;
}

}  // namespace

void RaiseOverflow() { throw std::runtime_error("Floating point overflow"); }

void PlaceInitialSquare() {
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 20; ++j) CurrentGrid[200 + 5 * i][200 + 5 * j] = 1;
}

void ClearGrids() {
    for (int i = 0; i <= GridWidth; ++i) {
        std::memset(CurrentGrid[i], 0, sizeof(std::int32_t) * (GridHeight + 1));
        std::memset(NextGrid[i], 0, sizeof(std::int32_t) * (GridHeight + 1));
    }
}

int CountSet(const TPointGrid& grid) {
    int n = 0;
    for (const auto& column : grid)
        for (const auto cell : column) n += cell == 1;
    return n;
}

void SetStartupValues() {
    GridWidth = 500;
    GridHeight = 500;
    View = {0, 2, 0, 2};
    PointColor = 0xFF0000;
    Maps[0] = {0.5, 0, 0, 0.5, 0, 0};
    Maps[1] = {0.5, 0, 0, 0.5, 1, 0};
    Maps[2] = {0.5, 0, 0, 0.5, 0, 1};
    StepCount = 0;
    std::memset(CurrentGrid, 0, sizeof CurrentGrid);
    std::memset(NextGrid, 0, sizeof NextGrid);
    PlaceInitialSquare();
}

void NextStep() {
    ++StepCount;
    if (ShowStepCount) ShowStepCount(StepCount);

    const int w = GridWidth, h = GridHeight;
    const Axis ax = MakeAxis(View.x1, View.x2, w);
    const Axis ay = MakeAxis(View.y1, View.y2, h);
    const Extended e[3] = {Maps[0].e, Maps[1].e, Maps[2].e};
    const Extended f[3] = {Maps[0].f, Maps[1].f, Maps[2].f};
    bool columnOnly[3], rowOnly[3];

    // None of this can fault: wx lies between x1 and x2, and the products fit the extended range.
    // The codes may hold faults, which count only where a point of the set meets them.
    for (int k = 0; k < 3; ++k) {
        columnOnly[k] = Maps[k].b == 0;
        rowOnly[k] = Maps[k].c == 0;
    }
    for (int i = 0; i <= w; ++i) {
        const Extended wx = static_cast<double>(ax.span * i / w + ax.lo);
        for (int k = 0; k < 3; ++k) {
            ColumnA[k][i] = wx * Maps[k].a;
            ColumnC[k][i] = wx * Maps[k].c;
            if (columnOnly[k]) ColumnCode[k][i] = CoordinateCode(ColumnA[k][i] + e[k], ax);
        }
    }
    for (int j = 0; j <= h; ++j) {
        const Extended wy = static_cast<double>(ay.span * j / h + ay.lo);
        for (int k = 0; k < 3; ++k) {
            RowB[k][j] = wy * Maps[k].b;
            RowD[k][j] = wy * Maps[k].d;
            if (rowOnly[k]) RowCode[k][j] = CoordinateCode(RowD[k][j] + f[k], ay);
        }
    }

    try {
        for (int i = 0; i <= w; ++i) {
            const std::int32_t* column = CurrentGrid[i];
            for (int j = 0; j <= h; ++j) {
                if (j + 8 <= h + 1 && EightClear(column + j)) {
                    j += 7;
                    continue;
                }
                if (column[j] != 1) continue;
                for (int k = 0; k < 3; ++k) {
                    const std::int32_t codeX = columnOnly[k] ? ColumnCode[k][i]
                                                             : CoordinateCode((ColumnA[k][i] + RowB[k][j]) + e[k], ax);
                    const std::int32_t codeY = rowOnly[k] ? RowCode[k][j]
                                                          : CoordinateCode((ColumnC[k][i] + RowD[k][j]) + f[k], ay);
                    if ((codeX | codeY) >= 0)
                        NextGrid[codeX][codeY] = 1;
                    else if (codeX < Outside || codeY < Outside)
                        RaiseFault(codeX, codeY);
                }
            }
        }
    } catch (...) {
        // A failed step must not leak its partial set into the next one.
        std::memset(NextGrid, 0, sizeof NextGrid);
        throw;
    }

    if (PlotNewSet) PlotNewSet(NextGrid);
    std::memcpy(CurrentGrid, NextGrid, sizeof CurrentGrid);
    std::memset(NextGrid, 0, sizeof NextGrid);
}
