#include "setstep.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

static_assert(std::numeric_limits<long double>::digits == 64,
              "the step's arithmetic needs the 80-bit extended format");
// The fast paths prove their double results against the extended ones; with x87 doubles
// (-mfpmath=387) every double operation is made in extended precision and rounded once more
// where it is stored, which no proof here allows for.
static_assert(FLT_EVAL_METHOD == 0,
              "the step needs double operations rounded to double (SSE2 arithmetic), not x87 (-mfpmath=387)");

namespace {

using Extended = long double;

// What one coordinate of an image gives: its grid index (0..extent), or why it gives none.
// The faults are kept as codes so that a step can report them in the order the arithmetic
// meets them: x stored, y stored, y index, x index. Undecided: the fast evaluation could not
// prove its result, the extended one must be made.
enum Code : std::int32_t {
    Outside = -1,
    StoreOverflow = -2,
    IndexInvalid = -3,
    IndexDivByZero = -4,
    Undecided = std::numeric_limits<std::int32_t>::min()
};

struct Axis {
    Extended lo, span, inverse;
    bool exactInverse;  // span is a power of two: multiplying by its inverse is exact
    std::int32_t extent;
    // Quotients below it in magnitude are rounded with care; beyond it, num / span is more than
    // extent + 1 from 0 (the inverse is off by a few units in the 64th bit), so off the grid.
    Extended reach;
    // The same in double for the fast evaluation. Unless 1/span is a normal double the inverse
    // is a NaN, which no fast result survives.
    double fastLo, fastExtent, fastInverse;
    // Where the index of a stored coordinate steps, as EdgeIndex reads them; null when not made.
    const double* edges;
    double edgeSign;  // 1 where the index grows with the coordinate, -1 where it falls
};

Axis MakeAxis(double lo, double hi, std::int32_t extent) {
    Axis axis{lo, static_cast<Extended>(hi) - lo, 0, false, extent, static_cast<Extended>(extent) + 2, lo,
              static_cast<double>(extent), std::numeric_limits<double>::quiet_NaN(), nullptr, 0};
    if (axis.span != 0) {
        axis.inverse = 1 / axis.span;
        int exponent;
        const Extended mantissa = std::frexp(axis.span, &exponent);
        axis.exactInverse = mantissa == 0.5L || mantissa == -0.5L;
        const double inverse = static_cast<double>(axis.inverse), size = std::fabs(inverse);
        if (size >= 0x1p-1000 && size <= 0x1p1000) axis.fastInverse = inverse;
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

// round(num / span) as the step makes it, where num / span lies within the axis's reach (span
// not 0); false beyond. Multiplying by the inverse differs from dividing by a few units in the
// 64th bit at most: far from a half both round alike, and near one (or for a span that is no
// power of two) the division decides.
bool NearIndex(Extended num, const Axis& axis, std::int64_t& r) {
    const Extended q = num * axis.inverse;
    if (!(q > -axis.reach && q < axis.reach)) [[unlikely]]
        return false;
    Extended sum = q + RoundingMagic;
    if (!axis.exactInverse) {
        const Extended off = q - (sum - RoundingMagic);
        if (!(off < 0.4999L && off > -0.4999L)) sum = num / axis.span + RoundingMagic;
    }
    r = RoundedFromMagicSum(sum);
    return true;
}

// The image coordinate stored as a double, then round((v - lo) * extent / span), all in extended
// precision.
std::int32_t CoordinateCode(Extended image, const Axis& axis) {
    const double stored = static_cast<double>(image);
    if (std::isinf(stored) && !std::isinf(image)) [[unlikely]]
        return StoreOverflow;
    const Extended num = (static_cast<Extended>(stored) - axis.lo) * static_cast<Extended>(axis.extent);
    if (axis.span == 0) [[unlikely]]
        return num == 0 ? IndexInvalid : IndexDivByZero;
    std::int64_t r;
    if (NearIndex(num, axis, r)) [[likely]]
        return r >= 0 && r <= axis.extent ? static_cast<std::int32_t>(r) : Outside;
    // Off the grid: only the conversion to a 64-bit integer can still fault, and not below 2^62.
    const Extended q = num * axis.inverse;
    if (q > -0x1p62L && q < 0x1p62L) return Outside;
    const Extended rounded = std::nearbyint(num / axis.span);
    return rounded >= -0x1p63L && rounded < 0x1p63L ? Outside : IndexInvalid;
}

[[noreturn]] void RaiseFault(std::int32_t codeX, std::int32_t codeY) {
    if (codeX == StoreOverflow || codeY == StoreOverflow) RaiseOverflow();
    const std::int32_t fault = codeY < StoreOverflow ? codeY : codeX;
    if (fault == IndexDivByZero) throw std::runtime_error("Floating point division by zero");
    throw std::runtime_error("Invalid floating point operation");
}

// The fast evaluation of one coordinate of an image, v = (p + r) + t with p = w * a of the column
// and r = w' * b of the row, each given as hi + lo, the product rounded to 64 bits as the step
// rounds it, and t the translation.
//
// The step makes v with two more extended roundings (the sums), each within 2^-64 of its result,
// so it lies within 2.01 * 2^-64 * m of the exact sum, m = |p| + |r| + |t|. Here the exact sum is
// hi + lo: two-sums are exact, the sum of the small parts is off by 2^-102 * m at most. With
// bound = 2^-61 * m (ample, m taken from the rounded parts; it also covers products whose
// rounding could not be reproduced), when |lo| + bound is below half the gap from hi to its
// neighbours, the extended v rounds to the double hi. When p, r and t are all multiples of a
// grain g and m < 2^63 g, the extended sums are exact and so is hi + lo: hi is the stored double
// even at a tie. Normal range only: 2^-960 <= |hi| < 2^1000, so nothing underflows or overflows.
//
// The index from the double: the step computes q = ((hi - lo) * extent) / span with three extended
// roundings; here qd = fl(fl(fl(hi - lo) * extent) * fl(1 / span)), four double roundings and
// the rounding of 1 / span, so |q - qd| <= 4.01 * 2^-53 |qd| + 2^-73 (underflow): for |qd| <= 2^40,
// far from a conversion fault, the step's index lies within 1 of the integer nearest qd.
// EdgeIndex takes it from there with the axis's edges: the step's index of a stored coordinate S
// never falls as u = S * sign grows (every operation after the store, and the rounding to an
// integer, keeps the order; sign is that of the span), so it is m or more exactly where
// u >= e[m], the least double at which it reaches m, found once per view by the extended
// evaluation itself. The two edges around the nearest integer decide, exact ties included.
// Without edges (no span or no extent) the extended evaluation decides.
inline double HalfGap(double h) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(h);
    const double gap = std::bit_cast<double>(bits & 0x7FF0000000000000ULL) * 0x1p-53;
    // Just above a power of two the gap below is half the one above.
    return (bits & 0x000FFFFFFFFFFFFFULL) == 0 ? gap * 0.5 : gap;
}

constexpr double BoundScale = 0x1p-61, ExactScale = 0x1p-63;
constexpr double StoredMin = 0x1p-960, StoredMax = 0x1p1000, IndexMax = 0x1p40;

// The index of S proven by the edges around c, the integer nearest qd; 2^40 keeps |qd| within 2^-10
// of the step's quotient. edges[m], m from 0 to extent + 1, is the least S * sign of index m or more.
inline std::int32_t EdgeIndex(double hi, double q, double r, const Axis& axis) {
    if (axis.edges == nullptr || !(std::fabs(q) <= IndexMax)) return Undecided;
    const int c = static_cast<int>(std::min(std::max(r, 0.0), axis.fastExtent));
    const double u = hi * axis.edgeSign;
    const int index = c - (u < axis.edges[c] ? 1 : 0) + (u >= axis.edges[c + 1] ? 1 : 0);
    return index >= 0 && index <= axis.extent ? index : Outside;
}

inline std::int32_t FastCode(double ch, double cl, double rh, double rl, double m, double grain, const Axis& axis) {
    const double s = ch + rh, sb = s - ch, se = (ch - (s - sb)) + (rh - sb);
    const double low = (cl + rl) + se;
    const double hi = s + low, hb = hi - s, lo = (s - (hi - hb)) + (low - hb);
    const double size = std::fabs(hi);
    const bool exact = m * ExactScale < grain;
    if (!((exact || std::fabs(lo) + m * BoundScale < HalfGap(hi)) && size >= StoredMin && size < StoredMax))
        return Undecided;
    const double q = ((hi - axis.fastLo) * axis.fastExtent) * axis.fastInverse;
    const double r = (q + 0x1.8p52) - 0x1.8p52;  // nearest, ties to even, for |q| < 2^51
    return EdgeIndex(hi, q, r, axis);
}

// The quick index, tried before all the above. For one coordinate of one map, v = wx f + wy g + t
// on an axis with s = extent / span (as a double), the column's share ((wx f + t) - lo) s and the
// row's share (wy g) s, each made in double, sum to qd. Against the exact index of the exact v,
// qd is off by about 8 units of 2^-53 of M = (|wx f| + |wy g| + |t| + |lo|) |s| (nine roundings
// and s's own), the step's quotient by 1.1 units (v rounded to 64 bits twice and to 53 once, three
// extended roundings after); underflow adds 2^-1075 (|s| + 1) a few times. So with
// E = 2^-49 M + 2^-1070 (|s| + 1) + 2^-50 (room for rounding 0.5 - E), |wx| and |wy| their
// largest on the grid, qd within 1/2 - E of an integer gives the step's index. With M <= 2^40,
// |v| < 2^1000 and s normal nothing can fault. Elsewhere the limit is -1, which nothing passes.
constexpr double QuickScale = 0x1p-49, QuickFloor = 0x1p-1070, QuickRoom = 0x1p-50, QuickMax = 0x1p40;

double QuickScaleOf(const Axis& axis) {
    return axis.span != 0 ? static_cast<double>(static_cast<Extended>(axis.extent) / axis.span) : 0;
}

double QuickLimit(const Axis& axis, double f, double g, double t, double wxMax, double wyMax) {
    const double size = std::fabs(QuickScaleOf(axis));
    const double v = wxMax * std::fabs(f) + wyMax * std::fabs(g) + std::fabs(t);
    const double m = (v + std::fabs(static_cast<double>(axis.lo))) * size;
    const double error = QuickScale * m + QuickFloor * (size + 1) + QuickRoom;
    const bool usable = size >= 0x1p-1000 && size <= 0x1p1000 && v < StoredMax && m <= QuickMax && error < 0.25;
    return usable ? 0.5 - error : -1;
}

inline std::int32_t QuickCode(double q, double limit, double extent) {
    const double r = (q + 0x1.8p52) - 0x1.8p52;  // as _mm256_round_pd: |q| < 2^51 wherever limit > 0
    if (!(std::fabs(q - r) < limit)) return Undecided;
    return r >= 0 && r <= extent ? static_cast<std::int32_t>(r) : Outside;
}

// The cells holding 1 among 32 bytes of cells from `cells` on, as a bit mask: 8 cells of 4 bytes
// or 32 of one.
constexpr int ChunkBytes = 32;

inline std::uint32_t OnesMask(const std::int32_t* cells) {
    const __m128i one = _mm_set1_epi32(1);
    const __m128i a = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells)), one);
    const __m128i b = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 4)), one);
    const __m128i words = _mm_packs_epi32(a, b);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(words, words))) & 0xFFU;
}

