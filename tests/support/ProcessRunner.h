#pragma once
// Runs a built program of the project for a test: no shell, stdout and stderr into one log file.
#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
    int status = -1;  // the exit status; -1 when it could not start or did not exit normally
    std::string output;
};

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& logFile);
