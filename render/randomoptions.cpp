#include "randomoptions.h"

#include "errortext.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

const char* const Named[] = {"--random", "--color-by", "--background", "--weights", "--seed", "--threads"};

bool IsOurs(const std::string& name, bool random) {
    return std::find(std::begin(Named), std::end(Named), name) != std::end(Named) || (random && name == "--size");
}

template <class Number>
bool WholeNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

[[noreturn]] void Expected(const std::string& option, const std::string& what, const std::string& text) {
    throw UsageError(option + ": atteso " + what + ", trovato " + Quoted(text));
}

void Apply(RandomOptions& random, const std::string& name, const std::string& value) {
    if (name == "--random") {
        random.points = PointsFrom(name, value);
        return;
    }
    random.tuned = random.tuned || name != "--size";
    if (name == "--color-by") {
        if (value != "none" && value != "map" && value != "density") Expected(name, "none, map o density", value);
        random.colorBy = value == "none" ? ColorMode::None : value == "map" ? ColorMode::ByMap : ColorMode::Density;
    } else if (name == "--background") {
        if (value != "white" && value != "black") Expected(name, "white o black", value);
        random.blackBackground = value == "black";
    } else if (name == "--weights") {
        if (value != "area" && value != "equal" && value != "file") Expected(name, "area, equal o file", value);
        random.weights = value == "area" ? WeightRule::Area : value == "equal" ? WeightRule::Equal : WeightRule::File;
    } else if (name == "--seed") {
        if (!WholeNumber(value, random.seed)) Expected(name, "un numero intero da 0 a 18446744073709551615", value);
    } else if (name == "--threads") {
        if (!WholeNumber(value, random.threads) || random.threads < 1 || random.threads > MaxChaosThreads)
            Expected(name, "un numero intero da 1 a " + std::to_string(MaxChaosThreads), value);
    } else {
        if (!WholeNumber(value, random.size) || random.size < MinSize || random.size > MaxChaosExtent)
            Expected(name, "un numero intero da " + std::to_string(MinSize) + " a " + std::to_string(MaxChaosExtent), value);
    }
}

}  // namespace

std::uint64_t PointsFrom(const std::string& option, const std::string& text) {
    std::string digits = text;
    std::uint64_t scale = 1;
    if (!digits.empty()) {
        const char last = digits.back();
        scale = last == 'k' ? 1'000 : last == 'M' ? 1'000'000 : last == 'G' ? 1'000'000'000 : 1;
        if (scale > 1) digits.pop_back();
    }
    std::uint64_t count = 0;
    if (!WholeNumber(digits, count) || count == 0 || count > MaxChaosPoints / scale)
        Expected(option, "un numero di punti da 1 a 1000G (anche con k, M o G: 200M)", text);
    return count * scale;
}

SplitCommandLine TakeRandomOptions(const std::vector<std::string>& args) {
    // Up to "--": after it every word is a file name.
    const auto end = static_cast<std::size_t>(std::find(args.begin(), args.end(), "--") - args.begin());
    const bool random = std::any_of(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(end), [](const std::string& arg) {
        return arg == "--random" || arg.rfind("--random=", 0) == 0;
    });
    SplitCommandLine split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        if (i >= end || !IsOurs(name, random)) {
            split.rest.push_back(arg);
            continue;
        }
        if (equals == std::string::npos && i + 1 >= end) throw UsageError("l'opzione " + name + " vuole un valore");
        Apply(split.random, name, equals == std::string::npos ? args[++i] : arg.substr(equals + 1));
    }
    return split;
}

void CheckRandomOptions(const RandomOptions& random, const RenderOptions& options) {
    if (random.points == 0) {
        if (random.tuned) throw UsageError("--color-by, --background, --weights, --seed e --threads valgono solo con --random");
        return;
    }
    if (options.stepsGiven || options.drawOver || options.gridOverlay || options.untilStable || !options.everyStepPrefix.empty())
        throw UsageError("--random non si combina con --steps, --draw-over, --grid, --until-stable o --every-step");
    if (random.weights == WeightRule::File && options.ifsFile.empty())
        throw UsageError("--weights file vuole --ifs: i pesi vengono dal file");
}

std::string RandomUsageText() {
    return "\n"
           "Algoritmo casuale (al posto dei passi; niente didascalia, niente griglia):\n"
           "  --random PUNTI        disegna a caso PUNTI punti nel disegno (anche 200k, 200M, 2G)\n"
           "  --color-by MODO       none: tutti nel colore di --color; map: il colore della\n"
           "                        trasformazione che li ha posti; density: la densità\n"
           "  --background SFONDO   white (bianco, il solito) o black\n"
           "  --weights REGOLA      area: in proporzione a |det| (almeno 0.01, il solito);\n"
           "                        equal: uguali; file: i pesi p del file --ifs\n"
           "  --seed S              il seme dei numeri casuali (1)\n"
           "  --threads T           i thread di calcolo (uno per core)\n"
           "  --size L              come sopra, con L fino a " + std::to_string(MaxChaosExtent) + "\n"
           "\n"
           "Un FILE che finisce in .png è salvato in PNG, con le trasformazioni e la vista in un\n"
           "testo \"tavrel-ifs\" che --ifs sa rileggere; ogni altro nome in BMP.\n";
}
