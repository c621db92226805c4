/*
 * Turns the command line into an AppOptions record, or into a message and an exit code. One table
 * holds each option's name, value name, help text and setter, and both the parser and the help
 * text are made from it, so a new option needs only a new row. Parse finds the row, gets the value
 * and calls the setter, which checks the text before it stores anything. A setter reports a
 * problem as a text without the option's name, which Parse adds along with the refused value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "app/LevelData.h"
#include "platform/core/Clock.h"
#include "progression/ItemsManager_TRIV_V2.h"

namespace {
// Reads the option's value into the options; returns an error text, empty on success.
using Setter = std::function<std::string(AppOptions&, const std::string& value)>;

// valueName decides how Parse treats the option: when it is null no value is taken, and the setter
// is called with an empty string.
struct Option {
    const char* name;
    const char* valueName;  // null: a flag without value
    const char* help;
    Setter set;
};

// The pointer to member lets one function serve every flag. The value can be ignored because Parse
// has already refused one written with '='.
Setter Flag(bool AppOptions::*field) {
    return [field](AppOptions& o, const std::string&) {
        o.*field = true;
        return std::string();
    };
}

Setter PathValue(std::filesystem::path AppOptions::*field) {
    return [field](AppOptions& o, const std::string& v) {
        // An empty text can still arrive, from "--trace=" or from an empty argument.
        if (v.empty()) return std::string("needs a non-empty path");
        o.*field = v;
        return std::string();
    };
}

template <class T>
bool ParseNumber(const std::string& v, T& out) {
    const char* end = v.data() + v.size();
    const auto r = std::from_chars(v.data(), end, out);
    // The whole text must be the number: "12x" stops at the x and is refused. A leading space or
    // plus sign is refused too, and a number too large for T sets the error code.
    return !v.empty() && r.ec == std::errc() && r.ptr == end;
}

// Refuses only an empty text, so an unknown name for --bot, --bot-ads or --scene passes through
// here.
Setter TextValue(std::string AppOptions::*field) {
    return [field](AppOptions& o, const std::string& v) {
        if (v.empty()) return std::string("needs a value");
        o.*field = v;
        return std::string();
    };
}

// Both bounds are allowed values: with 16 to 8192, 16 is taken and 15 is refused. A number that
// overflows int already fails in ParseNumber.
Setter IntValue(int AppOptions::*field, int lo, int hi) {
    return [field, lo, hi](AppOptions& o, const std::string& v) {
        int n = 0;
        if (!ParseNumber(v, n) || n < lo || n > hi)
            return "needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
        o.*field = n;
        return std::string();
    };
}

std::string SetSeconds(AppOptions& o, const std::string& v) {
    float s = 0;
    // The finite check is needed because from_chars also reads "inf" and "nan", and nan would pass
    // both comparisons.
    if (!ParseNumber(v, s) || !std::isfinite(s) || s <= 0 || s > 1e6f)
        return "needs a number of seconds above 0";
    o.seconds = s;
    return {};
}

std::string SetRenderer(AppOptions& o, const std::string& v) {
    if (v != "software" && v != "gpu") return "must be software or gpu";
    o.renderer = v;
    return {};
}

std::string SetSeed(AppOptions& o, const std::string& v) {
    // Read as unsigned, so the type itself sets the range: "-1" and "4294967296" both fail to
    // parse.
    uint32_t s = 0;
    if (!ParseNumber(v, s)) return "needs a whole number from 0 to 4294967295";
    o.seed = s;
    return {};
}

std::string SetNow(AppOptions& o, const std::string& v) {
    std::string text = v;
    DateTime when;
    if (text.size() == 19 && text[10] == 'T') text[10] = ' ';
    // The T at position 10 was changed to a space for WallClock::Parse. Testing v, not text, keeps
    // the T required, so a value typed with a space is refused. The length is tested first, which
    // keeps the index in range.
    if (text.size() != 19 || v[10] != 'T' || !WallClock::Parse(text, when))
        return "needs a local date and time YYYY-MM-DDTHH:MM:SS";
    o.now = when.epochSeconds;
    return {};
}

std::string AddLevelOverride(AppOptions& o, const std::string& v) {
    std::string problem = LevelData::CheckOverride(v);
    // Stored as the unchanged text and in the order given; a refused override is not added.
    if (problem.empty()) o.levelOverrides.push_back(v);
    return problem;
}

std::string AddGiveItem(AppOptions& o, const std::string& v) {
    const size_t eq = v.find('=');
    Items::typeItem kind;
    int n = 0;
    // The value is split at its first '='. The kind is parsed only to check it, since the list
    // keeps the name as text. Repeating the option adds another entry.
    if (eq == std::string::npos || !ItemsManager_TRIV_V2::ParseKind(v.substr(0, eq), kind) ||
        !ParseNumber(v.substr(eq + 1), n) || n < 1 || n > 1000000)
        return "needs KIND=N with KIND moreCharacters, fiftyFifty or passQuestion and N from 1 to 1000000";
    o.giveItems.emplace_back(v.substr(0, eq), n);
    return {};
}

// Every option of the game, one line each.
const std::vector<Option>& Options() {
    // Built on the first call and constant from then on, so the row pointer that Parse keeps stays
    // valid.
    static const std::vector<Option> options = {
        {"--headless", nullptr, "run without a window, at fixed 1/60 s steps, as fast as possible",
         Flag(&AppOptions::headless)},
        {"--seconds", "N", "simulated seconds to run, then exit (headless and screenshots: 1 by default)",
         SetSeconds},
        {"--screenshot", "FILE.png", "run --seconds N without a display and write the last frame as a PNG",
         PathValue(&AppOptions::screenshot)},
        {"--data-dir", "DIR", "folder of saved data (default: the user's preference folder)",
         PathValue(&AppOptions::dataDir)},
        {"--content-dir", "DIR", "folder of the game's content (default: the installed content, else the source checkout's content/)",
         PathValue(&AppOptions::contentDir)},
        {"--seed", "N", "seed of the random generator", SetSeed},
        {"--width", "PIXELS", "window or screenshot width (window 540, screenshot 1080)",
         IntValue(&AppOptions::width, 16, 8192)},
        {"--height", "PIXELS", "window or screenshot height (window 960, screenshot 1920)",
         IntValue(&AppOptions::height, 16, 8192)},
        {"--script", "FILE", "play the timed inputs of FILE: 'at SECONDS press-trap I|release|tap-spawn|click NAME|key K' (NAME: a button's object name, listed in the README)",
         PathValue(&AppOptions::script)},
        {"--bot", "KIND", "let a bot play: perfect, random or wrong (it also presses play, collect, continue)",
         TextValue(&AppOptions::bot)},
        {"--bot-ads", "CHOICE",
         "what the bot does with ads: watch (take rewarded offers, watch every ad), skip (refuse rewarded "
         "offers, close an interstitial at once) or close (take offers, close every ad before its end)",
         TextValue(&AppOptions::botAds)},
        {"--trace", "FILE", "write events, error lines, panels and preference writes as JSON lines",
         PathValue(&AppOptions::trace)},
        {"--level-log", "FILE",
         "after every level end, append one JSON line: the levels ended, the simulated seconds, the "
         "questions right and every stored preference (the balance tool reads it)",
         PathValue(&AppOptions::levelLog)},
        {"--levels", "N", "stop once N levels (the tutorial counts) have ended and their end screen was left",
         IntValue(&AppOptions::levels, 1, 100000)},
        {"--report-every", "N", "print resident memory and live objects every N level ends (the soak script)",
         IntValue(&AppOptions::reportEvery, 1, 100000)},
        {"--scene", "NAME", "open another scene than the game (versus, showcase, uikit, template)", TextValue(&AppOptions::scene)},
        {"--verbose", nullptr, "also show the game's informational lines on stderr (all lines go to log.txt in the data folder)",
         Flag(&AppOptions::verbose)},
        {"--now", "YYYY-MM-DDTHH:MM:SS", "set the wall clock at start; it then runs with the game's time", SetNow},
        {"--give-item", "KIND=N", "development: add N run items of KIND (moreCharacters, fiftyFifty, passQuestion)",
         AddGiveItem},
        {"--set", "COMPONENT.FIELD=VALUE",
         "level design: use VALUE (a JSON value, else a text) for a field of the level data, in every "
         "level file holding that component (repeatable)",
         AddLevelOverride},
        {"--renderer", "NAME",
         "who draws the window and screenshots: gpu (the default: OpenGL ES through EGL, the world, then "
         "the texts and UI over it; SDL's renderer draws when it cannot start) or software (SDL's renderer)",
         SetRenderer},
        {"--help", nullptr, "show this help", Flag(&AppOptions::help)},
    };
    return options;
}

CommandLineResult Fail(std::string message) {
    // Starts from a fresh result, so options read before the error are dropped.
    CommandLineResult r;
    r.exitCode = CommandLine::kUsageError;
    r.message = "quizcrowd: " + message + "\nTry 'quizcrowd --help'.";
    return r;
}
}  // namespace

namespace CommandLine {
std::string HelpText() {
    std::string out =
        "Usage: quizcrowd [options]\nOpens the game in a window unless --headless or --screenshot.\n\n";
    for (const Option& o : Options()) {
        std::string left = std::string("  ") + o.name + (o.valueName ? std::string(" ") + o.valueName : "");
        // Pads the left column to 26 characters. The size test matters because resize would cut a
        // longer one: "  --now YYYY-MM-DDTHH:MM:SS" has 27 and simply pushes its help text one
        // place right.
        if (left.size() < 26) left.resize(26, ' ');
        out += left + " " + o.help + "\n";
    }
    return out;
}

// Works from left to right and stops at the first problem. When an option is repeated, the later
// value replaces the earlier one, except for --set and --give-item, which collect.
CommandLineResult Parse(const std::vector<std::string>& args) {
    CommandLineResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        // Both "--seconds 5" and "--seconds=5".
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Cut at the first '=' only, so "--give-item=fiftyFifty=3" leaves "fiftyFifty=3" for
            // the setter. The value must be taken before name is shortened.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Option* option = nullptr;
        for (const Option& o : Options())
            if (name == o.name) option = &o;
        if (!option) return Fail("unknown option '" + args[i] + "'");
        if (option->valueName) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) return Fail(name + " needs a value (" + option->valueName + ")");
                // Takes the next argument whatever it looks like, even one that starts with "--",
                // and moves i past it so that it is not read as an option.
                value = args[++i];
            }
        } else if (inlineValue) {
            return Fail(name + " takes no value");
        }
        const std::string error = option->set(result.options, value);
        if (!error.empty()) return Fail(name + " " + error + ", not '" + value + "'");
    }
    // Handled after the loop, so a bad argument anywhere on the line gives its error instead of
    // the help.
    if (result.options.help) {
        result.exitCode = 0;
        result.message = HelpText();
    }
    return result;
}

CommandLineResult Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 to leave out the program's own name.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}
}  // namespace CommandLine
