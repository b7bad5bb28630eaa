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

[[noreturn]] void RaiseInvalid() { throw std::runtime_error("Invalid floating point operation"); }
[[noreturn]] void RaiseDivByZero() { throw std::runtime_error("Floating point division by zero"); }

// Grid extents are at most 501 per axis; the per-step tables are static, so a step allocates nothing.
constexpr int MaxIndex = 500;
double ColumnX[MaxIndex + 1];
double RowY[MaxIndex + 1];
Extended ColumnA[3][MaxIndex + 1];  // wx * a_k, one per column
Extended ColumnC[3][MaxIndex + 1];  // wx * c_k
Extended RowB[3][MaxIndex + 1];     // wy * b_k, one per row
Extended RowD[3][MaxIndex + 1];     // wy * d_k

// 1.5 * 2^63: adding it leaves no fraction bits, so (v + M) - M is v rounded to nearest even.
constexpr Extended RoundingMagic = 0x1.8p63L;

// round((v - lo) * extent / span), the exact way: faults as the FPU raises them.
std::int64_t ExactIndex(double v, Extended lo, std::int32_t extent, Extended span) {
    Extended num = (static_cast<Extended>(v) - lo) * static_cast<Extended>(extent);
    if (span == 0) {
        if (num == 0) RaiseInvalid();
        RaiseDivByZero();
    }
    Extended r = std::nearbyint(num / span);
    if (!(r >= -0x1p63L && r < 0x1p63L)) RaiseInvalid();
    return static_cast<std::int64_t>(r);
}

// The same result, with a multiplication by the reciprocal where that cannot change the rounding
// (inverse is 0 for an empty span, which only the exact division may report).
// The quotient and its approximation differ by a few units in the 64th bit; far from a half they
// round alike, and near one (or far outside the grid) the exact division decides.
inline std::int64_t Index(double v, Extended lo, std::int32_t extent, Extended span, Extended inverse) {
    Extended q = (static_cast<Extended>(v) - lo) * static_cast<Extended>(extent) * inverse;
    if (inverse != 0 && q > -4096 && q < 4096) {
        Extended r = (q + RoundingMagic) - RoundingMagic;
        Extended off = q - r;
        if (off < 0.4999999L && off > -0.4999999L) return static_cast<std::int64_t>(static_cast<double>(r));
    }
    return ExactIndex(v, lo, extent, span);
}

}  // namespace

double StoreDouble(long double value) {
    double d = static_cast<double>(value);
    if (std::isinf(d) && !std::isinf(value)) throw std::runtime_error("Floating point overflow");
    return d;
}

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

    const TViewWindow v = View;
    const Extended x1 = v.x1, y1 = v.y1;
    const Extended spanX = static_cast<Extended>(v.x2) - x1;
    const Extended spanY = static_cast<Extended>(v.y2) - y1;
    const Extended inverseX = spanX != 0 ? 1 / spanX : 0;
    const Extended inverseY = spanY != 0 ? 1 / spanY : 0;
    const int w = GridWidth, h = GridHeight;

    // wx of a column and wy of a row, and their products with the coefficients, are the same
    // extended values at every point of that column or row: compute them once per step.
    // None of this can fault: wx lies between x1 and x2, and the products fit the extended range.
    for (int i = 0; i <= w; ++i) {
        ColumnX[i] = static_cast<double>(spanX * i / w + x1);
        for (int k = 0; k < 3; ++k) {
            ColumnA[k][i] = static_cast<Extended>(ColumnX[i]) * Maps[k].a;
            ColumnC[k][i] = static_cast<Extended>(ColumnX[i]) * Maps[k].c;
        }
    }
    for (int j = 0; j <= h; ++j) {
        RowY[j] = static_cast<double>(spanY * j / h + y1);
        for (int k = 0; k < 3; ++k) {
            RowB[k][j] = static_cast<Extended>(RowY[j]) * Maps[k].b;
            RowD[k][j] = static_cast<Extended>(RowY[j]) * Maps[k].d;
        }
    }
    const Extended e[3] = {Maps[0].e, Maps[1].e, Maps[2].e};
    const Extended f[3] = {Maps[0].f, Maps[1].f, Maps[2].f};

    try {
        for (int i = 0; i <= w; ++i) {
            const std::int32_t* column = CurrentGrid[i];
            for (int j = 0; j <= h; ++j) {
                if (column[j] != 1) continue;
                for (int k = 0; k < 3; ++k) {
                    const double nx = StoreDouble((ColumnA[k][i] + RowB[k][j]) + e[k]);
                    const double ny = StoreDouble((ColumnC[k][i] + RowD[k][j]) + f[k]);
                    const std::int64_t yi = Index(ny, y1, h, spanY, inverseY);
                    const std::int64_t xi = Index(nx, x1, w, spanX, inverseX);
                    if (xi >= 0 && xi <= w && yi >= 0 && yi <= h) NextGrid[xi][yi] = 1;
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
