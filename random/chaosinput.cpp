/*
 * Guards the renderer's input and works out where its chains begin. CheckChaosInput returns
 * quietly or throws at the first bad value, with a message in Italian. The render job runs it
 * while initialising its first field, so the fields built after it, ChaosStart's point among them,
 * can count on at least one map and finite coefficients. Neither function keeps any state.
 */
#include "chaosinput.h"

#include "mapweights.h"
#include "numbertext.h"

#include <cmath>
#include <string>

// Solves the two equations by Cramer's rule. With a = d = 0.5, b = c = 0, e = 1, f = 0, det is
// 0.25 and the point is (2, 0).
WorldPoint ChaosStart(const TAffineMap& m) {
    // (1 - a) x - b y = e, -c x + (1 - d) y = f
    const double det = (1 - m.a) * (1 - m.d) - m.b * m.c;
    if (det == 0 || !std::isfinite(det)) return {0, 0};
    const WorldPoint p{(m.e * (1 - m.d) + m.b * m.f) / det, ((1 - m.a) * m.f + m.c * m.e) / det};
    // A tiny det can still overflow the quotients, so the result is tested as well.
    return std::isfinite(p.x) && std::isfinite(p.y) ? p : WorldPoint{0, 0};
}

// The map count comes first because the weights and tints are measured against it.
void CheckChaosInput(const ChaosInput& input) {
    const std::size_t k = input.maps.size();
    if (k < 1 || k > MaxChaosMaps)
        throw ChaosInputError("servono da 1 a " + std::to_string(MaxChaosMaps) + " trasformazioni, ce ne sono " +
                              std::to_string(k));
    for (const TAffineMap& m : input.maps)
        for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f})
            if (!std::isfinite(v)) throw ChaosInputError("un coefficiente non è un numero finito");
    if (input.weights.size() != k) throw ChaosInputError("serve un peso per ogni trasformazione");
    for (const double w : input.weights)
        if (!(w >= 0) || !std::isfinite(w)) throw ChaosInputError("i pesi devono essere numeri finiti non negativi");
    if (!(LargestWeight(input.weights) > 0)) throw ChaosInputError("i pesi sono tutti nulli");
    const TViewWindow& v = input.view;
    // Only equal bounds are refused: x1 may be greater than x2, which gives a negative side.
    if (!std::isfinite(v.x1) || !std::isfinite(v.x2) || !std::isfinite(v.y1) || !std::isfinite(v.y2) || v.x1 == v.x2 ||
        v.y1 == v.y2)
        throw ChaosInputError("la vista deve avere x1 diverso da x2 e y1 diverso da y2");
    // Bounds apart, yet a side too long for a number or too short for a pixel to be told apart.
    auto checkSide = [&](double side, const std::string& name) {
        // Finite bounds can lie too far apart: -1e308 and 1e308 differ by infinity.
        if (!std::isfinite(side)) throw ChaosInputError(name + " supera il numero pi\u00F9 grande");
        // The scale must be finite too: 500 / 1e-306 overflows.
        if (!std::isfinite(static_cast<double>(input.extent) / side))
            throw ChaosInputError(name + " \u00E8 troppo piccola per disegnarla");
    };
    checkSide(v.x2 - v.x1, "la larghezza della vista (x2 - x1)");
    checkSide(v.y2 - v.y1, "l'altezza della vista (y2 - y1)");
    if (input.rows < -1 || input.rows > MaxChaosExtent || input.rows == 0)
        throw ChaosInputError("l'altezza del disegno va da 2 a " + std::to_string(MaxChaosExtent + 1) + " pixel");
    if (input.supersample < 1 || input.supersample > MaxSupersample)
        throw ChaosInputError("i sottopixel per lato vanno da 1 a " + std::to_string(MaxSupersample));
    const ToneSettings& t = input.tone;
    // NaN fails every comparison, so the negated range refuses it, where "below or above" would
    // let it pass. The checks down to the tints rely on the same form.
    if (!(t.gamma >= MinGamma && t.gamma <= MaxGamma))
        throw ChaosInputError("la gamma va da " + ShortestText(MinGamma, '.') + " a " + ShortestText(MaxGamma, '.'));
    if (!(t.brightness >= 0 && t.brightness <= MaxBrightness))
        throw ChaosInputError("la luminosit\u00E0 va da 0 a " + ShortestText(MaxBrightness, '.'));
    if (!(t.vibrancy >= 0 && t.vibrancy <= 1)) throw ChaosInputError("la vivacit\u00E0 va da 0 a 1");
    if (!(t.threshold >= 0 && t.threshold <= 1)) throw ChaosInputError("la soglia della gamma va da 0 a 1");
    if (!input.tints.empty() && input.tints.size() != k) throw ChaosInputError("serve un colore per ogni trasformazione");
    for (const MapTint& m : input.tints)
        if (!(m.position >= 0 && m.position <= 1 && m.speed >= 0 && m.speed <= 1))
            throw ChaosInputError("la posizione e la velocit\u00E0 del colore vanno da 0 a 1");
    // The extent is the last pixel's index, so 1 to 16383 reads as 2 to 16384 pixels in the
    // message.
    if (input.extent < 1 || input.extent > MaxChaosExtent)
        throw ChaosInputError("il lato del disegno va da 2 a " + std::to_string(MaxChaosExtent + 1) + " pixel");
    if (input.points < 1 || input.points > MaxChaosPoints) throw ChaosInputError("i punti vanno da 1 a 1000G");
    if (input.threads < 1 || input.threads > MaxChaosThreads)
        throw ChaosInputError("i thread vanno da 1 a " + std::to_string(MaxChaosThreads));
}
