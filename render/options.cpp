/*
 * Turns the command line's words into a RenderOptions, or throws a UsageError that main prints
 * before leaving with status 2. ParseOptions walks the arguments once: flags set a bool through
 * Flag, options with a value go through ValueOf and StoreValue, and what is left is collected as
 * positional. Rules between options wait for CheckWhole after the walk, so the order they are
 * typed in does not matter. An empty string stands for an option not given, and the Given flags
 * mark values that would otherwise look like a default.
 */
#include "options.h"

#include "errortext.h"
#include "examples.h"
#include "numbertext.h"
#include "texts.h"
#include "typedmap.h"
#include "wordnumber.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <sstream>

namespace {

// Splits on any run of whitespace, so spaces at the ends or doubled between numbers do no harm; a
// blank text gives no words.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Exactly `count` numbers with a full stop, whatever the locale.
std::vector<double> Numbers(const std::string& option, const std::string& text, std::size_t count) {
    const std::vector<std::string> words = Words(text);
    // The count comes first: "0 2 0" for --view is refused as three numbers of four before any is
    // converted. The indexing in StoreValue relies on it.
    if (words.size() != count)
        throw UsageError(option + ": attesi " + std::to_string(count) + " numeri, " +
                         Counted(words.size(), "trovato", "trovati"));
    std::vector<double> values;
    for (const std::string& word : words) {
        try {
            values.push_back(WordNumber(word));
        } catch (const std::runtime_error& error) {
            // Thrown again with the option's name in front, since the converter knows only the
            // word it was given.
            throw UsageError(option + ": " + error.what());
        }
    }
    return values;
}

// from_chars skips no spaces and takes no plus sign, and `stop != end` refuses a tail, so "8x"
// fails instead of being read as 8. A number too big for an int comes back as an error too. Zero
// is accepted.
int StepsFrom(const std::string& text) {
    int steps = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, steps);
    if (text.empty() || error != std::errc() || stop != end || steps < 0)
        throw UsageError("--steps: atteso un numero intero da 0 in su, trovato " + Quoted(text));
    return steps;
}

// Strict in the same way as StepsFrom, with both limits included. The value is the last column's
// index, so 500 means a picture 501 points wide.
int SizeFrom(const std::string& text) {
    int size = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    if (text.empty() || error != std::errc() || stop != end || size < MinSize || size > MaxSize)
        throw UsageError("--size: atteso un numero intero da " + std::to_string(MinSize) + " a " +
                         std::to_string(MaxSize) + ", trovato " + Quoted(text));
    return size;
}

// The options without a value.
bool* Flag(RenderOptions& options, const std::string& name) {
    // The pointer leads into the caller's `options`, so one lookup both recognises the name and
    // says where to write. Null means the name is no flag and may still be an option with a value.
    if (name == "--draw-over") return &options.drawOver;
    if (name == "--grid") return &options.gridOverlay;
    if (name == "--fit") return &options.fit;
    if (name == "--until-stable") return &options.untilStable;
    return nullptr;
}

// The Figura menu's tools: an example stands alone, a fitted view replaces a given one.
void CheckFigureOptions(const RenderOptions& options, bool mapsGiven) {
    if (!options.example.empty() && (mapsGiven || !options.ifsFile.empty()))
        throw UsageError("--example non si combina con --ifs, --t1, --t2 o --t3");
    if (options.fit && options.viewGiven) throw UsageError("--fit non si combina con --view");
    // Looked up here because LoadFigure passes over a name it does not find, and the start-up maps
    // would be drawn instead.
    if (!options.example.empty() && !FindExample(options.example))
        throw UsageError("--example: nessun esempio " + Quoted(options.example) + " (--list-examples li elenca)");
}

// The options that take a value.
bool TakesValue(const std::string& name) {
    // A name added here needs its own branch in StoreValue as well: without one it falls into the
    // last else and is stored as the --every-step prefix.
    static const char* const valued[] = {"--t1",    "--t2",  "--t3",   "--view",       "--steps",   "--size",
                                         "--color", "--ifs", "--name", "--every-step", "--example", "--save-ifs",
                                         "--save-flame"};
    return std::find(std::begin(valued), std::end(valued), name) != std::end(valued);
}

