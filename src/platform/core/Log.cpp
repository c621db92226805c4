/*
 * Write is the one path every message takes: under a single lock it adds the line to the in-memory
 * sink, echoes it to stderr if the switches allow, appends it to the open file, then hands it to
 * the listener. Error, Warning, Info and Note only choose its arguments. The file has its own
 * state, a descriptor and a running byte count, which OpenFile sets up, ToFile advances and Rotate
 * starts again. ClearSink empties the memory only; the file is left alone.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {
std::vector<LogLine> g_lines;
bool g_echo = true;
bool g_verbose = false;
std::function<void(const LogLine&)> g_listener;
// Worker threads (HTTP, SDK callbacks) log too; a listener that logs must not call itself again.
std::recursive_mutex g_mutex;
// Per thread, so a line logged by the listener is still stored and written, but does not call the
// listener again.
thread_local bool t_inListener = false;
constexpr size_t kMaxLines = 20000;

struct LogFile {
    std::filesystem::path path;
    // -1 means no file is open, and ToFile then returns at once.
    int fd = -1;
    uint64_t size = 0;
    uint64_t maxBytes = Log::kDefaultFileBytes;
};
LogFile g_file;

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Error: return "error";
        case LogLevel::Warning: return "warning";
        default: return "info";
    }
}

// A write may take only part of the text or be interrupted by a signal, so this loops until every
// byte is out or a real error occurs.
bool WriteWhole(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// O_APPEND puts each write at the current end of the file, and O_CLOEXEC keeps the descriptor out
// of programs started later.
int OpenAppend(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

void Rotate() {
    ::close(g_file.fd);
    std::filesystem::path older = g_file.path;
    older += ".1";
    std::error_code ec;
    std::filesystem::rename(g_file.path, older, ec);
    g_file.fd = OpenAppend(g_file.path);
    g_file.size = 0;
}

void ToFile(LogLevel level, std::string_view text, bool note) {
    if (g_file.fd < 0) return;
    char stamp[32] = "";
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    std::string line = std::string(stamp) + " [" + (note ? "note" : LevelName(level)) + "] ";
    // One line a message, so a reader of the file can count on it.
    for (const char c : text) line += c == '\n' ? ' ' : c;
    line += '\n';
    // With a limit of 100 bytes and 90 used, a 20-byte line rotates first. The size > 0 test lets
    // a line longer than the limit go into an empty file instead of rotating for nothing.
    if (g_file.size + line.size() > g_file.maxBytes && g_file.size > 0) Rotate();
    // Tested again because Rotate may have failed to open the new file.
    if (g_file.fd >= 0 && WriteWhole(g_file.fd, line)) g_file.size += line.size();
}
}  // namespace

namespace Log {
void Write(LogLevel level, std::string_view text, bool note) {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    // Drops the oldest 10000 lines in one go, so the costly erase at the front happens once per
    // 10000 messages rather than on each one.
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, std::string(text), note});
    const bool actionable = level != LogLevel::Info && !note;
    if (g_echo && (actionable || g_verbose))
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    ToFile(level, text, note);
    if (g_listener && !t_inListener) {
        // A copy, since the listener may log and so grow g_lines, which would leave a reference
        // into it dangling.
        const LogLine line = g_lines.back();
        t_inListener = true;
        g_listener(line);
        t_inListener = false;
    }
}
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Note(std::string_view text) { Write(LogLevel::Error, text, true); }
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
void SetVerbose(bool verbose) {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_verbose = verbose;
}
bool OpenFile(const std::filesystem::path& file, uint64_t maxBytes) {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    // Takes the lock a second time on this thread, which the recursive mutex allows.
    CloseFile();
    if (file.empty()) return true;
    g_file.path = file;
    g_file.maxBytes = maxBytes;
    g_file.fd = OpenAppend(file);
    if (g_file.fd < 0) return false;
    struct stat st {};
    // Text left from an earlier run counts towards the limit.
    g_file.size = ::fstat(g_file.fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return true;
}
void CloseFile() {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (g_file.fd >= 0) ::close(g_file.fd);
    g_file = {};
}
void SetListener(std::function<void(const LogLine&)> listener) {
    const std::lock_guard<std::recursive_mutex> lock(g_mutex);
    g_listener = std::move(listener);
}
}  // namespace Log
