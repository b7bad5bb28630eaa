// Finds the images that step_reference_test uses as witnesses of the index edges (found when the
// step still bounded a double index and then a refined one; the names stayed): views and
// image coordinates x on a grid of EXTENT cells where a fast index, accepted by a bound four
// times too tight (or with no slack), would name another cell than the step's
// round((x - x1) * EXTENT / (x2 - x1)) in extended precision. Prints the first as the view and
// the image's x, exactly (hexadecimal) and in decimal. Run by hand as
// `step_witness_search cheap|refined EXTENT`; the test keeps what it printed.
//
// `step_witness_search quick DIVISOR` looks for the quick index's witness instead: on 500 cells,
// the image of grid point (250, 250) under x' = a x + b y + e (y' = y), beside an index half, whose
// sum of shares lies within the bound divided by DIVISOR of an integer other than the step's index.
// It prints the first, and the largest error of the sum it met, in units of 2^-53 M. The error
// stays below 4 units: no image exists for a divisor of 2 (8 units left), one does for 8.
//
//   cheap:   the index in double, ((x - x1) * EXTENT) * (1 / span), off by more than 2^-52 of
//            itself (the cheap bound allows for 2^-50) and across a half from the step's.
//   refined: the exact quotient more than 2^-52 from a half, so that a double fraction shows it
//            below 1/2, and the step's extended quotient across that half. Nothing on 500 cells:
//            the step's own rounding, 3 units in the 64th bit of an index below 500 at most,
//            stays under that; on 8000 cells one is found at once.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

using Extended = long double;
__extension__ typedef __float128 Wide;  // exact for the products compared below

int Extent = 500;

struct View {
    double x1, x2;
};

// The step's index: the extended quotient, rounded to nearest even.
Extended StepIndex(double x, View v) {
    const Extended num = (static_cast<Extended>(x) - v.x1) * Extent;
    return std::nearbyint(num / (static_cast<Extended>(v.x2) - v.x1));
}

bool CheapWitness(double x, View v, Extended step) {
    const double inverse = static_cast<double>(1 / (static_cast<Extended>(v.x2) - v.x1));
    const double q = ((x - v.x1) * Extent) * inverse, r = std::nearbyint(q);
    const bool weakAccepts = std::fabs(q - r) + (std::fabs(q) * 0x1p-52 + 0x1p-72) < 0.5;
    return weakAccepts && r != step && r >= 0 && r <= Extent;
}

bool RefinedWitness(double x, View v, Extended step) {
    // The exact quotient to 113 bits: (x - x1) * extent and the span are exact in it.
    const Wide quotient = (static_cast<Wide>(x) - v.x1) * Extent / (static_cast<Wide>(v.x2) - v.x1);
    const Extended nearest = std::nearbyint(static_cast<Extended>(quotient));
    const Wide distance = quotient - static_cast<Wide>(nearest);
    // Farther than a unit of the double's last place from the half, so that the refined
    // fraction, rounded to a double, shows it below 1/2; nearer than the step's own rounding.
    const bool zeroSlackAccepts = distance < 0.5 - 0x1p-52 && distance > -0.5 + 0x1p-52;
    return zeroSlackAccepts && nearest != step && step >= 0 && step <= Extent && nearest >= 0 && nearest <= Extent;
}

void Print(const char* kind, View v, double x, Extended step) {
    std::printf("%s on %d cells: view x %a %a (%.17g %.17g), image x %a (%.17g), step's index %d\n", kind, Extent, v.x1,
                v.x2, v.x1, v.x2, x, x, static_cast<int>(step));
}

}  // namespace

