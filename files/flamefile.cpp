/*
 * Turns flame XML into maps, weights, a view and colours, and writes such settings back as a flame
 * element. Reading parses the whole text, then gives each flame its own reader; a flame that
 * cannot be shown as affine maps stays in the list with its refusal, while broken XML throws for
 * the whole file. Writing mirrors y with the same sign changes as reading, so the two must change
 * together. Saving edits the file as text, using the offsets the parser gives for each element, so
 * that everything outside the entry keeps its bytes.
 */
#include "flamefile.h"

#include "errortext.h"
#include "numbertext.h"
#include "savefile.h"
#include "xmltext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <span>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

// The variations the flame renderers know; any of them but "linear" bends the plane.
constexpr std::string_view Variations[] = {
    "linear", "sinusoidal", "spherical", "swirl", "horseshoe", "polar", "handkerchief", "heart", "disc", "spiral",
    "hyperbolic", "diamond", "ex", "julia", "bent", "waves", "fisheye", "popcorn", "exponential", "power", "cosine",
    "rings", "fan", "blob", "pdj", "fan2", "rings2", "eyefish", "bubble", "cylinder", "perspective", "noise",
    "julian", "juliascope", "blur", "gaussian_blur", "radial_blur", "pie", "ngon", "curl", "rectangles", "arch",
    "tangent", "square", "rays", "blade", "secant2", "twintrian", "cross", "disc2", "super_shape", "flower", "conic",
    "parabola", "bent2", "bipolar", "boarders", "butterfly", "cell", "cpow", "curve", "edisc", "elliptic", "escher",
    "foci", "lazysusan", "loonie", "pre_blur", "modulus", "oscilloscope", "polar2", "popcorn2", "scry",
    "separation", "split", "splits", "stripes", "wedge", "wedge_julia", "wedge_sph", "whorl", "waves2", "exp", "log",
    "sin", "cos", "tan", "sec", "csc", "cot", "sinh", "cosh", "tanh", "sech", "csch", "coth", "auger", "flux",
    "mobius"};

// A transform's attributes that do not change the figure, or that are read apart.
constexpr std::string_view TransformAttributes[] = {"weight", "color", "color_speed", "symmetry", "animate",
                                                    "opacity", "var_color", "name", "plotmode", "chaos",
                                                    "coefs", "post", "motion_frequency", "motion_function"};

// The camera's attributes that place the flame in space.
constexpr std::string_view SpaceAttributes[] = {"cam_pitch", "cam_yaw", "cam_perspective", "cam_zpos", "cam_dof"};

