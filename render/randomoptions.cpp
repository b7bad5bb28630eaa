/*
 * Splits a command line in two: the words that steer the random algorithm are checked and stored
 * in a RandomOptions, the others are handed back in their order for ParseOptions.
 * TakeRandomOptions walks the arguments and gives each name and value to Apply, which also raises
 * the flags tuned, looked and toneTouched. CheckRandomOptions reads those flags once both halves
 * are parsed, because it refuses combinations that neither half can see alone. A refused value
 * leaves as a UsageError with Italian text.
 */
#include "randomoptions.h"

#include "errortext.h"
#include "numbertext.h"
#include "texts.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <iterator>

namespace {

// The order counts: Apply takes the first six names as the algorithm's own options, which raise
// tuned, and the later ones as the look, which raise looked. A name added in the wrong place gets
// the wrong message when --random is missing. --size is absent because IsOurs claims it only under
// a condition.
const char* const Named[] = {"--random",     "--color-by", "--background", "--weights", "--seed",  "--threads",
                             "--tone",       "--gamma",    "--brightness", "--vibrancy", "--palette", "--supersample",
                             "--width",      "--height",   "--bits"};
// Options without a value.
const char* const Switches[] = {"--transparent", "--list-palettes"};

// Without --random, --size stays among the words for ParseOptions, where the grid has its own
// limits.
bool IsOurs(const std::string& name, bool random) {
    return std::find(std::begin(Named), std::end(Named), name) != std::end(Named) || (random && name == "--size");
}

// Succeeds only when the number fills the whole text: "12x" stops at the x and fails, and so do "
// 12" and "+12", which from_chars does not accept. A number too large for the type fails through
// the error code. An unsigned type refuses "-1". After a failure the value may already have been
// overwritten, as with "12x", so callers must not go on to use it.
template <class Number>
bool WholeNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// The full stop is passed explicitly, so the locale plays no part. The test for finite numbers
// matters to the range checks in Apply: a NaN compares false with both limits and would pass them.
bool Decimal(const std::string& text, double& value) {
    try {
        value = ParseNumber(text, '.');
    } catch (const std::runtime_error&) {
        return false;
    }
    return std::isfinite(value);
}

// The last four characters decide, in either case: "a.PNG" is a PNG, "a.jpg" and "a" count as BMP.
// The cast to unsigned char is needed because tolower is undefined for negative values, which
// bytes of accented names can have.
bool IsBmpOutput(const std::string& path) {
    if (path.size() < 4) return true;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end != ".png";
}

// Being noreturn, it lets the branches of Apply carry on after the check without an else.
[[noreturn]] void Expected(const std::string& option, const std::string& what, const std::string& text) {
    throw UsageError(option + ": atteso " + what + ", trovato " + Quoted(text));
}

// One branch an option, each short: split, it would only scatter the table of options.
void Apply(RandomOptions& random, const std::string& name, const std::string& value) {  // NOLINT(readability-function-cognitive-complexity)
    if (name == "--random") {
        random.points = PointsFrom(name, value);
        return;
    }
    // The search covers the first six names and gives back its own end when the name is not among
    // them. For "--seed" old is true; for "--gamma", the eighth, it is false.
    const bool old = std::find(std::begin(Named), std::begin(Named) + 6, name) != std::begin(Named) + 6;
    random.tuned = random.tuned || (old && name != "--random");
    // --size raises neither flag: it gets here only when --random is on the line, so there is
    // nothing to complain about later.
    random.looked = random.looked || (!old && name != "--size");
    random.toneTouched = random.toneTouched || name == "--gamma" || name == "--brightness" || name == "--vibrancy";
    if (name == "--color-by") {
        if (value != "none" && value != "map" && value != "density" && value != "palette")
            Expected(name, "none, map, density o palette", value);
        // The last arm needs no test of its own, since the check above has left palette as the one
        // remaining word.
        random.colorBy = value == "none"      ? ColorMode::None
                         : value == "map"     ? ColorMode::ByMap
                         : value == "density" ? ColorMode::Density
                                              : ColorMode::Palette;
    } else if (name == "--background") {
        if (value != "white" && value != "black") Expected(name, "white o black", value);
        random.blackBackground = value == "black";
    } else if (name == "--weights") {
        if (value != "area" && value != "equal" && value != "file") Expected(name, "area, equal o file", value);
        random.weights = value == "area" ? WeightRule::Area : value == "equal" ? WeightRule::Equal : WeightRule::File;
    } else if (name == "--seed") {
        if (!WholeNumber(value, random.seed)) Expected(name, "un numero intero da 0 a 18446744073709551615", value);
    } else if (name == "--threads") {
        // A written 0 is refused; the field's starting 0 keeps its meaning of one thread a core.
        if (!WholeNumber(value, random.threads) || random.threads < 1 || random.threads > MaxChaosThreads)
            Expected(name, "un numero intero da 1 a " + std::to_string(MaxChaosThreads), value);
    } else if (name == "--tone") {
        if (value != "on" && value != "off") Expected(name, "on o off", value);
        random.tone.on = value == "on";
        // Tells RandomInput that the user has chosen, so that "--tone off" holds even with a
        // palette or a --gamma.
        random.toneGiven = true;
    } else if (name == "--gamma") {
        // The number lands in the tone before its range is tested. A refused one goes no further,
        // because the exception abandons the whole RandomOptions being filled.
        if (!Decimal(value, random.tone.gamma) || random.tone.gamma < MinGamma || random.tone.gamma > MaxGamma)
            Expected(name, "un numero da " + ShortestText(MinGamma, '.') + " a " + ShortestText(MaxGamma, '.'), value);
    } else if (name == "--brightness") {
        if (!Decimal(value, random.tone.brightness) || random.tone.brightness < 0 || random.tone.brightness > MaxBrightness)
            Expected(name, "un numero da 0 a " + ShortestText(MaxBrightness, '.'), value);
    } else if (name == "--vibrancy") {
        if (!Decimal(value, random.tone.vibrancy) || random.tone.vibrancy < 0 || random.tone.vibrancy > 1)
            Expected(name, "un numero da 0 a 1", value);
    } else if (name == "--palette") {
        // RandomInput dereferences the result of FindPalette without a test and relies on unknown
        // names being stopped here.
        if (!FindPalette(value)) Expected(name, "il nome di una tavolozza (--list-palettes le elenca)", value);
        random.palette = value;
        random.paletteGiven = true;
    } else if (name == "--supersample") {
        if (!WholeNumber(value, random.supersample) || random.supersample < 1 || random.supersample > MaxSupersample)
            Expected(name, "un numero intero da 1 a " + std::to_string(MaxSupersample), value);
    } else if (name == "--width" || name == "--height") {
        int& side = name == "--width" ? random.width : random.height;
        // Pixels are one more than the extent, hence the + 1 in the upper limit. The least is 2
        // because WidenedView divides by the side minus one.
        if (!WholeNumber(value, side) || side < 2 || side > MaxChaosExtent + 1)
            Expected(name, "un numero intero da 2 a " + std::to_string(MaxChaosExtent + 1), value);
    } else if (name == "--bits") {
        if (value != "8" && value != "16") Expected(name, "8 o 16", value);
        random.bits = value == "8" ? 8 : 16;
    } else {
        // Reached by --size. A name added to Named without a branch of its own would also end here
        // and be read as a size.
        if (!WholeNumber(value, random.size) || random.size < MinSize || random.size > MaxChaosExtent)
            Expected(name, "un numero intero da " + std::to_string(MinSize) + " a " + std::to_string(MaxChaosExtent), value);
    }
}

}  // namespace