inline std::uint32_t OnesMask(const std::uint8_t* cells) {
    const __m128i one = _mm_set1_epi8(1);
    const auto low = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells)), one)));
    const auto high = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + 16)), one)));
    return low | high << 16U;
}

StepPath ChosenPath = StepPath::Vector;

bool HasVectorUnit() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}

// What a step needs of the view and the maps, and the exact evaluation of one coordinate. The
// maps come in groups of four, each group one set of lanes.
struct StepSetup {
    Axis ax, ay;
    double sx, sy;                   // the quick index's scales
    const SetStep::Shares* limits;  // [group]
    const TAffineMap* maps;
    int count, groups;

    std::int32_t ExactX(int k, double wx, double wy) const {
        const TAffineMap& m = maps[k];
        return CoordinateCode((static_cast<Extended>(wx) * m.a + static_cast<Extended>(wy) * m.b) + m.e, ax);
    }
    std::int32_t ExactY(int k, double wx, double wy) const {
        const TAffineMap& m = maps[k];
        return CoordinateCode((static_cast<Extended>(wx) * m.c + static_cast<Extended>(wy) * m.d) + m.f, ay);
    }
};

// Everything a scan reads, and its two work areas: the rows found in a column and their codes
// (per point, x of every map then y of every map, each 4 per group of four maps). A column's
// points are first found, then coded without a branch between them, then marked in order.
struct ScanJob {
    const StepSetup& setup;
    const double *wx, *wy;
    const SetStep::Shares *columnShares, *rowShares, *limits;
    const SetStep::Lanes *columns, *rows;
    std::int32_t *found, *codes;
};