// The value of the option `name`: after its '=', else the next argument (`i` moves onto it).
std::string ValueOf(const std::string& name, const std::optional<std::string>& inlineValue,
                    const std::vector<std::string>& args, std::size_t& i) {
    const UsageError missing("l'opzione " + name + " vuole un valore");
    if (!inlineValue && i + 1 == args.size()) throw missing;
    // The next argument is taken whatever it looks like, which lets "--view" be followed by "-1 1
    // -1 1". It also means that in "--ifs --grid" the file is called "--grid". Moving `i` keeps
    // the caller's loop from reading the value again as an argument.
    std::string value = inlineValue ? *inlineValue : args[++i];
    // For these options an empty value would pass for the option not being given, so it counts as
    // missing. --name may be empty, which is the same as leaving it out; the number and colour
    // options refuse an empty text in their own parsing.
    if (value.empty() && (name == "--ifs" || name == "--every-step" || name == "--example" || name == "--save-ifs" ||
                            name == "--save-flame"))
        throw missing;
    return value;
}

// One option's value, stored where it belongs.
void StoreValue(RenderOptions& options, const std::string& name, const std::string& value, bool& mapsGiven) {
    if (name == "--t1" || name == "--t2" || name == "--t3") {
        const std::vector<double> v = Numbers(name, value, 6);
        TAffineMap map{};
        // Typed coefficients follow x' = a x - b y + e, while the rows of an IFS file have + b y:
        // a b of 0.5 means opposite signs in the two places.
        for (int field = 0; field < 6; ++field) StoreTyped(map, field, v[field]);
        // The digit in the name picks the slot: "--t1" gives index 0, "--t3" index 2. An option
        // repeated overwrites the earlier value.
        options.maps[name[3] - '1'] = map;
        mapsGiven = true;
    } else if (name == "--view") {
        const std::vector<double> v = Numbers(name, value, 4);
        options.view = {v[0], v[1], v[2], v[3]};
        // Makes this view win over the one loaded with a figure, and clash with --fit.
        options.viewGiven = true;
    } else if (name == "--steps") {
        options.steps = StepsFrom(value);
        // Tells a typed 8 from the default 8: without it a loaded figure is drawn until it
        // settles.
        options.stepsGiven = true;
    } else if (name == "--size") {
        options.size = SizeFrom(value);
        // Keeps a flame's own picture size from replacing this one.
        options.sizeGiven = true;
    } else if (name == "--color") {
        options.color = ParseColor(value);
    } else if (name == "--ifs") {
        options.ifsFile = value;
    } else if (name == "--name") {
        options.ifsName = value;
    } else if (name == "--example") {
        options.example = value;
    } else if (name == "--save-ifs") {
        options.saveIfs = value;
    } else if (name == "--save-flame") {
        options.saveFlame = value;
    } else {
        // Only --every-step gets here, as long as TakesValue and the branches above agree.
        options.everyStepPrefix = value;
    }
}

// What the options ask must go together; the one other argument is the picture's file.
void CheckWhole(RenderOptions& options, bool mapsGiven, const std::vector<std::string>& positional) {
    // A name alone says nothing: it needs a file to read the entry from or to save it to.
    if (!options.ifsName.empty() && options.ifsFile.empty() && options.saveIfs.empty() && options.saveFlame.empty())
        throw UsageError("--name vuole --ifs, --save-ifs o --save-flame");
    CheckFigureOptions(options, mapsGiven);
    if (mapsGiven && !options.ifsFile.empty()) throw UsageError("--ifs non si combina con --t1, --t2 o --t3");
    if (positional.empty()) throw UsageError("manca il file dell'immagine");
    if (positional.size() > 1) throw UsageError("argomento in più " + Quoted(positional[1]));
    // An empty argument counts as positional in ParseOptions, so it can get this far.
    if (positional.front().empty()) throw UsageError("il nome del file dell'immagine \u00E8 vuoto");
    options.output = positional.front();
}

}  // namespace

