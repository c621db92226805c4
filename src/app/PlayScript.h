#pragma once
// A timed list of player inputs, one a line: "at SECONDS COMMAND". Commands: press-trap I (pointer down
// over trap I of the current platform, counted from 0 left to right, and held), release, tap-spawn (press
// and release over the spawn zone), click NAME (press the UI button whose object is named NAME), key K.
// Blank lines and lines starting with '#' are skipped.
#include <filesystem>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { PressTrap, Release, TapSpawn, Click, Key };
    float at = 0;  // simulated seconds since the run began
    Kind kind = Kind::Release;
    int trap = 0;          // PressTrap
    std::string argument;  // Click: the button's object name; Key: the key
    int line = 0;          // where it was written, for messages
};

class PlayScript {
public:
    // Reads the text; on the first bad line returns false with "FILE:LINE: reason" in error.
    static bool Parse(const std::string& text, const std::string& fileLabel, std::vector<ScriptCommand>& out,
                      std::string& error);
    static bool ParseFile(const std::filesystem::path& file, std::vector<ScriptCommand>& out,
                          std::string& error);
};