bool Listed(std::span<const std::string_view> list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A variation's own parameter ("julian_power"): read only with its variation.
bool IsVariationParameter(std::string_view name) {
    return std::any_of(std::begin(Variations), std::end(Variations), [&](std::string_view v) {
        return name.size() > v.size() + 1 && name.starts_with(v) && name[v.size()] == '_';
    });
}

// x' = a x + b y + e, y' = c x + d y + f, in Tavrel's coordinates.
struct Affine {
    // The defaults make the identity map.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// First `after`, then `first`'s result through `after`: after(first(p)).
Affine Compose(const Affine& after, const Affine& first) {
    // With `after` x' = 2x + 1 and `first` x' = x + 3, e becomes 2 * 3 + 1 = 7: the point 0 goes
    // to 3, then to 7.
    return {after.a * first.a + after.b * first.c, after.a * first.b + after.b * first.d,
            after.c * first.a + after.d * first.c, after.c * first.b + after.d * first.d,
            after.a * first.e + after.b * first.f + after.e, after.c * first.e + after.d * first.f + after.f};
}

// Gives nothing for a zero or non-finite determinant, nor for one so small that its reciprocal
// overflows. The shift is undone after the linear part: for x' = 2x + 6, y' = 2y the determinant
// is 4, a is 2 / 4 = 0.5 and e is -(0.5 * 6) = -3.
std::optional<Affine> Inverse(const Affine& m) {
    const double det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det) || !std::isfinite(1 / det)) return std::nullopt;
    Affine inv{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
    inv.e = -(inv.a * m.e + inv.b * m.f);
    inv.f = -(inv.c * m.e + inv.d * m.f);
    return inv;
}

// The flame's six numbers "A B C D E F", mirrored in y.
Affine Mirrored(const std::vector<double>& v) { return {v[0], -v[2], -v[1], v[3], v[4], -v[5]}; }

// A refusal: the reason and the line it points to.
struct Refused {
    // Continues the sentence that FlameEntryTitle starts, so it opens with a verb and has no
    // subject.
    std::string reason;
    int line;
};

// Splits on white space; blank text gives an empty list. The callers catch std::runtime_error for
// a word that is no number.
std::vector<double> Numbers(const std::string& text) {
    std::istringstream in(text);
    std::vector<double> values;
    for (std::string word; in >> word;) values.push_back(ParseNumber(word, '.'));
    return values;
}

// Fills one entry from one flame element; both are held by reference and must outlive the reader.
// Read throws Refused as soon as something cannot be kept, leaving the entry half filled, so the
// caller must discard what it holds.
class FlameReader {
public:
    FlameReader(const XmlElement& flame, FlameEntry& entry) : flame_(flame), entry_(entry) {}

    // Camera runs first because the turn below needs its angle and view. The final transform and
    // the turn wait until the children are read, since they change every map and may not come last
    // in the file.
    void Read() {
        Camera();
        std::optional<Affine> final;
        int transforms = 0;
        // Document order sets the order of the maps. Children with other names are passed over.
        for (const XmlElement& child : flame_.children) {
            if (child.name == "xform") {
                // Counts transforms of weight 0 too, so the number in a message matches the file.
                // It starts from 1 because 0 stands for the final transform.
                ++transforms;
                Transform(child, transforms);
            } else if (child.name == "finalxform") {
                final = Transform(child, 0);
            } else if (child.name == "color" || child.name == "palette" || child.name == "colors") {
                Palette(child);
            } else if (child.name == "symmetry") {
                Refuse("usa la simmetria \u00ABsymmetry\u00BB", child.line);
            } else if (child.name == "motion") {
                Refuse("usa il moto \u00ABmotion\u00BB", child.line);
            }
        }
        MapList& maps = entry_.settings.maps;
        // Transforms of weight 0 add no map, so a flame can have xform elements and still end up
        // here.
        if (maps.empty()) Refuse("non ha trasformazioni di peso positivo", flame_.line);
        if (maps.size() > static_cast<std::size_t>(MaxMapCount))
            Refuse("ha " + GroupedCount(maps.size()) + " trasformazioni: al massimo " + std::to_string(MaxMapCount),
                   flame_.line);
        // The final transform draws each point of the figure moved: the figure of F T F^-1.
        if (final) {
            const std::optional<Affine> inverse = Inverse(*final);
            if (!inverse) Refuse("ha una trasformazione finale non invertibile", finalLine_);
            // The inverse acts first, then the map, then the final transform. With F x' = 2x and T
            // x' = x/2 + 1, the result is x' = x/2 + 2: T's fixed point 2 has moved to 4, which is
            // F(2).
            for (TAffineMap& m : maps) m = Held(Compose(*final, Compose(Of(m), *inverse)));
        }
        // The camera's turn, as the maps turned about its centre.
        if (rotate_ != 0) {
            // The file gives degrees. At 90 the matrix takes (1, 0) to (0, -1).
            const double angle = rotate_ * std::numbers::pi / 180;
            const double cos = std::cos(angle), sin = std::sin(angle);
            const double cx = (entry_.settings.view.x1 + entry_.settings.view.x2) / 2;
            const double cy = (entry_.settings.view.y1 + entry_.settings.view.y2) / 2;
            Affine turn{cos, sin, -sin, cos, 0, 0};
            // The shift is chosen so that the centre maps to itself. At 90 degrees about (2, 1), e
            // = 2 - 1 = 1 and f = 1 + 2 = 3, and (2, 1) goes to (1 + 1, -2 + 3) = (2, 1).
            turn.e = cx - (turn.a * cx + turn.b * cy);
            turn.f = cy - (turn.c * cx + turn.d * cy);
            // Dereferenced without a test: the determinant is cos² + sin², about 1, and Camera has
            // refused an angle that is not finite.
            const Affine back = *Inverse(turn);
            for (TAffineMap& m : maps) m = Held(Compose(turn, Compose(Of(m), back)));
        }
        // Checked last because the products above can overflow even when the numbers read were
        // finite.
        for (const TAffineMap& m : maps)
            for (const double v : {m.a, m.b, m.c, m.d, m.e, m.f})
                if (!std::isfinite(v)) Refuse("ha trasformazioni con numeri fuori intervallo", flame_.line);
    }

private:
    // Refused is not a std::exception, so the handlers for std::runtime_error in this class do not
    // swallow it; ReadFlameEntries catches it.
    [[noreturn]] static void Refuse(const std::string& why, int line) { throw Refused{why, line}; }

    static TAffineMap Held(const Affine& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }
    static Affine Of(const TAffineMap& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }

    // The numbers of an attribute: `count` of them (at least `count` when `atLeast`).
    static std::vector<double> Values(const XmlElement& element, const std::string& key, std::size_t count,
                               bool atLeast = false) {
        // The attribute must exist: the pointer is used without a test, so callers look for it
        // first.
        const std::string* text = element.Attribute(key);
        std::vector<double> values;
        try {
            values = Numbers(*text);
        } catch (const std::runtime_error&) {
            Refuse("ha l'attributo \u00AB" + Excerpt(key) + "\u00BB non numerico: " + Quoted(*text), element.line);
        }
        // With `atLeast`, surplus numbers stay in the result and the callers take the leading
        // ones, as with the fourth number of "rgba".
        if (atLeast ? values.size() < count : values.size() != count)
            Refuse("ha l'attributo \u00AB" + Excerpt(key) + "\u00BB con " + std::to_string(values.size()) +
                       " numeri invece di " + std::to_string(count),
                   element.line);
        return values;
    }
    // `otherwise` serves only a missing attribute; one that is present but malformed, or holds two
    // numbers, is refused.
    static double Value(const XmlElement& element, const std::string& key, double otherwise) {
        return element.Attribute(key) ? Values(element, key, 1)[0] : otherwise;
    }

    // Sets the picture's size, the view and the angle that Read uses later.
    void Camera() {
        // A space attribute written as 0 leaves the flame flat and is accepted.
        for (const std::string_view key : SpaceAttributes)
            if (flame_.Attribute(key) && Value(flame_, std::string(key), 0) != 0)
                Refuse("\u00E8 tridimensionale (\u00AB" + std::string(key) + "\u00BB)", flame_.line);
        for (const char* needed : {"size", "scale"})
            if (!flame_.Attribute(needed)) Refuse(std::string("non ha l'attributo \u00AB") + needed + "\u00BB", flame_.line);
        const std::vector<double> size = Values(flame_, "size", 2);
        // The comparison is negated so that NaN fails it too. A side of 1 would make the half
        // extent (1 - 1) / (2 * perUnit) = 0 and the view empty.
        for (const double extent : size)
            if (!(extent >= 2 && extent <= 100000) || extent != std::floor(extent))
                Refuse("ha una misura \u00ABsize\u00BB che non \u00E8 di due interi da 2 a 100000", flame_.line);
        const std::vector<double> center = flame_.Attribute("center") ? Values(flame_, "center", 2) : std::vector<double>{0, 0};
        // Pixels per unit: each step of zoom doubles the scale, so scale 100 with zoom 1 gives
        // 200.
        const double perUnit = Value(flame_, "scale", 0) * std::pow(2.0, Value(flame_, "zoom", 0));
        if (!(perUnit > 0) || !std::isfinite(perUnit))
            Refuse("ha una scala \u00ABscale\u00BB o uno zoom \u00ABzoom\u00BB che non danno una misura positiva", flame_.line);
        rotate_ = Value(flame_, "rotate", 0);
        if (!std::isfinite(rotate_)) Refuse("ha una rotazione \u00ABrotate\u00BB fuori intervallo", flame_.line);
        entry_.width = static_cast<int>(size[0]);
        entry_.height = static_cast<int>(size[1]);
        // Pixel centres: the first column's and the last's, the last row's and the first's, y mirrored.
        const double halfWidth = (size[0] - 1) / (2 * perUnit), halfHeight = (size[1] - 1) / (2 * perUnit);
        // Size 101 at 10 pixels per unit has 100 gaps between pixel centres, so the half extent is
        // 100 / 20 = 5. About the centre (1, 2) the view is x from -4 to 6 and, with y mirrored,
        // from -7 to 3.
        entry_.settings.view = {center[0] - halfWidth, center[0] + halfWidth, -center[1] - halfHeight,
                                -center[1] + halfHeight};
        const TViewWindow& v = entry_.settings.view;
        // Finite input can still fail here: when the half extent is tiny beside the centre, adding
        // it rounds away and both bounds come out equal.
        if (!std::isfinite(v.x1) || !std::isfinite(v.x2) || !std::isfinite(v.y1) || !std::isfinite(v.y2) ||
            !(v.x1 < v.x2) || !(v.y1 < v.y2))
            Refuse("ha una vista fuori intervallo", flame_.line);
    }

    // A transform's map, or for `place` 0 the final one; a transform of weight 0 is never drawn.
    std::optional<Affine> Transform(const XmlElement& x, int place) {
        const std::string what = place == 0 ? std::string("la trasformazione finale") : "la trasformazione " + std::to_string(place);
        // Stays 0 when there is no "linear" attribute; the coefficients are multiplied by it
        // below, so such a map sends the plane to one point.
        double linear = 0;
        for (const auto& [key, value] : x.attributes) {
            if (Listed(TransformAttributes, key) || IsVariationParameter(key)) continue;
            double amount = 0;
            try {
                amount = ParseNumber(value, '.');
            } catch (const std::runtime_error&) {
                // A known variation with an unreadable amount cannot be ignored, as it might bend
                // the figure.
                if (Listed(Variations, key)) Refuse("ha la variazione \u00AB" + Excerpt(key) + "\u00BB non numerica", x.line);
                continue;  // some other program's word
            }
            if (key == "linear") {
                linear = amount;
            } else if (amount != 0) {
                // Any other number is taken for a variation: a program's own ones too.
                Refuse("usa la variazione \u00AB" + Excerpt(key) + "\u00BB: si aprono solo trasformazioni affini", x.line);
            }
        }
        if (const std::string* chaos = x.Attribute("chaos")) {
            std::vector<double> weights;
            try {
                weights = Numbers(*chaos);
            } catch (const std::runtime_error&) {
            }
            // A list of ones leaves the choice of the next transform unchanged and passes. An
            // unreadable list leaves `weights` empty through the handler above, and so is refused
            // like a blank one.
            if (weights.empty() || std::any_of(weights.begin(), weights.end(), [](double w) { return w != 1; }))
                Refuse("usa i pesi \u00ABchaos\u00BB tra le trasformazioni", x.line);
        }
        if (x.Attribute("opacity") && Value(x, "opacity", 1) != 1) Refuse("usa l'opacit\u00E0 \u00ABopacity\u00BB", x.line);
        if (!x.Attribute("coefs")) Refuse("ha " + what + " senza coefficienti \u00ABcoefs\u00BB", x.line);
        Affine map = Mirrored(Values(x, "coefs", 6));
        // The linear variation's weight scales its result.
        for (double* v : {&map.a, &map.b, &map.c, &map.d, &map.e, &map.f}) *v *= linear;
        // Applied after the linear weight, so the post transform's own shift is not scaled by it.
        if (x.Attribute("post")) map = Compose(Mirrored(Values(x, "post", 6)), map);
        // The final transform returns before the weight is asked for and is not added to the maps;
        // its line is kept for a refusal in Read.
        if (place == 0) {
            finalLine_ = x.line;
            return map;
        }
        if (!x.Attribute("weight")) Refuse("ha " + what + " senza peso \u00ABweight\u00BB", x.line);
        const double weight = Value(x, "weight", 0);
        // The negated test catches NaN as well as negative weights.
        if (!(weight >= 0) || !std::isfinite(weight)) Refuse("ha " + what + " con un peso negativo", x.line);
        // Must come before the pushes below, which keep maps, weights, colours and speeds the same
        // length, with index k meaning the same transform in each.
        if (weight == 0) return std::nullopt;
        entry_.settings.maps.push_back(Held(map));
        entry_.settings.weights.push_back(weight);
        entry_.colors.color.push_back(x.Attribute("color") ? Values(x, "color", 1, true)[0] : 0);
        double speed = 0.5;
        // Symmetry is turned into a speed: 1 gives 0, 0 gives 0.5 and -1 gives 1. A "color_speed"
        // attribute wins over it on the next line.
        if (x.Attribute("symmetry")) speed = (1 - Value(x, "symmetry", 0)) / 2;
        entry_.colors.speed.push_back(Value(x, "color_speed", speed));
        return std::nullopt;
    }

    // The palette is made at its first use, so a flame without colour elements keeps none and can
    // be told from one with a black palette.
    FlamePalette& Colors() {
        if (!entry_.colors.palette) entry_.colors.palette.emplace();
        return *entry_.colors.palette;
    }

    // Rounds first, then limits: 254.6 gives 255, 300 gives 255 and -3 gives 0.
    static std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

    // Hex digits with blanks between, two a channel.
    static std::vector<std::uint8_t> HexBytes(const XmlElement& element, const std::string& text) {
        std::vector<std::uint8_t> bytes;
        // The first digit of a pair waiting for its second, or -1 when none waits. It survives
        // blanks, so a pair may be split across lines; a last digit left alone is dropped.
        int high = -1;
        for (const char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) Refuse("ha una tavolozza con caratteri che non sono cifre esadecimali", element.line);
            if (high < 0) {
                high = v;
            } else {
                // "AF" gives 10 * 16 + 15 = 175.
                bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
                high = -1;
            }
        }
        return bytes;
    }

    void Palette(const XmlElement& element) {
        if (element.name == "color") {
            // A missing index becomes -1 and fails the range test below.
            const double index = Value(element, "index", -1);
            if (!(index >= 0 && index <= 255) || index != std::floor(index))
                Refuse("ha un colore con l'indice \u00ABindex\u00BB fuori da 0..255", element.line);
            const char* key = element.Attribute("rgb") ? "rgb" : "rgba";
            if (!element.Attribute(key)) Refuse("ha un colore senza \u00ABrgb\u00BB", element.line);
            const std::vector<double> rgb = Values(element, key, 3, true);
            Colors()[static_cast<std::size_t>(index)] = {Channel(rgb[0]), Channel(rgb[1]), Channel(rgb[2])};
            return;
        }
        // <palette count format>hex</palette>, or the older <colors count data> of 00RRGGBB.
        const bool older = element.name == "colors";
        const std::string* format = element.Attribute("format");
        // Bytes for each colour: four in the older form and in RGBA, else three.
        const std::size_t step = older ? 4 : format && *format == "RGBA" ? 4 : 3;
        if (!older && format && *format != "RGB" && *format != "RGBA")
            Refuse("ha una tavolozza nel formato " + Quoted(*format), element.line);
        const std::string* data = older ? element.Attribute("data") : &element.text;
        if (!data) return;
        const std::vector<std::uint8_t> bytes = HexBytes(element, *data);
        FlamePalette& palette = Colors();
        // The data decides how many colours are set, not the "count" attribute: a short palette
        // leaves the later entries as they were, and surplus bytes are ignored. In the older form
        // colour 2 starts at 2 * 4 + 1 = 9, past its leading 00, and needs 12 bytes to be present.
        for (std::size_t k = 0; k < palette.size() && (k + 1) * step <= bytes.size(); ++k) {
            const std::size_t at = k * step + (older ? 1 : 0);
            palette[k] = {bytes[at], bytes[at + 1], bytes[at + 2]};
        }
    }

    const XmlElement& flame_;
    FlameEntry& entry_;
    // In degrees, from Camera.
    double rotate_ = 0;
    // Set by Transform, so that Read can point to the final transform once its inverse fails.
    int finalLine_ = 0;
};