TColor ParseColor(const std::string& text) {
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    unsigned rgb = 0;
    const char* end = hex.data() + hex.size();
    const auto [stop, error] = std::from_chars(hex.data(), end, rgb, 16);
    // Exactly six digits, so the short form "FFF" is refused, and so is "0x" in front.
    if (hex.size() != 6 || error != std::errc() || stop != end)
        throw UsageError("--color: atteso RRGGBB in esadecimale, trovato " + Quoted(text));
    // Red and blue change places, since TColor keeps red in the low byte: FF8000 is read as
    // 0xFF8000 and returned as 0x0080FF. SaveEntry in main unpacks the bytes in that order.
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

RenderOptions ParseOptions(const std::vector<std::string>& args) {
    RenderOptions options;
    std::vector<std::string> positional;
    bool mapsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything after "--" is positional, which is how a picture's name may begin with a
            // dash.
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        // A lone "-" and an empty argument are positional too.
        if (arg.size() < 2 || arg[0] != '-') {
            positional.push_back(arg);
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            options.help = true;
            // Returns without CheckWhole, so help needs no picture file. A wrong argument before
            // this one has already thrown.
            return options;
        }
        if (arg == "--list-examples") {
            options.listExamples = true;
            return options;
        }
        // --option value, or --option=value
        const std::size_t equals = arg.find('=');
        // Cut at the first '=' only: "--ifs=a=b" gives the value "a=b". With no '=' the whole
        // argument is the name.
        const std::string name = arg.substr(0, equals);
        std::optional<std::string> inlineValue;
        if (equals != std::string::npos) inlineValue = arg.substr(equals + 1);

        if (bool* flag = Flag(options, name)) {
            // "--fit=0" is an error, not a way of turning the flag off.
            if (inlineValue) throw UsageError("l'opzione " + name + " non vuole un valore");
            *flag = true;
            continue;
        }
        // Checked before ValueOf, so a mistyped option is reported as unknown and not as lacking a
        // value.
        if (!TakesValue(name)) throw UsageError("opzione sconosciuta " + Quoted(name));
        StoreValue(options, name, ValueOf(name, inlineValue, args, i), mapsGiven);
    }
    CheckWhole(options, mapsGiven, positional);
    return options;
}

// The limits and defaults in the text (100 to 8000, 8 steps, 40 at most) are written by hand: a
// change to MinSize, MaxSize or a default has to be repeated here. main passes the whole text to
// Translated, so an edit also changes the string looked up there.
std::string UsageText() {
    return TAVREL_TEXT("tavrel-render", "Uso: tavrel-render [OPZIONI] FILE.bmp\n"
           "Disegna il frattale di trasformazioni affini, come la finestra di Tavrel dopo un\n"
           "reset e N passi, e lo salva come bitmap (501 x 501; (L + 1) x (L + 1) con --size L).\n"
           "\n"
           "  --t1, --t2, --t3 \"a b c d e f\"\n"
           "                        coefficienti delle tre trasformazioni iniziali, come\n"
           "                        nella finestra Coefficienti\n"
           "                        (x' = a x - b y + e, y' = c x + d y + f)\n"
           "  --ifs FILE            le trasformazioni (da 1 a 100, nel piano) da un file di\n"
           "                        parametri IFS (righe \"a b c d e f p\", x' = a x + b y + e),\n"
           "                        da un file di flame (.flame, .flam3) di sole trasformazioni\n"
           "                        affini, o da un PNG che ne porta uno\n"
           "  --name NOME           la voce del file IFS (la prima che si apre)\n"
           "  --view \"x1 x2 y1 y2\"  la finestra di vista (0 2 0 2)\n"
           "  --steps N             il numero di passi (8; con --example o --ifs, finché\n"
           "                        l'insieme non cambia più, al massimo 40)\n"
           "  --size L              colonne e righe da 0 a L, con L da 100 a 8000 (500, come la\n"
           "                        finestra): quadrato iniziale e linee degli assi in proporzione,\n"
           "                        disco centrale e didascalia della vista alla misura di sempre\n"
           "  --draw-over           ogni passo disegnato sopra i precedenti (Disegna)\n"
           "  --grid                con gli assi cartesiani\n"
           "  --color RRGGBB        il colore dei punti (0000FF)\n"
           "  --every-step PREFISSO salva anche ogni passo in PREFISSO-001.bmp, ...;\n"
           "                        con un numero (passo-%03d.png) ogni passo in quel file,\n"
           "                        in .mp4 o .webm un video, un passo ogni mezzo secondo\n"
           "  --example NOME        le trasformazioni e la vista di un esempio\n"
           "  --list-examples       elenca gli esempi (nome, numero di trasformazioni e nome\n"
           "                        italiano) ed esce\n"
           "  --fit                 adatta la vista alla figura e la scrive in una prima\n"
           "                        riga \"vista: x1 x2 y1 y2\"\n"
           "  --until-stable        passi finché l'insieme non cambia più, al massimo\n"
           "                        --steps (40, se manca)\n"
           "  --save-ifs FILE       salva trasformazioni e vista nella voce --name (tavrel)\n"
           "                        del file IFS: una voce con quel nome viene sostituita\n"
           "  --save-flame FILE     salva trasformazioni, pesi, vista e colori come flame\n"
           "                        --name (tavrel) del file di flame, allo stesso modo\n"
           "  -h, --help            questo aiuto\n"
           "\n"
           "I numeri si scrivono col punto decimale. Stato di uscita: 0 riuscito,\n"
           "1 errore di calcolo o di scrittura, 2 riga di comando o file IFS errati.\n");
}
