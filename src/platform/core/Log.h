#pragma once
// The engine's log: error, warning and info lines go to stderr, to the log file of the data folder and to
// a sink that tests and the trace read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    // A running note the game writes into its error log (counters, steps, lookups): kept in the sink,
    // the trace and the log file like any line, but on stderr only when verbose.
    bool note = false;
};

namespace Log {
// Writing is safe from any thread; Lines() is for the main thread when no worker is logging.
void Error(std::string_view text);
void Warning(std::string_view text);
void Info(std::string_view text);
// An error-log line that is no fault: the game's own running notes.
void Note(std::string_view text);
void Write(LogLevel level, std::string_view text, bool note = false);

// Every line written since the last ClearSink (kept in memory, bounded to the last 20000 lines).
const std::vector<LogLine>& Lines();
void ClearSink();
// True when some line of that level contains the text.
bool Contains(std::string_view text, LogLevel level = LogLevel::Error);
// Lines are echoed to stderr unless turned off (tests and benchmarks keep stderr quiet). Only warnings
// and errors a person should act on are echoed, unless verbose: then info lines and notes too.
void SetEcho(bool echo);
void SetVerbose(bool verbose);
// Every line, whatever its level, is appended to this file, each line whole in one write; past
// `maxBytes` the file is moved to "<file>.1" (replacing the older one) and a new one begins. An empty
// path closes it. False when the file cannot be opened.
inline constexpr uint64_t kDefaultFileBytes = 1024 * 1024;
bool OpenFile(const std::filesystem::path& file, uint64_t maxBytes = kDefaultFileBytes);
void CloseFile();
// One listener (the trace) sees every line as it is written (not the lines it logs itself); pass
// nullptr to remove it.
void SetListener(std::function<void(const LogLine&)> listener);
}  // namespace Log