// The quick index's search (see above): the step's shares and bound, with the bound's scale
// divided.
int QuickSearch(double divisor) {
    constexpr int extent = 500, at = 250;
    std::mt19937_64 random(49);
    std::uniform_real_distribution<double> unit(0, 1);
    double largest = 0;
    for (long trial = 0; trial < 5000000; ++trial) {
        const double x1 = (unit(random) - 0.5) * std::ldexp(1.0, static_cast<int>(random() % 6) - 2);
        const double x2 = x1 + std::ldexp(1 + unit(random), static_cast<int>(random() % 4) - 1);
        const Extended span = static_cast<Extended>(x2) - x1;
        const double s = static_cast<double>(extent / span);
        const double wx = static_cast<double>(span * at / extent + x1), wy = 1;  // y on 0..2
        const double wxMax = std::fabs(x1) + std::fabs(static_cast<double>(span * extent / extent + x1)), wyMax = 2;
        const double a = (0.6 + 0.4 * unit(random)) * (random() % 2 ? 1 : -1);
        const double b = std::ldexp(1 + unit(random), -static_cast<int>(random() % 6)) * (random() % 2 ? 1 : -1);
        const int k = 1 + static_cast<int>(random() % (extent - 2));
        double e = static_cast<double>(x1 + (k + 0.5L) / (extent / span) - static_cast<Extended>(wx) * a - static_cast<Extended>(wy) * b);
        const double m = (wxMax * std::fabs(a) + wyMax * std::fabs(b) + std::fabs(e) + std::fabs(x1)) * std::fabs(s);
        for (int n = 0; n < 3; ++n) e = std::nextafter(e, -INFINITY);
        for (int n = 0; n < 7; ++n, e = std::nextafter(e, INFINITY)) {
            const double q = ((wx * a + e) - x1) * s + (wy * b) * s, r = std::nearbyint(q);
            const double stored = static_cast<double>((static_cast<Extended>(wx) * a + static_cast<Extended>(wy) * b) + e);
            const Extended quotient = ((static_cast<Extended>(stored) - x1) * extent) / span;
            largest = std::max(largest, std::fabs(static_cast<double>(q - quotient)) / (0x1p-53 * m));
            const double limit = 0.5 - (0x1p-49 / divisor * m + 0x1p-1070 * (std::fabs(s) + 1) + 0x1p-50);
            const Extended step = std::nearbyint(quotient);
            if (std::fabs(q - r) < limit && r != step && step >= 0 && step <= extent && r >= 0 && r <= extent) {
                std::printf("quick / %g on %d cells: view x %a %a, map a %a b %a e %a (y' = y), image of (%d, %d): "
                            "step's index %d, the weak bound's %d; largest error so far %.2f units\n",
                            divisor, extent, x1, x2, a, b, e, at, at, static_cast<int>(step), static_cast<int>(r), largest);
                return 0;
            }
        }
    }
    std::printf("none found; largest error %.2f units of 2^-53 M\n", largest);
    return 1;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "quick") == 0) return QuickSearch(std::atof(argv[2]));
    if (argc != 3 || (std::strcmp(argv[1], "cheap") != 0 && std::strcmp(argv[1], "refined") != 0)) {
        std::fprintf(stderr, "usage: step_witness_search cheap|refined EXTENT, or quick DIVISOR\n");
        return 2;
    }
    const bool cheap = std::strcmp(argv[1], "cheap") == 0;
    Extent = std::atoi(argv[2]);
    std::mt19937_64 random(20);
    std::uniform_real_distribution<double> left(-4, 0), span(0.5, 8);
    for (int trial = 0; trial < 20000; ++trial) {
        View v{left(random), 0};
        v.x2 = v.x1 + span(random);
        for (int k = 0; k < Extent; ++k) {
            const Extended target = v.x1 + (k + 0.5L) * (static_cast<Extended>(v.x2) - v.x1) / Extent;
            double x = std::nextafter(std::nextafter(static_cast<double>(target), -INFINITY), -INFINITY);
            for (int n = 0; n < 5; ++n, x = std::nextafter(x, INFINITY)) {
                const Extended step = StepIndex(x, v);
                if (cheap ? CheapWitness(x, v, step) : RefinedWitness(x, v, step)) {
                    Print(argv[1], v, x, step);
                    return 0;
                }
            }
        }
    }
    std::printf("none found\n");
    return 1;
}