// One suffix at most is taken off, and its case counts: "200M" becomes 200 with scale 1000000, so
// 200000000. A lone "k" leaves no digits and is refused.
std::uint64_t PointsFrom(const std::string& option, const std::string& text) {
    std::string digits = text;
    std::uint64_t scale = 1;
    if (!digits.empty()) {
        const char last = digits.back();
        scale = last == 'k' ? 1'000 : last == 'M' ? 1'000'000 : last == 'G' ? 1'000'000'000 : 1;
        if (scale > 1) digits.pop_back();
    }
    std::uint64_t count = 0;
    // Dividing the limit rather than multiplying the count keeps the test itself from overflowing:
    // with the 1000G of the message, "1001G" is compared as 1001 against 1000. Zero is refused
    // because points == 0 stands for --random not given.
    if (!WholeNumber(digits, count) || count == 0 || count > MaxChaosPoints / scale)
        Expected(option, "un numero di punti da 1 a 1000G (anche con k, M o G: 200M)", text);
    return count * scale;
}

SplitCommandLine TakeRandomOptions(const std::vector<std::string>& args) {
    // Up to "--": after it every word is a file name.
    const auto end = static_cast<std::size_t>(std::find(args.begin(), args.end(), "--") - args.begin());
    // A pass of its own, since --size may come before --random and its owner must be known by
    // then.
    const bool random = std::any_of(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(end), [](const std::string& arg) {
        return arg == "--random" || arg.rfind("--random=", 0) == 0;
    });
    SplitCommandLine split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        // Without an equals sign, find gives npos and substr returns the whole word.
        const std::string name = arg.substr(0, equals);
        // The whole word is compared, so "--transparent=x" is no switch and goes to the rest.
        if (i < end && std::find(std::begin(Switches), std::end(Switches), arg) != std::end(Switches)) {
            if (arg == "--list-palettes") {
                // Raises no flag, so the list can be asked for without --random.
                split.random.listPalettes = true;
            } else {
                split.random.transparent = true;
                split.random.looked = true;
            }
            continue;
        }
        // The "--" itself and the words after it are passed on too, so ParseOptions still sees
        // where the file names begin.
        if (i >= end || !IsOurs(name, random)) {
            split.rest.push_back(arg);
            continue;
        }
        // The value must stand before "--": in "--seed -- a.bmp" the seed has none.
        if (equals == std::string::npos && i + 1 >= end) throw UsageError("l'opzione " + name + " vuole un valore");
        // Stepping over the value keeps it from being read as an option on the next round. When an
        // option is repeated, the later value overwrites the earlier one.
        Apply(split.random, name, equals == std::string::npos ? args[++i] : arg.substr(equals + 1));
    }
    return split;
}

