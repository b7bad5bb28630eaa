// A map's coefficients as the user types them: the model holds b negated, so that
// x' = a x - b y + e in the user's terms.
#pragma once

#include "figuretypes.h"

#include <array>

// The coefficients a, b, c, d, e, f in the order the user types them.
inline constexpr std::array<double TAffineMap::*, 6> MapFields = {&TAffineMap::a, &TAffineMap::b, &TAffineMap::c,
                                                                  &TAffineMap::d, &TAffineMap::e, &TAffineMap::f};

// Stores a typed coefficient (0 = a .. 5 = f); b goes in negated.
inline void StoreTyped(TAffineMap& map, int field, double typed) {
    map.*MapFields[field] = field == 1 ? -typed : typed;
}

// The coefficient as the user types it.
inline double TypedValue(const TAffineMap& map, int field) {
    const double held = map.*MapFields[field];
    return field == 1 ? -held : held;
}
