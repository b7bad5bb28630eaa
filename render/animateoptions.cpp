/*
 * Splits a command line into the animation options and everything else, then checks the animation
 * options against the rest. TakeAnimateOptions comes first: it fills an AnimateOptions through
 * Apply and leaves the other words in their order for a later reader. CheckAnimateOptions needs
 * those words already parsed, so rules that span several options, such as a range inside the frame
 * count, wait until then.
 */
#include "animateoptions.h"

#include "errortext.h"
#include "keyframes.h"
#include "texts.h"

#include <algorithm>
#include <charconv>

namespace {

// from_chars skips no blanks and takes no sign for an unsigned type, and stop must reach the end,
// so "+5", " 5" and "5x" all fail, as does a number too large for size_t.
bool WholeNumber(const std::string& text, std::size_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end;
}

// Both bounds are included. MaxFrames also keeps the result small enough for the cast to int that
// --fps makes.
std::size_t FramesFrom(const std::string& option, const std::string& text, std::size_t least) {
    std::size_t value = 0;
    if (!WholeNumber(text, value) || value < least || value > MaxFrames)
        throw UsageError(option + ": atteso un numero da " + std::to_string(least) + " a " + std::to_string(MaxFrames) +
                         ", trovato " + Quoted(text));
    return value;
}

void Apply(AnimateOptions& animate, const std::string& name, const std::string& value) {
    if (name == "--animate") {
        if (value.empty()) throw UsageError("--animate: il nome del file è vuoto");
        animate.file = value;
        return;
    }
    // Reached by every option except --animate, so that CheckAnimateOptions can refuse tuning
    // without a file.
    animate.tuned = true;
    if (name == "--frames") {
        animate.frames = FramesFrom(name, value, 1);
    } else if (name == "--fps") {
        animate.fps = static_cast<int>(FramesFrom(name, value, 1));
        if (animate.fps > 240) throw UsageError("--fps: atteso un numero da 1 a 240, trovato " + Quoted(value));
    } else {
        // Only --frame-range is left here. "2:5" gives 2 and 5; an empty side or a second colon
        // fails in FramesFrom.
        const std::size_t colon = value.find(':');
        if (colon == std::string::npos) throw UsageError("--frame-range: atteso A:B, trovato " + Quoted(value));
        animate.first = FramesFrom(name, value.substr(0, colon), 0);
        animate.last = FramesFrom(name, value.substr(colon + 1), 0);
        if (animate.first > animate.last)
            throw UsageError("--frame-range: il primo fotogramma viene dopo l'ultimo in " + Quoted(value));
        animate.rangeGiven = true;
    }
}

}  // namespace

AnimateSplit TakeAnimateOptions(const std::vector<std::string>& args) {
    // Index of the first "--", or the argument count without one. From there on every word goes to
    // rest, "--" included.
    const auto end = static_cast<std::size_t>(std::find(args.begin(), args.end(), "--") - args.begin());
    AnimateSplit split;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        // Without '=' equals is npos, and substr returns the whole word.
        const std::string name = arg.substr(0, equals);
        if (i < end && (name == "--loop" || name == "--linear")) {
            if (equals != std::string::npos) throw UsageError("l'opzione " + name + " non vuole un valore");
            (name == "--loop" ? split.animate.loop : split.animate.linear) = true;
            split.animate.tuned = true;
            continue;
        }
        if (i >= end || (name != "--animate" && name != "--frames" && name != "--frame-range" && name != "--fps")) {
            split.rest.push_back(arg);
            continue;
        }
        // The value may not be "--" either: for "--frames --" end is 1, so i + 1 reaches it and
        // this throws. "--frames=" passes here with an empty value, which Apply refuses.
        if (equals == std::string::npos && i + 1 >= end) throw UsageError("l'opzione " + name + " vuole un valore");
        Apply(split.animate, name, equals == std::string::npos ? args[++i] : arg.substr(equals + 1));
    }
    return split;
}

void CheckAnimateOptions(const AnimateOptions& animate, const RenderOptions& options, const RandomOptions& random) {
    (void)random;
    // An empty name means --animate was not given, since Apply refuses an empty one.
    if (animate.file.empty()) {
        if (animate.tuned) throw UsageError("--frames, --loop, --linear, --frame-range e --fps valgono solo con --animate");
        return;
    }
    // Zero can only mean that --frames is missing, as FramesFrom asks for at least 1.
    if (animate.frames == 0) throw UsageError("--animate vuole --frames: quanti fotogrammi");
    // The last frame is drawn too, so with 100 frames it can be 99 at most. The first needs no
    // test: Apply has already held it to the last.
    if (animate.rangeGiven && animate.last >= animate.frames)
        throw UsageError("--frame-range: i fotogrammi vanno da 0 a " + std::to_string(animate.frames - 1));
    const bool mapsGiven = std::any_of(options.maps.begin(), options.maps.end(), [](const auto& m) { return m.has_value(); });
    if (!options.ifsFile.empty() || !options.example.empty() || mapsGiven || options.viewGiven || options.fit)
        throw UsageError("--animate prende figure e viste dal suo file: niente --ifs, --example, --t1..--t3, --view o --fit");
    if (options.stepsGiven || options.drawOver || options.gridOverlay || options.untilStable ||
        !options.everyStepPrefix.empty() || !options.saveIfs.empty())
        throw UsageError("--animate non si combina con --steps, --draw-over, --grid, --until-stable, --every-step o --save-ifs");
    // The returned name is dropped; any exception FrameFileName raises over the output name leaves
    // through this check.
    if (!IsVideoName(options.output)) FrameFileName(options.output, 0);
}

// The 30 after --fps is written by hand and has to follow the default in AnimateOptions.
const char* const AnimateUsageText = TAVREL_TEXT("tavrel-render", "\n"
           "Animazione (con l'algoritmo casuale; le sue opzioni valgono):\n"
           "  --animate FILE        i fotogrammi chiave sono le voci di FILE, in ordine;\n"
           "                        il FILE dell'immagine ha un numero (fotogramma-%04d.png),\n"
           "                        o finisce in .mp4 o .webm: un video\n"
           "  --frames N            quanti fotogrammi in tutto\n"
           "  --loop                l'ultima voce torna alla prima\n"
           "  --linear              passaggio lineare, senza rallentare sulle voci\n"
           "  --frame-range A:B     solo i fotogrammi da A a B (da 0), uguali a quelli\n"
           "                        dell'animazione intera: per dividerla tra processi\n"
           "  --fps F               fotogrammi al secondo di un video (30)\n");
