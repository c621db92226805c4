// quizcrowd: opens the game in a window, or runs it headless or for a screenshot.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    const CommandLineResult parsed = CommandLine::Parse(argc, argv);
    if (parsed.exitCode >= 0) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        std::fputs("\n", parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return GameApp::Run(parsed.options);
}
