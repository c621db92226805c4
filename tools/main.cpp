// quizcrowd-content: authoring commands for question files, the translation table and generated content.
#include <algorithm>
#include <cstdio>

#include "Command.h"
#include "platform/core/Log.h"

// The list is created on the first call, so even code running before main can add to it. The
// reference lets callers change the one shared list.
std::vector<ContentCommand>& ContentCommands() {
    static std::vector<ContentCommand> commands;
    return commands;
}

static void PrintUsage(std::FILE* out) {
    std::fprintf(out, "usage: quizcrowd-content COMMAND [ARGS...]\n\ncommands:\n");
    // This is a copy, so sorting leaves the shared order alone.
    auto commands = ContentCommands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& c : commands) std::fprintf(out, "  %s\n", c.help.c_str());
}

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when present. Bare use exits with 2,
    // requested help with 0.
    if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
        PrintUsage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string name = argv[1];
    for (const auto& c : ContentCommands()) {
        // The command gets only the arguments after its name.
        if (c.name == name) return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "quizcrowd-content: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return 2;
}
