// Any three maps (18 doubles, any bits): the fit ends quickly (libFuzzer's -timeout) and either
// refuses with one of its two messages or gives a view, finite and ordered, that holds the maps'
// fixed points, which lie on the figure.
#include "fitview.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(const char* what, const MapTriple& maps) {
    std::fprintf(stderr, "%s\n", what);
    for (const TAffineMap& m : maps) std::fprintf(stderr, "  %a %a %a %a %a %a\n", m.a, m.b, m.c, m.d, m.e, m.f);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double v[18] = {};
    std::memcpy(v, data, std::min(size, sizeof v));
    MapTriple maps{};
    for (int k = 0; k < 3; ++k) maps[k] = {v[6 * k], v[6 * k + 1], v[6 * k + 2], v[6 * k + 3], v[6 * k + 4], v[6 * k + 5]};
    TViewWindow view{};
    try {
        view = FittedView(maps);
    } catch (const std::runtime_error& error) {
        if (std::strcmp(error.what(), NotContractiveMessage) != 0 && std::strcmp(error.what(), NotFiniteMessage) != 0)
            Fail(error.what(), maps);
        return 0;
    }
    if (!std::isfinite(view.x2 - view.x1) || !std::isfinite(view.y2 - view.y1) || !(view.x1 < view.x2) ||
        !(view.y1 < view.y2))
        Fail("the view is not finite and ordered", maps);
    for (const TAffineMap& m : maps) {
        // (I - L) p = t; contractive maps have 1 - s > 0 for both singular values, so det > 0.
        const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
        const double x = ((1 - m.d) * m.e + m.b * m.f) / det, y = (m.c * m.e + (1 - m.a) * m.f) / det;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        // Rounding of the fixed point itself: a few units in its last place.
        const double slack = 1e-9 * (std::fabs(x) + std::fabs(y)) + 1e-300;
        if (x < view.x1 - slack || x > view.x2 + slack || y < view.y1 - slack || y > view.y2 + slack)
            Fail("a fixed point lies outside the view", maps);
    }
    return 0;
}