// The rows of one column whose cells hold 1, in order; returns how many.
template <class Cell>
inline int FindInColumn(const Cell* column, int height, std::int32_t* found) {
    constexpr int chunk = ChunkBytes / static_cast<int>(sizeof(Cell));
    int count = 0, j = 0;
    for (; j + chunk <= height + 1; j += chunk)
        for (std::uint32_t mask = OnesMask(column + j); mask != 0; mask &= mask - 1)
            found[count++] = j + std::countr_zero(mask);
    for (; j <= height; ++j)
        if (column[j] == 1) found[count++] = j;
    return count;
}

// Map k's image of point (i, j) where its codes are not both indices: an undecided code made
// in extended precision, then the image marked, dropped or its fault raised.
template <class Cell>
__attribute__((noinline)) void MarkSlowly(const ScanJob& job, int k, int i, int j, std::int32_t cx, std::int32_t cy,
                                          Cell* next, std::ptrdiff_t stride) {
    if (cx == Undecided) cx = job.setup.ExactX(k, job.wx[i], job.wy[j]);
    if (cy == Undecided) cy = job.setup.ExactY(k, job.wx[i], job.wy[j]);
    if ((cx | cy) >= 0)
        next[cx * stride + cy] = 1;
    else if (cx < Outside || cy < Outside)
        RaiseFault(cx, cy);
}

// Where marking stopped: point n of the column, map k.
struct MarkAt {
    int n, k;
};

// Marks or drops the images of a column's points in order from point n, map k on, up to the
// first whose codes are undecided or a fault, and returns where that is (n = count when none).
// No call inside: the loop keeps everything in registers.
template <class Cell>
MarkAt MarkDecided(const ScanJob& job, MarkAt from, int count, Cell* next, std::ptrdiff_t stride) {
    const int maps = job.setup.count;
    const std::ptrdiff_t half = 4 * std::ptrdiff_t{job.setup.groups};
    int k = from.k;
    for (int n = from.n; n < count; ++n, k = 0) {
        const std::int32_t *xs = job.codes + 2 * half * n, *ys = xs + half;
        for (; k < maps; ++k) {
            const std::int32_t cx = xs[k], cy = ys[k];
            if ((cx | cy) >= 0)
                next[cx * stride + cy] = 1;
            else if (cx < Outside || cy < Outside) [[unlikely]]
                return {n, k};
        }
    }
    return {count, 0};
}

// The images of a column's points, in scan and map order: marked, dropped, or the fault
// raised. Undecided codes get the extended evaluation first.
template <class Cell>
void MarkColumn(const ScanJob& job, int i, int count, Cell* next, std::ptrdiff_t stride) {
    const std::ptrdiff_t half = 4 * std::ptrdiff_t{job.setup.groups};
    for (MarkAt at = MarkDecided(job, {0, 0}, count, next, stride); at.n < count;
         at = MarkDecided(job, {at.n, at.k + 1}, count, next, stride)) {
        const std::int32_t* xs = job.codes + 2 * half * at.n;
        MarkSlowly(job, at.k, i, job.found[at.n], xs[at.k], xs[half + at.k], next, stride);
    }
}

// One coordinate's code on the scalar fast path: the quick index, else the proven double evaluation.
inline std::int32_t ScalarCode(const ScanJob& job, std::ptrdiff_t column, std::ptrdiff_t row, int group, int lane) {
    const Axis& axis = lane < 4 ? job.setup.ax : job.setup.ay;
    const std::int32_t code =
        QuickCode(job.columnShares[column].q[lane] + job.rowShares[row].q[lane], job.limits[group].q[lane], axis.fastExtent);
    if (code != Undecided) return code;
    const SetStep::Lanes &col = job.columns[column], &cross = job.rows[row];
    return FastCode(col.hi[lane], col.lo[lane], cross.hi[lane], cross.lo[lane], col.mag[lane] + cross.mag[lane],
                    std::min(col.grain[lane], cross.grain[lane]), axis);
}

template <class Cell, bool Fast>
void ScanScalar(const Cell* current, Cell* next, std::ptrdiff_t stride, int width, int height, const ScanJob& job) {
    const int groups = job.setup.groups;
    for (int i = 0; i <= width; ++i) {
        const int count = FindInColumn(current + i * stride, height, job.found);
        for (int n = 0; n < count; ++n)
            for (int g = 0; g < groups; ++g) {
                const std::ptrdiff_t column = std::ptrdiff_t{i} * groups + g, row = std::ptrdiff_t{job.found[n]} * groups + g;
                const std::ptrdiff_t half = std::ptrdiff_t{4} * groups;
                std::int32_t* xs = job.codes + 2 * half * n + std::ptrdiff_t{4} * g;
                for (int lane = 0; lane < 8; ++lane)
                    xs[lane < 4 ? lane : half + lane - 4] =
                        Fast && 4 * g + lane % 4 < job.setup.count ? ScalarCode(job, column, row, g, lane) : Undecided;
            }
        MarkColumn(job, i, count, next, stride);
    }
}