// The <flame> elements: the root itself, or its children.
std::vector<const XmlElement*> FlameElements(const XmlElement& root) {
    // The pointers lead into `root`, which must outlive them. Flames nested deeper than its direct
    // children are not found.
    std::vector<const XmlElement*> flames;
    if (root.name == "flame") {
        flames.push_back(&root);
        return flames;
    }
    for (const XmlElement& child : root.children)
        if (child.name == "flame") flames.push_back(&child);
    return flames;
}

// Parser errors leave as IfsError with the file's label in front, the same type as this file's
// other complaints about a file.
XmlElement ParsedFlames(std::string_view text, const std::string& label) {
    try {
        return ParseXml(text);
    } catch (const XmlError& error) {
        throw IfsError(label + ", " + error.what());
    }
}

// Uses the same '.' that the reader passes to ParseNumber.
std::string Printed(double v) { return ShortestText(v, '.'); }

}  // namespace

// Looks only at the first character after a byte order mark and blanks, so any XML passes and
// blank text does not; whether it parses is found out later.
bool IsFlameText(std::string_view text) {
    std::size_t i = ByteOrderMark(text);
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    return i < text.size() && text[i] == '<';
}

std::string FlameEntryTitle(const FlameEntry& entry) {
    return entry.name.empty() ? "la voce n. " + std::to_string(entry.place) : "la voce " + Quoted(entry.name);
}

