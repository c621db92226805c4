/*
 * Turns script text into a list of timed commands, or into one error that names the place. Parse
 * splits the text into lines and words, ParseLine fills a command from the words, and Parse then
 * checks its time against the previous one. The result is in time order, which lets the player
 * walk it with a single index. Nothing here looks at the game: whether a trap or button exists is
 * found out only when the command runs.
 */
#include "app/PlayScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Resources.h"

namespace {
// The whole word must be a number: "1.5s" stops at the "s" and is refused. from_chars ignores the
// locale but accepts "inf" and "nan", hence the isfinite test.
bool ToFloat(const std::string& s, float& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// A fraction such as "1.5" is refused because parsing stops at the point; a value too large for
// int is refused through the error code.
bool ToInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

// Reads one line into a command; returns an error text, empty when the line is good.
std::string ParseLine(const std::vector<std::string>& words, ScriptCommand& c) {
    if (words.size() < 3 || words[0] != "at") return "expected 'at SECONDS COMMAND'";
    if (!ToFloat(words[1], c.at) || c.at < 0) return "'" + words[1] + "' is not a number of seconds";
    const std::string& command = words[2];
    // Words after the command: "at 2 click Play Button" has five words, so two arguments.
    const size_t args = words.size() - 3;
    auto expect = [&](size_t n, const char* usage) -> std::string {
        return args == n ? std::string() : std::string("usage: at SECONDS ") + usage;
    };
    if (command == "press-trap") {
        if (std::string e = expect(1, "press-trap I"); !e.empty()) return e;
        c.kind = ScriptCommand::Kind::PressTrap;
        // This checks only the fixed range; a platform with fewer traps is noticed when the
        // command runs.
        if (!ToInt(words[3], c.trap) || c.trap < 0 || c.trap > 3)
            return "trap index must be 0 to 3, not '" + words[3] + "'";
        return {};
    }
    if (command == "release") {
        c.kind = ScriptCommand::Kind::Release;
        return expect(0, "release");
    }
    if (command == "tap-spawn") {
        c.kind = ScriptCommand::Kind::TapSpawn;
        return expect(0, "tap-spawn");
    }
    if (command == "click") {
        if (args < 1) return "usage: at SECONDS click NAME";
        c.kind = ScriptCommand::Kind::Click;
        // A button's name may hold spaces ("Play Button").
        for (size_t i = 3; i < words.size(); ++i) c.argument += (i > 3 ? " " : "") + words[i];
        return {};
    }
    if (command == "key") {
        if (std::string e = expect(1, "key K"); !e.empty()) return e;
        c.kind = ScriptCommand::Kind::Key;
        c.argument = words[3];
        return {};
    }
    return "unknown command '" + command + "' (press-trap, release, tap-spawn, click, key)";
}
}  // namespace

bool PlayScript::Parse(const std::string& text, const std::string& fileLabel, std::vector<ScriptCommand>& out,
                       std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    float last = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Splitting drops leading blanks, so an indented '#' also starts a comment. Skipped lines
        // still count in `number`, which keeps messages in step with the file.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptCommand c;
        c.line = number;
        std::string reason = ParseLine(w, c);
        // Equal times are allowed and keep their file order: 1.5 then 1.5 passes, 1.5 then 1.0
        // does not.
        if (reason.empty() && c.at < last)
            reason = "times must not go back (" + w[1] + " after an earlier later time)";
        if (!reason.empty()) {
            error = fileLabel + ":" + std::to_string(number) + ": " + reason;
            // A failed parse leaves no commands behind, so half a script can't be run by mistake.
            out.clear();
            return false;
        }
        last = c.at;
        out.push_back(std::move(c));
    }
    return true;
}

bool PlayScript::ParseFile(const std::filesystem::path& file, std::vector<ScriptCommand>& out,
                           std::string& error) {
    const auto text = Resources::ReadFile(file);
    if (!text) {
        error = file.string() + ": the script file could not be read";
        return false;
    }
    return Parse(*text, file.string(), out, error);
}