// Four lanes of FastCode at once: the same operations in the same order, so the same results.
// Its steps below: the sum as hi + lo, whether hi is the stored double, and the index off the
// edges.
#define TAVREL_VECTOR __attribute__((target("avx2,fma"), always_inline)) inline

TAVREL_VECTOR __m256d AbsMask4() { return _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFFLL)); }

// The column's and the row's parts summed as hi + lo, as FastCode sums them.
TAVREL_VECTOR void Sum4(const SetStep::Lanes& col, const SetStep::Lanes& row, int first, __m256d& hi, __m256d& lo) {
    const __m256d ch = _mm256_loadu_pd(col.hi + first), cl = _mm256_loadu_pd(col.lo + first);
    const __m256d rh = _mm256_loadu_pd(row.hi + first), rl = _mm256_loadu_pd(row.lo + first);
    const __m256d s = _mm256_add_pd(ch, rh), sb = _mm256_sub_pd(s, ch);
    const __m256d se = _mm256_add_pd(_mm256_sub_pd(ch, _mm256_sub_pd(s, sb)), _mm256_sub_pd(rh, sb));
    const __m256d low = _mm256_add_pd(_mm256_add_pd(cl, rl), se);
    hi = _mm256_add_pd(s, low);
    const __m256d hb = _mm256_sub_pd(hi, s);
    lo = _mm256_add_pd(_mm256_sub_pd(s, _mm256_sub_pd(hi, hb)), _mm256_sub_pd(low, hb));
}

// All ones in the lanes where hi is proven to be the stored double: the grain rule or the bound
// against HalfGap, in the normal range.
TAVREL_VECTOR __m256d StoredProven4(const SetStep::Lanes& col, const SetStep::Lanes& row, int first, __m256d hi, __m256d lo) {
    const __m256d absMask = AbsMask4();
    const __m256d m = _mm256_add_pd(_mm256_loadu_pd(col.mag + first), _mm256_loadu_pd(row.mag + first));
    const __m256i bits = _mm256_castpd_si256(hi);
    __m256d gap = _mm256_mul_pd(_mm256_castsi256_pd(_mm256_and_si256(bits, _mm256_set1_epi64x(0x7FF0000000000000LL))),
                                _mm256_set1_pd(0x1p-53));
    const __m256i mantissaZero = _mm256_cmpeq_epi64(_mm256_and_si256(bits, _mm256_set1_epi64x(0x000FFFFFFFFFFFFFLL)),
                                                    _mm256_setzero_si256());
    gap = _mm256_blendv_pd(gap, _mm256_mul_pd(gap, _mm256_set1_pd(0.5)), _mm256_castsi256_pd(mantissaZero));
    const __m256d size = _mm256_and_pd(hi, absMask);
    const __m256d errorSum = _mm256_add_pd(_mm256_and_pd(lo, absMask), _mm256_mul_pd(m, _mm256_set1_pd(BoundScale)));
    const __m256d grain = _mm256_min_pd(_mm256_loadu_pd(col.grain + first), _mm256_loadu_pd(row.grain + first));
    const __m256d exact = _mm256_cmp_pd(_mm256_mul_pd(m, _mm256_set1_pd(ExactScale)), grain, _CMP_LT_OQ);
    return _mm256_and_pd(_mm256_or_pd(exact, _mm256_cmp_pd(errorSum, gap, _CMP_LT_OQ)),
                         _mm256_and_pd(_mm256_cmp_pd(size, _mm256_set1_pd(StoredMin), _CMP_GE_OQ),
                                       _mm256_cmp_pd(size, _mm256_set1_pd(StoredMax), _CMP_LT_OQ)));
}

// The double quotient as FastCode makes it from hi, and where it is small enough.
struct Quotient4 {
    __m256d q1, small;
};

TAVREL_VECTOR Quotient4 MakeQuotient4(__m256d hi, const Axis& axis) {
    Quotient4 q;
    const __m256d dh = _mm256_add_pd(hi, _mm256_set1_pd(-axis.fastLo));
    q.q1 = _mm256_mul_pd(_mm256_mul_pd(dh, _mm256_set1_pd(axis.fastExtent)), _mm256_set1_pd(axis.fastInverse));
    q.small = _mm256_cmp_pd(_mm256_and_pd(q.q1, AbsMask4()), _mm256_set1_pd(IndexMax), _CMP_LE_OQ);
    return q;
}

// EdgeIndex in four lanes: r, the integer nearest the double quotient, moved to the index the
// edges give, and all ones where that is proven.
TAVREL_VECTOR __m256d EdgeProven4(__m256d hi, const Quotient4& q, const Axis& axis, __m256d& r) {
    // A NaN r becomes 0: max takes its second operand then.
    const __m256d c = _mm256_min_pd(_mm256_max_pd(r, _mm256_setzero_pd()), _mm256_set1_pd(axis.fastExtent));
    const __m128i at = _mm256_cvtpd_epi32(c);
    const __m256d u = _mm256_mul_pd(hi, _mm256_set1_pd(axis.edgeSign)), one = _mm256_set1_pd(1);
    // Each lane's two edges lie side by side: four pair loads beat two gathers.
    const double* at0 = axis.edges + _mm_cvtsi128_si32(at);
    const __m128d p0 = _mm_loadu_pd(at0), p1 = _mm_loadu_pd(axis.edges + _mm_extract_epi32(at, 1));
    const __m128d p2 = _mm_loadu_pd(axis.edges + _mm_extract_epi32(at, 2)), p3 = _mm_loadu_pd(axis.edges + _mm_extract_epi32(at, 3));
    const __m256d even = _mm256_insertf128_pd(_mm256_castpd128_pd256(p0), p2, 1);
    const __m256d odd = _mm256_insertf128_pd(_mm256_castpd128_pd256(p1), p3, 1);
    const __m256d below = _mm256_cmp_pd(u, _mm256_unpacklo_pd(even, odd), _CMP_LT_OQ);
    const __m256d above = _mm256_cmp_pd(u, _mm256_unpackhi_pd(even, odd), _CMP_GE_OQ);
    r = _mm256_add_pd(_mm256_sub_pd(c, _mm256_and_pd(below, one)), _mm256_and_pd(above, one));
    return q.small;
}