void CheckRandomOptions(const RandomOptions& random, const RenderOptions& options) {
    // No --random on the line: options that would have no effect on the grid are refused rather
    // than ignored.
    if (random.points == 0) {
        if (random.tuned)
            throw UsageError("--color-by, --background, --weights, --seed e --threads valgono solo con --random");
        if (random.looked)
            throw UsageError("--tone, --gamma, --brightness, --vibrancy, --palette, --supersample, --width, --height, "
                             "--transparent e --bits valgono solo con --random");
        return;
    }
    if (options.stepsGiven || options.drawOver || options.gridOverlay || options.untilStable || !options.everyStepPrefix.empty())
        throw UsageError("--random non si combina con --steps, --draw-over, --grid, --until-stable o --every-step");
    if (random.transparent && IsBmpOutput(options.output))
        throw UsageError("--transparent vuole un file PNG: il BMP non ha trasparenza");
    if (random.bits == 16 && IsBmpOutput(options.output)) throw UsageError("--bits 16 vuole un file PNG");
    // The p weights are read from the entry that --ifs opens, so without a file there would be
    // none to use.
    if (random.weights == WeightRule::File && options.ifsFile.empty())
        throw UsageError("--weights file vuole --ifs: i pesi vengono dal file");
}

// The figures in brackets, such as seed 1, supersample 1 and bits 8, repeat the starting values in
// RandomOptions and must change with them. The %1 is filled in by RandomUsageText.
const char* const RandomUsagePattern = TAVREL_TEXT("tavrel-render", "\n"
           "Algoritmo casuale (al posto dei passi; niente didascalia, niente griglia):\n"
           "  --random PUNTI        disegna a caso PUNTI punti nel disegno (anche 200k, 200M, 2G)\n"
           "  --color-by MODO       none: tutti nel colore di --color; map: il colore della\n"
           "                        trasformazione che li ha posti; density: la densità\n"
           "  --background SFONDO   white (bianco, il solito) o black\n"
           "  --weights REGOLA      area: in proporzione a |det| (almeno 0.01, il solito);\n"
           "                        equal: uguali; file: i pesi p del file --ifs\n"
           "  --seed S              il seme dei numeri casuali (1)\n"
           "  --threads T           i thread di calcolo (uno per core)\n"
           "  --size L              come sopra, con L fino a %1\n"
           "  --color-by palette    i punti prendono i colori di una tavolozza: ogni\n"
           "                        trasformazione ne ha un punto e ogni mossa li avvicina a lui\n"
           "  --palette NOME        la tavolozza (viridis; --list-palettes le elenca)\n"
           "  --tone on|off         il tono dalla densità (acceso con palette o con una delle\n"
           "                        tre opzioni che seguono)\n"
           "  --gamma G             la gamma del tono (2.5)\n"
           "  --brightness B        la luminosità (1)\n"
           "  --vibrancy V          da 0 a 1: quanto i colori restano saturi schiarendo (1)\n"
           "  --supersample S       S x S sottopixel per pixel, da 1 a 4: bordi morbidi (1)\n"
           "  --width W --height H  un disegno di W x H pixel: la vista si allarga alla sua\n"
           "                        forma, i pixel restano quadrati\n"
           "  --transparent         PNG con lo sfondo trasparente\n"
           "  --bits 16             PNG a 16 bit per canale (8)\n"
           "  --list-palettes       elenca le tavolozze\n"
           "\n"
           "Un FILE che finisce in .png è salvato in PNG, con le trasformazioni e la vista in un\n"
           "testo \"tavrel-ifs\" che --ifs sa rileggere; ogni altro nome in BMP.\n");

// Takes the pattern by value to edit it in place. The first %1 is replaced; a pattern without one
// comes back as it was.
std::string RandomUsageText(std::string pattern) {
    const std::size_t place = pattern.find("%1");
    if (place != std::string::npos) pattern.replace(place, 2, std::to_string(MaxChaosExtent));
    return pattern;
}
