#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace {
std::vector<LogLine> g_lines;
bool g_echo = true;
std::function<void(const LogLine&)> g_listener;
// Worker threads (HTTP, SDK callbacks) log too; a listener that logs must not call itself again.
std::recursive_mutex g_mutex;
thread_local bool t_inListener = false;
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
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, std::string(text)});
    if (g_echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (g_listener && !t_inListener) {
        const LogLine line = g_lines.back();
        t_inListener = true;
        g_listener(line);
        t_inListener = false;
    }
}
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
const std::vector<LogLine>& Lines() { return g_lines; }
void ClearSink() {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_lines.clear();
}
bool Contains(std::string_view text, LogLevel level) {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    for (const LogLine& l : g_lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}
void SetEcho(bool echo) {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_echo = echo;
}
void SetListener(std::function<void(const LogLine&)> listener) {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_listener = std::move(listener);
}
}  // namespace Log
