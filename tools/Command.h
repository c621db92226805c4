#pragma once
// The authoring commands of quizcrowd-content. Each command file registers itself:
//   static const RegisterCommand reg{"check", "check FILE: ...", &RunCheck};
#include <string>
#include <vector>

using CommandFn = int (*)(const std::vector<std::string>& args);

struct ContentCommand {
    std::string name;
    std::string help;
    CommandFn run;
};

std::vector<ContentCommand>& ContentCommands();

struct RegisterCommand {
    RegisterCommand(std::string name, std::string help, CommandFn run) {
        ContentCommands().push_back({std::move(name), std::move(help), run});
    }
};
