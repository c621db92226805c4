#pragma once
// The engine's log: error, warning and info lines go to stderr and to a sink that tests and the trace read.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
// Writing is safe from any thread; Lines() is for the main thread when no worker is logging.
void Error(std::string_view text);
void Warning(std::string_view text);
void Info(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Every line written since the last ClearSink (kept in memory, bounded to the last 20000 lines).
const std::vector<LogLine>& Lines();
void ClearSink();
// True when some line of that level contains the text.
bool Contains(std::string_view text, LogLevel level = LogLevel::Error);
// Lines are echoed to stderr unless turned off (tests and benchmarks keep stderr quiet).
void SetEcho(bool echo);
// One listener (the trace) sees every line as it is written (not the lines it logs itself); pass
// nullptr to remove it.
void SetListener(std::function<void(const LogLine&)> listener);
}  // namespace Log