// Entries come in file order with places from 1. The list returned is never empty, which
// PickFlameEntry relies on.
std::vector<FlameEntry> ReadFlameEntries(std::string_view text, const std::string& label) {
    const XmlElement root = ParsedFlames(text, label);
    std::vector<FlameEntry> entries;
    for (const XmlElement* flame : FlameElements(root)) {
        FlameEntry entry;
        if (const std::string* name = flame->Attribute("name")) entry.name = *name;
        entry.place = static_cast<int>(entries.size()) + 1;
        entry.line = flame->line;
        try {
            FlameReader(*flame, entry).Read();
        } catch (const Refused& refused) {
            // A fresh entry drops the maps and colours read before the refusal, keeping just the
            // name, the place, the line and the reason.
            FlameEntry kept{entry.name, entry.place, entry.line, FlameEntryTitle(entry) + " " + refused.reason,
                            refused.line, {}, 0, 0, {}};
            entry = std::move(kept);
        }
        entries.push_back(std::move(entry));
    }
    if (entries.empty())
        throw IfsError(label + ", riga " + std::to_string(root.line) + ": nessun elemento \u00AB<flame>\u00BB");
    return entries;
}

const FlameEntry& PickFlameEntry(const std::vector<FlameEntry>& entries, const std::string& label,
                                 const std::string& name) {
    // With no name, the first entry that opens is picked. With a name, the first match is picked
    // even if it was refused, so that its reason is reported below; a later entry of the same name
    // is not reached.
    const FlameEntry* picked = nullptr;
    for (const FlameEntry& entry : entries)
        if (name.empty() ? entry.refusal.empty() : entry.name == name) {
            picked = &entry;
            break;
        }
    if (!picked && name.empty()) picked = &entries.front();  // none opens: the first says why
    if (!picked) {
        std::string list;
        // No more names are added once the list reaches 200 bytes, so the message stays short
        // however many entries there are.
        for (const FlameEntry& entry : entries)
            if (!entry.name.empty() && list.size() < 200) list += (list.empty() ? "" : ", ") + Excerpt(entry.name);
        throw IfsError(label + ": nessuna voce " + Quoted(name) + (list.empty() ? "" : " (voci: " + list + ")"));
    }
    if (!picked->refusal.empty())
        throw IfsError(label + ", riga " + std::to_string(picked->refusalLine) + ": " + picked->refusal);
    return *picked;
}

