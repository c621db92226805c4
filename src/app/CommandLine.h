#pragma once
// The game's command line: one table of options, each a name, a value name, a help line and a setter.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AppOptions {
    bool headless = false;
    float seconds = 0;  // 0: until the window closes (headless and screenshots: one second)
    std::filesystem::path screenshot;
    std::filesystem::path dataDir;     // empty: the user's preference folder
    std::filesystem::path contentDir;  // empty: the installed content, else the checkout's
    std::optional<uint32_t> seed;
    int width = 0;  // 0: the mode's default size
    int height = 0;
    bool help = false;
    std::filesystem::path script;  // timed inputs to play (--script)
    std::string bot;               // perfect, random or wrong (--bot)
    std::string botAds = "watch";  // what the bot does with ads: watch, skip or close (--bot-ads)
    std::filesystem::path trace;   // where the run's trace goes (--trace)
    std::filesystem::path levelLog;  // one line of stored state per ended level (--level-log)
    int levels = 0;                // stop after this many level ends; 0: no limit
    std::string scene;             // the scene to open (--scene); empty: the game
    bool verbose = false;          // informational lines on stderr too (--verbose)
    int reportEvery = 0;           // a soak line on stdout every N level ends (--report-every)
    std::optional<int64_t> now;    // wall clock at start (--now), seconds since 1970; then game time
    // Run items granted before the game starts (--give-item KIND=N), a development command.
    std::vector<std::pair<std::string, int>> giveItems;
    // Level-data values tried without editing the files (--set component.field=value, repeatable).
    std::vector<std::string> levelOverrides;
    std::string renderer = "gpu";  // gpu or software (--renderer): who draws the window and screenshots


    bool TakesScreenshot() const { return !screenshot.empty(); }
    // Without --seconds: one second, or up to an hour when --levels says when to stop.
    float SecondsToRun() const { return seconds > 0 ? seconds : (levels > 0 ? 3600.0f : 1.0f); }
};

struct CommandLineResult {
    AppOptions options;
    // -1: go on and run; otherwise exit at once with this status (0 after --help, 2 on a usage error).
    int exitCode = -1;
    std::string message;  // the help text or the error, for the terminal
};

namespace CommandLine {
inline constexpr int kUsageError = 2;
CommandLineResult Parse(const std::vector<std::string>& args);  // args without the program name
CommandLineResult Parse(int argc, char** argv);
std::string HelpText();
}  // namespace CommandLine