// Lanes not proven get Undecided, those outside the grid Outside; all exact in a double.
TAVREL_VECTOR __m128i Codes4(__m256d r, __m256d ok, const Axis& axis) {
    const __m256d inside = _mm256_and_pd(_mm256_cmp_pd(r, _mm256_setzero_pd(), _CMP_GE_OQ),
                                         _mm256_cmp_pd(r, _mm256_set1_pd(axis.fastExtent), _CMP_LE_OQ));
    const __m256d code = _mm256_blendv_pd(_mm256_set1_pd(Outside), r, inside);
    return _mm256_cvtpd_epi32(_mm256_blendv_pd(_mm256_set1_pd(Undecided), code, ok));
}

TAVREL_VECTOR __m128i FastCodes4(const SetStep::Lanes& col, const SetStep::Lanes& row, int first, const Axis& axis) {
    __m256d hi, lo;
    Sum4(col, row, first, hi, lo);
    __m256d ok = StoredProven4(col, row, first, hi, lo);

    // The index off the edges, as EdgeIndex takes it.
    if (axis.edges == nullptr) return _mm_set1_epi32(Undecided);
    const Quotient4 q = MakeQuotient4(hi, axis);
    const __m256d magic = _mm256_set1_pd(0x1.8p52);
    __m256d r = _mm256_sub_pd(_mm256_add_pd(q.q1, magic), magic);
    return Codes4(r, _mm256_and_pd(ok, EdgeProven4(hi, q, axis, r)), axis);
}

// The codes of four coordinates: the quick index, else FastCodes4 in the lanes it leaves.
TAVREL_VECTOR __m128i VectorCodes(const ScanJob& job, std::ptrdiff_t column, std::ptrdiff_t row, int group, int first,
                                  const Axis& axis) {
    const __m256d q = _mm256_add_pd(_mm256_loadu_pd(job.columnShares[column].q + first),
                                    _mm256_loadu_pd(job.rowShares[row].q + first));
    const __m256d r = _mm256_round_pd(q, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    const __m256d ok = _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(q, r), AbsMask4()),
                                     _mm256_loadu_pd(job.limits[group].q + first), _CMP_LT_OQ);
    __m128i codes = Codes4(r, ok, axis);
    const __m128i undecided = _mm_cmpeq_epi32(codes, _mm_set1_epi32(Undecided));
    if (!_mm_testz_si128(undecided, undecided)) [[unlikely]]
        codes = _mm_blendv_epi8(codes, FastCodes4(job.columns[column], job.rows[row], first, axis), undecided);
    return codes;
}
#undef TAVREL_VECTOR

template <class Cell>
__attribute__((target("avx2,fma"))) void ScanVector(const Cell* current, Cell* next, std::ptrdiff_t stride, int width,
                                                     int height, const ScanJob& job) {
    const int groups = job.setup.groups;
    for (int i = 0; i <= width; ++i) {
        const int count = FindInColumn(current + i * stride, height, job.found);
        const std::ptrdiff_t half = std::ptrdiff_t{4} * groups;
        std::int32_t* xs = job.codes;
        for (int n = 0; n < count; ++n, xs += half)
            for (int g = 0; g < groups; ++g, xs += 4) {
                const std::ptrdiff_t column = std::ptrdiff_t{i} * groups + g, row = std::ptrdiff_t{job.found[n]} * groups + g;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(xs), VectorCodes(job, column, row, g, 0, job.setup.ax));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(xs + half), VectorCodes(job, column, row, g, 4, job.setup.ay));
            }
        MarkColumn(job, i, count, next, stride);
    }
}

// Maps with b = 0 and c = 0: x' depends on the column alone and y' on the row alone, so each
// coordinate's code is made once per column or row and a point only looks them up.
struct AxisCodes {
    const std::int32_t *columns, *rows;  // [index * K + map]
    int count;                          // K
};

template <class Cell>
void ScanAxisParallel(const Cell* current, Cell* next, std::ptrdiff_t stride, int width, int height,
                      const AxisCodes& table, std::int32_t* found) {
    const int maps = table.count;
    for (int i = 0; i <= width; ++i) {
        const std::int32_t* cx = table.columns + static_cast<std::ptrdiff_t>(maps) * i;
        const int count = FindInColumn(current + i * stride, height, found);
        for (int n = 0; n < count; ++n) {
            const std::int32_t* cy = table.rows + static_cast<std::ptrdiff_t>(maps) * found[n];
            for (int k = 0; k < maps; ++k) {
                if ((cx[k] | cy[k]) >= 0)
                    next[cx[k] * stride + cy[k]] = 1;
                else if (cx[k] < Outside || cy[k] < Outside)
                    RaiseFault(cx[k], cy[k]);
            }
        }
    }
}

// The tables' helpers are inlined into both builds of the tables below.
#define TAVREL_TABLES __attribute__((always_inline)) inline

// 2^p as a double, for p from -1074 to 1023.
TAVREL_TABLES double PowerOfTwo(int p) {
    return std::bit_cast<double>(p >= -1022 ? static_cast<std::uint64_t>(p + 1023) << 52
                                            : std::uint64_t{1} << (p + 1074));
}

// The weight of the lowest bit of x; infinite for 0, so that it constrains nothing.
TAVREL_TABLES double Grain(double x) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & 0x7FFFFFFFFFFFFFFFULL;
    if (bits == 0) return std::numeric_limits<double>::infinity();
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t digits = (bits & 0x000FFFFFFFFFFFFFULL) | (biased != 0 ? 0x0010000000000000ULL : 0);
    return PowerOfTwo((biased != 0 ? biased : 1) - 1075 + std::countr_zero(digits));
}