std::string CheckedFlameName(const std::string& name) {
    if (name.empty()) throw std::runtime_error("Nome della voce non valido: il nome \u00E8 vuoto");
    // The cast matters where char is signed: the bytes of accented letters would be negative there
    // and count as below 0x20.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            throw std::runtime_error("Nome della voce non valido: non pu\u00F2 contenere caratteri di controllo");
    return name;
}

// Tints are used when there is one for each map. Otherwise a known palette gets tints spread over
// the maps: 3 maps with 2 tints take SpreadTints(3). With neither, the lists stay empty and
// FlameEntryText fills in its defaults.
FlameColors FlameColorsOf(const ColourLook& look, std::size_t maps) {
    FlameColors colors;
    const Palette* palette = FindPalette(look.palette);
    if (palette) colors.palette = palette->colours;
    if (!palette && look.tints.size() != maps) return colors;
    for (const MapTint& tint : look.tints.size() == maps ? look.tints : SpreadTints(maps)) {
        colors.color.push_back(tint.position);
        colors.speed.push_back(tint.speed);
    }
    return colors;
}

std::string FlameEntryText(const std::string& name, const MapsAndView& settings, int extent,
                           const FlameColors& colors, std::array<std::uint8_t, 3> point) {
    const TViewWindow& v = settings.view;
    // The picture's pixel centres on the view's bounds; a view wider one way shows it whole.
    const double span = std::max(std::fabs(v.x2 - v.x1), std::fabs(v.y2 - v.y1));
    // One pixel more than the extent: 501 pixel centres have 500 gaps between them.
    const std::string size = std::to_string(extent + 1);
    std::string text = "<flame name=\"" + XmlEscaped(name) + "\" size=\"" + size + " " + size + "\" center=\"" +
                       Printed((v.x1 + v.x2) / 2) + " " + Printed(-(v.y1 + v.y2) / 2) + "\" scale=\"" +
                       Printed(extent / span) +
                       "\" rotate=\"0\" quality=\"50\" oversample=\"1\" background=\"0 0 0\" brightness=\"4\" "
                       "gamma=\"4\">\n";
    const std::vector<double> weights = WeightsOf(settings);
    const std::size_t count = settings.maps.size();
    for (std::size_t k = 0; k < count; ++k) {
        const TAffineMap& m = settings.maps[k];
        // Without a colour of its own, a map takes its place along the palette: 0, 0.5 and 1 for
        // three maps. A lone map gets 0, which avoids dividing by count - 1 = 0.
        const double color = k < colors.color.size() ? colors.color[k] : count > 1 ? static_cast<double>(k) / static_cast<double>(count - 1) : 0;
        const double speed = k < colors.speed.size() ? colors.speed[k] : 0.5;
        // The order a, -c, -b, d, e, -f is the one Mirrored undoes: its second number, negated,
        // becomes c again and its third b.
        text += "   <xform weight=\"" + Printed(weights[k]) + "\" color=\"" + Printed(color) + "\" color_speed=\"" +
                Printed(speed) + "\" linear=\"1\" coefs=\"" + Printed(m.a) + " " + Printed(-m.c) + " " +
                Printed(-m.b) + " " + Printed(m.d) + " " + Printed(m.e) + " " + Printed(-m.f) + "\"/>\n";
    }
    FlamePalette palette;
    // Without a palette, every entry holds the one point colour, so the maps' colour positions
    // make no difference.
    palette.fill(point);
    if (colors.palette) palette = *colors.palette;
    text += "   <palette count=\"256\" format=\"RGB\">\n";
    for (std::size_t k = 0; k < palette.size(); ++k) {
        if (k % 8 == 0) text += "      ";
        // Six digits and the closing zero take 7 of the 8 bytes.
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", palette[k][0], palette[k][1], palette[k][2]);
        text += hex;
        if (k % 8 == 7) text += "\n";
    }
    return text + "   </palette>\n</flame>\n";
}

