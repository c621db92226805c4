/*
 * Keeps a bounded list of log lines in memory and passes each new line on to stderr and an
 * optional listener. Every level goes through Write, so the limit, the echo and the listener apply
 * to all of them.
 */
#include "platform/Log.h"

#include <cstdio>

namespace {
std::vector<LogLine> g_lines;
bool g_echo = true;
std::function<void(const LogLine&)> g_listener;
constexpr size_t kMaxLines = 20000;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        default: return "info";
    }
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text) {
    // At 20000 lines the oldest 10000 go at once, so the costly shift of the vector happens once
    // per 10000 writes.
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, std::string(text)});
    // The length is given because a string_view need not end in a null character.
    if (g_echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (g_listener) g_listener(g_lines.back());
}
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
const std::vector<LogLine>& Lines() { return g_lines; }
void ClearSink() { g_lines.clear(); }
bool Contains(std::string_view text, LogLevel level) {
    for (const LogLine& l : g_lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
void SetEcho(bool echo) { g_echo = echo; }
void SetListener(std::function<void(const LogLine&)> listener) { g_listener = std::move(listener); }
}  // namespace Log