// hi + lo = w * factor rounded to 64 bits as the extended product is, and the grain of that.
// Far from the normal range the product is left unrounded, with grain 0: the bound covers it.
TAVREL_TABLES void RoundedProduct(double w, double factor, double& hi, double& lo, double& grain) {
    hi = w * factor;
    lo = std::fma(w, factor, -hi);
    const double size = std::fabs(hi);
    if (!(size >= 0x1p-900 && size < 0x1p1000)) {
        grain = 0;
        return;
    }
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(size);
    const int exponent = static_cast<int>(bits >> 52) - 1023;  // 2^exponent <= |hi|
    double quantum = PowerOfTwo(exponent - 63);
    // Just below a power of two the product has one binade less.
    if ((bits & 0x000FFFFFFFFFFFFFULL) == 0 && lo != 0 && (lo < 0) != (hi < 0)) quantum *= 0.5;
    const double magic = 0x1.8p52 * quantum;
    lo = (lo + magic) - magic;  // to a multiple of quantum, ties to even: the 64th bit
    grain = lo != 0 ? Grain(lo) : Grain(hi);
}

// Lane `lane` of a column: hi + lo = w * factor, rounded as the step rounds it, plus t; exact but
// for the rounding of lo (2^-104 of the magnitude), and exact outright when a grain holds. Of a
// row (no translation): the rounded product alone.
template <bool Columns>
TAVREL_TABLES void Lane(double w, double factor, double t, SetStep::Lanes& lanes, int lane) {
    double ph, pl, grain;
    RoundedProduct(w, factor, ph, pl, grain);
    if constexpr (Columns) {
        const double hi = ph + t, b = hi - ph;
        lanes.hi[lane] = hi;
        lanes.lo[lane] = ((ph - (hi - b)) + (t - b)) + pl;
        lanes.mag[lane] = std::fabs(ph) + std::fabs(t);
        lanes.grain[lane] = std::min(grain, Grain(t));
    } else {
        lanes.hi[lane] = ph;
        lanes.lo[lane] = pl;
        lanes.mag[lane] = std::fabs(ph);
        lanes.grain[lane] = grain;
    }
}

// The tables of one axis's grid coordinates: wx of every column with its lanes (a x + e in x,
// c x + f in y, per map), or wy of every row with its products (b y, d y). Where every map is
// axis-parallel, each map's code of every column or row too. None of this can fault: wx lies
// between x1 and x2, the products fit the extended range. Codes may hold faults, which count
// only where a point of the set meets them. The spare lanes compute 1 + 0, which proves itself
// and is never read.
struct AxisTables {
    double* w;
    SetStep::Lanes* lanes;    // [index * groups + group]
    SetStep::Shares* shares;  // [index * groups + group]
    std::int32_t* codes;      // [index * K + map], or null when some map is not axis-parallel
};

// The grid coordinate of index i of n on an axis, as the step stores it.
double GridCoordinate(const Axis& axis, int i, int n) { return static_cast<double>(axis.span * i / n + axis.lo); }

// FastCode's arguments: the column's and the row's parts, their magnitude and grain.
struct FastParts {
    double ch, cl, rh, rl, m, grain;
};

// An axis-parallel coordinate's code: quick from its share, else proven in double, else extended.
std::int32_t SingleCode(bool fast, double share, double limit, const FastParts& p, const Axis& axis, Extended image) {
    std::int32_t code = fast ? QuickCode(share, limit, axis.fastExtent) : Undecided;
    if (code == Undecided && fast) code = FastCode(p.ch, p.cl, p.rh, p.rl, p.m, p.grain, axis);
    return code != Undecided ? code : CoordinateCode(image, axis);
}

// The tables of the columns (Columns) or of the rows, extent + 1 of them. Of x' = a wx + b wy + e
// and y' = c wx + d wy + f, a column holds a wx + e and c wx + f, its share of the index made
// from them less the view's lo; a row holds b wy and d wy, its share their products alone.
// Codes are of x' for a column, of y' for a row, whose translation f lies on the columns' side:
// the same sum of two parts as a point's.
template <bool Columns>
TAVREL_TABLES void FillAxis(const StepSetup& setup, int extent, bool fast, const AxisTables& out) {
    constexpr bool columns = Columns;
    const Axis& along = columns ? setup.ax : setup.ay;
    for (int i = 0; i <= extent; ++i) {
        const double w = GridCoordinate(along, i, extent);
        out.w[i] = w;
        for (int k = 0; k < 4 * setup.groups; ++k) {
            SetStep::Lanes& lanes = out.lanes[std::ptrdiff_t{i} * setup.groups + k / 4];
            double* share = out.shares[std::ptrdiff_t{i} * setup.groups + k / 4].q;
            const int x = k % 4, y = 4 + x;
            if (k < setup.count) {
                const TAffineMap& m = setup.maps[k];
                const double fx = columns ? m.a : m.b, fy = columns ? m.c : m.d;
                Lane<Columns>(w, fx, m.e, lanes, x);
                Lane<Columns>(w, fy, m.f, lanes, y);
                if constexpr (Columns) {
                    share[x] = ((w * fx + m.e) - setup.ax.fastLo) * setup.sx;
                    share[y] = ((w * fy + m.f) - setup.ay.fastLo) * setup.sy;
                } else {
                    share[x] = (w * fx) * setup.sx;
                    share[y] = (w * fy) * setup.sy;
                }
            } else {
                const double spare = columns ? 1 : 0;
                lanes.hi[x] = lanes.hi[y] = lanes.mag[x] = lanes.mag[y] = spare;
                lanes.grain[x] = lanes.grain[y] = Grain(spare);
                lanes.lo[x] = lanes.lo[y] = share[x] = share[y] = 0;
            }
        }
        if (out.codes)
            for (int k = 0; k < setup.count; ++k) {
                const std::ptrdiff_t at = std::ptrdiff_t{i} * setup.groups + k / 4;
                const SetStep::Lanes& lanes = out.lanes[at];
                const TAffineMap& m = setup.maps[k];
                const int lane = (columns ? 0 : 4) + k % 4;
                const Axis& coded = columns ? setup.ax : setup.ay;
                // The translation outside the lane (a row's f) and its share, the same in every column.
                const double t = columns ? 0 : m.f, outside = columns ? 0 : (t - setup.ay.fastLo) * setup.sy;
                out.codes[std::ptrdiff_t{setup.count} * i + k] = SingleCode(
                        fast, outside + out.shares[at].q[lane], setup.limits[k / 4].q[lane],
                        {t, 0, lanes.hi[lane], lanes.lo[lane], std::fabs(t) + lanes.mag[lane], std::min(Grain(t), lanes.grain[lane])},
                        coded, static_cast<Extended>(w) * (columns ? m.a : m.d) + (columns ? m.e : m.f));
            }
    }
}