// Returns the file's whole new text without writing anything, so it also serves as a dry run with
// an empty entry. An entry of the same name is replaced where it stands; otherwise the new one
// goes last.
std::string WithFlameEntry(std::string_view file, const std::string& label, const std::string& name,
                           const std::string& entry, bool* replaced) {
    if (replaced) *replaced = false;
    // True for an empty file too, so a new library starts here.
    if (std::all_of(file.begin(), file.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
        return "<flames>\n" + entry + "</flames>\n";
    if (!IsFlameText(file)) throw IfsError(label + ": non \u00E8 un file di flame (XML): la voce si salva solo in un file di flame");
    const XmlElement root = ParsedFlames(file, label);
    std::string body = entry;
    // The newline after the old element lies outside its range and stays in the file, so the
    // entry's own would add a blank line at each replacement.
    if (!body.empty() && body.back() == '\n') body.pop_back();
    // Only the first flame with this name is replaced.
    for (const XmlElement* flame : FlameElements(root))
        if (const std::string* own = flame->Attribute("name"); own && *own == name) {
            if (replaced) *replaced = true;
            return std::string(file.substr(0, flame->begin)) + body + std::string(file.substr(flame->end));
        }
    const std::string before(file.substr(0, root.begin)), after(file.substr(root.end));
    const std::string_view element = file.substr(root.begin, root.end - root.begin);
    // XML allows a single root, so a lone flame is wrapped together with the new one; what stood
    // before it, such as the XML declaration, stays in front.
    if (root.name == "flame") return before + "<flames>\n" + std::string(element) + "\n" + entry + "</flames>" + after;
    if (element.ends_with("/>")) {
        // A root closed in its own tag has to be opened: "<flames />" loses "/>" and the blank,
        // then becomes "<flames>", the entry and "</flames>".
        std::string open(element.substr(0, element.size() - 2));
        while (!open.empty() && (open.back() == ' ' || open.back() == '\t' || open.back() == '\n' || open.back() == '\r')) open.pop_back();
        return before + open + ">\n" + entry + "</" + root.name + ">" + after;
    }
    // The last "</" within the root's range is its own closing tag, so the entry lands after the
    // existing children.
    const std::size_t closing = root.begin + element.rfind("</");
    return std::string(file.substr(0, closing)) + entry + std::string(file.substr(closing));
}

FlameEntrySave::FlameEntrySave(std::string path, const std::string& name)
    : path_(std::move(path)), name_(CheckedFlameName(name)) {
    // This copy serves the check below and Replaces; Write edits the text that SaveLibraryEntry
    // hands to it instead.
    old_ = ReadIfsLibrary(path_);
    // A file that is no flame file is refused now, before any question.
    WithFlameEntry(old_, path_, name_, "");
}

// A dry run on the text read by the constructor, so the answer does not follow later changes to
// the file.
bool FlameEntrySave::Replaces() const {
    bool replaced = false;
    WithFlameEntry(old_, path_, name_, "", &replaced);
    return replaced;
}

// Hands SaveLibraryEntry two functions: one builds the new text from the old, the other tells
// whether a text holds this entry. `entry` must carry name_ as its name, or the second one cannot
// succeed.
void FlameEntrySave::Write(const std::string& entry) const {
    SaveLibraryEntry(
        path_, name_, [&](std::string_view old, bool* replaced) { return WithFlameEntry(old, path_, name_, entry, replaced); },
        [&](std::string_view text) {
            if (!IsFlameText(text)) return false;
            const XmlElement root = ParsedFlames(text, path_);
            // An element's range ends at its closing tag, so the entry's last newline is dropped
            // before the byte for byte comparison.
            std::string body = entry;
            if (!body.empty() && body.back() == '\n') body.pop_back();
            return std::ranges::any_of(FlameElements(root), [&](const XmlElement* flame) {
                const std::string* own = flame->Attribute("name");
                return own && *own == name_ && text.substr(flame->begin, flame->end - flame->begin) == body;
            });
        },
        SaveFile);
}