// Both axes' tables. With FMA in the processor, std::fma is one instruction rather than a call,
// and the tables cost less than a third as much; the results are the same.
void FillTables(const StepSetup& setup, int width, int height, bool fast, const AxisTables& columns, const AxisTables& rows) {
    FillAxis<true>(setup, width, fast, columns);
    FillAxis<false>(setup, height, fast, rows);
}

__attribute__((target("avx2,fma"))) void FillTablesFma(const StepSetup& setup, int width, int height, bool fast,
                                                       const AxisTables& columns, const AxisTables& rows) {
    FillAxis<true>(setup, width, fast, columns);
    FillAxis<false>(setup, height, fast, rows);
}
#undef TAVREL_TABLES

// Each group's limits of the quick index; |wx| and |wy| bounded by their ends' sum (a NaN end,
// of a grid one cell wide, leaves nothing usable). Spare lanes have shares of 0, always proven.
void FillLimits(const Axis& ax, const Axis& ay, std::span<const TAffineMap> maps, int groups, SetStep::Shares* limits) {
    const double wxMax = std::fabs(GridCoordinate(ax, 0, ax.extent)) + std::fabs(GridCoordinate(ax, ax.extent, ax.extent));
    const double wyMax = std::fabs(GridCoordinate(ay, 0, ay.extent)) + std::fabs(GridCoordinate(ay, ay.extent, ay.extent));
    for (int k = 0; k < 4 * groups; ++k) {
        double* limit = limits[k / 4].q;
        if (k < static_cast<int>(maps.size())) {
            const TAffineMap& m = maps[static_cast<std::size_t>(k)];
            limit[k % 4] = QuickLimit(ax, m.a, m.b, m.e, wxMax, wyMax);
            limit[4 + k % 4] = QuickLimit(ay, m.c, m.d, m.f, wxMax, wyMax);
        } else {
            limit[k % 4] = limit[4 + k % 4] = 0.25;
        }
    }
}

// The index of a stored coordinate as the step makes it, below 0 taken as -1 and past the
// extent as extent + 1. The span is not 0.
std::int64_t IndexRank(double stored, const Axis& axis) {
    const Extended num = (static_cast<Extended>(stored) - axis.lo) * static_cast<Extended>(axis.extent);
    std::int64_t r;
    if (!NearIndex(num, axis, r)) return num * axis.inverse < 0 ? -1 : axis.extent + 1;
    return std::clamp<std::int64_t>(r, -1, axis.extent + 1);
}

// The edges of EdgeIndex: each from the double nearest its exact place, stepped to the least
// double whose index reaches it (a step or two). False where none can be made.
bool MakeEdges(const Axis& axis, double sign, double* edges) {
    constexpr int MostTries = 64;
    constexpr double down = -std::numeric_limits<double>::infinity(), up = -down;
    const auto rank = [&](double u) { return IndexRank(u * sign, axis); };
    for (int m = 0; m <= axis.extent + 1; ++m) {
        double u = static_cast<double>(axis.span * (m - 0.5L) / axis.extent + axis.lo) * sign;
        int tries = 0;
        if (!std::isfinite(u)) return false;
        if (rank(u) >= m) {
            for (double below = std::nextafter(u, down); rank(below) >= m; below = std::nextafter(below, down)) {
                if (++tries > MostTries) return false;
                u = below;
            }
        } else {
            do {
                if (++tries > MostTries) return false;
                u = std::nextafter(u, up);
            } while (rank(u) < m);
        }
        if (m > 0 && u < edges[m - 1]) return false;  // the order the lookup relies on
        edges[m] = u;
    }
    return true;
}

// The axis's edges, made for the fast paths where they are missing or out of date.
void AttachEdges(Axis& axis, double lo, double hi, SetStep::Edges& edges) {
    const bool usable = axis.extent >= 1 && axis.span != 0 && std::isfinite(axis.span) && std::isfinite(axis.inverse);
    if (!usable) return;
    if (std::bit_cast<std::uint64_t>(lo) != std::bit_cast<std::uint64_t>(edges.lo) ||
        std::bit_cast<std::uint64_t>(hi) != std::bit_cast<std::uint64_t>(edges.hi) || axis.extent != edges.extent) {
        edges.lo = lo;
        edges.hi = hi;
        edges.extent = axis.extent;
        edges.made = MakeEdges(axis, axis.span > 0 ? 1 : -1, edges.at.data());
    }
    if (edges.made) {
        axis.edges = edges.at.data();
        axis.edgeSign = axis.span > 0 ? 1 : -1;
    }
}

// The bits of an extended value: the 64-bit mantissa and the sign with the exponent.
struct ExtendedBits {
    std::uint64_t mantissa;
    std::uint16_t exponent;
};

ExtendedBits BitsOf(Extended value) {
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &value, sizeof bytes);
    ExtendedBits bits{};
    std::memcpy(&bits.mantissa, bytes, sizeof bits.mantissa);
    std::memcpy(&bits.exponent, bytes + sizeof bits.mantissa, sizeof bits.exponent);
    return bits;
}

bool HasBits(Extended value, std::uint64_t mantissa, std::uint16_t exponent) {
    const ExtendedBits bits = BitsOf(value);
    return bits.mantissa == mantissa && bits.exponent == exponent;
}

}  // namespace

bool ExtendedResultsRight(long double sum, long double product, long double quotient) {
    return HasBits(sum, 0x8000000000000001ULL, 0x3FFF) && HasBits(product, 0xFFFFFFFFFFFFFFFFULL, 0x3FFE) &&
           HasBits(quotient, 0xAAAAAAAAAAAAAAABULL, 0x3FFD);
}

bool ExtendedArithmeticWorks() {
    static const bool works = [] {
        // volatile: made by the processor at run time, not folded by the compiler.
        volatile Extended one = 1, tiny = 0x1p-63L, half = 0x1p-32L, three = 3;
        return ExtendedResultsRight(one + tiny, (one + half) * (one - half), one / three);
    }();
    return works;
}

void RequireExtendedArithmetic(bool works) {
    if (!works) throw std::runtime_error(ExtendedArithmeticMissing);
}

void SetStepPath(StepPath path) { ChosenPath = path; }

StepPath ActiveStepPath() {
    return ChosenPath == StepPath::Vector && !HasVectorUnit() ? StepPath::Scalar : ChosenPath;
}

SetStep::SetStep(int maxWidth, int maxHeight)
    : maxWidth_(maxWidth),
      maxHeight_(maxHeight),
      wx_(static_cast<std::size_t>(maxWidth) + 1),
      wy_(static_cast<std::size_t>(maxHeight) + 1),
      found_(static_cast<std::size_t>(maxHeight) + 1) {
    columnEdges_.at.resize(static_cast<std::size_t>(maxWidth) + 2);
    rowEdges_.at.resize(static_cast<std::size_t>(maxHeight) + 2);
    Reserve(1);
}

void SetStep::Reserve(int groups) {
    if (groups <= groups_) return;
    groups_ = groups;
    const auto columns = static_cast<std::size_t>(maxWidth_) + 1, rows = static_cast<std::size_t>(maxHeight_) + 1;
    const auto g = static_cast<std::size_t>(groups);
    columns_.resize(columns * g);
    rows_.resize(rows * g);
    columnShares_.resize(columns * g);
    rowShares_.resize(rows * g);
    limits_.resize(g);
    columnCodes_.resize(4 * g * columns);
    rowCodes_.resize(4 * g * rows);
    codes_.resize(8 * g * rows);
}

std::size_t SetStep::Bytes() const {
    return (wx_.size() + wy_.size()) * sizeof(double) + (columns_.size() + rows_.size()) * sizeof(Lanes) +
           (columnShares_.size() + rowShares_.size() + limits_.size()) * sizeof(Shares) +
           (columnCodes_.size() + rowCodes_.size() + found_.size() + codes_.size()) * sizeof(std::int32_t) +
           (columnEdges_.at.size() + rowEdges_.at.size()) * sizeof(double);
}

void SetStep::Run(const std::int32_t* current, std::int32_t* next, std::ptrdiff_t columnStride, int width, int height,
                  std::span<const TAffineMap> maps, const TViewWindow& view) {
    Scan(current, next, columnStride, width, height, maps, view);
}

void SetStep::Run(const std::uint8_t* current, std::uint8_t* next, std::ptrdiff_t columnStride, int width, int height,
                  std::span<const TAffineMap> maps, const TViewWindow& view) {
    Scan(current, next, columnStride, width, height, maps, view);
}


template <class Cell>
void SetStep::Scan(const Cell* current, Cell* next, std::ptrdiff_t columnStride, int width, int height,
                   std::span<const TAffineMap> maps, const TViewWindow& view) {
    if (width < 0 || height < 0 || width > maxWidth_ || height > maxHeight_ || columnStride <= height)
        throw std::invalid_argument("grid larger than the step's tables");
    if (maps.empty() || maps.size() > static_cast<std::size_t>(MaxMapCount))
        throw std::invalid_argument("map count out of range");
    RequireExtendedArithmetic(ExtendedArithmeticWorks());
    const int count = static_cast<int>(maps.size()), groups = (count + 3) / 4;
    Reserve(groups);
    const StepPath path = ActiveStepPath();
    Axis ax = MakeAxis(view.x1, view.x2, width), ay = MakeAxis(view.y1, view.y2, height);
    const bool fast = path != StepPath::Exact;
    if (fast) {
        AttachEdges(ax, view.x1, view.x2, columnEdges_);
        AttachEdges(ay, view.y1, view.y2, rowEdges_);
    }
    FillLimits(ax, ay, maps, groups, limits_.data());
    const StepSetup setup{ax, ay, QuickScaleOf(ax), QuickScaleOf(ay), limits_.data(), maps.data(), count, groups};
    bool axisParallel = true;
    for (const TAffineMap& m : maps) axisParallel = axisParallel && m.b == 0 && m.c == 0;

    const AxisTables columns{wx_.data(), columns_.data(), columnShares_.data(), axisParallel ? columnCodes_.data() : nullptr};
    const AxisTables rows{wy_.data(), rows_.data(), rowShares_.data(), axisParallel ? rowCodes_.data() : nullptr};
    (HasVectorUnit() ? FillTablesFma : FillTables)(setup, width, height, fast, columns, rows);

    const ScanJob job{setup,          wx_.data(),     wy_.data(),   columnShares_.data(), rowShares_.data(), limits_.data(),
                      columns_.data(), rows_.data(), found_.data(), codes_.data()};
    if (axisParallel)
        ScanAxisParallel(current, next, columnStride, width, height, {columnCodes_.data(), rowCodes_.data(), count},
                         found_.data());
    else if (path == StepPath::Exact)
        ScanScalar<Cell, false>(current, next, columnStride, width, height, job);
    else if (path == StepPath::Vector)
        ScanVector(current, next, columnStride, width, height, job);
    else
        ScanScalar<Cell, true>(current, next, columnStride, width, height, job);
}
