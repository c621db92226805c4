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

// Starts a built program of the project without waiting for it; its output goes to `logFile`.
// Returns its process id, or -1 when it could not start.
int StartProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& logFile);
// Kills a started program at once (SIGKILL, no chance to save) and waits for it to be gone.
void KillProgram(int pid);
// Waits for a started program to end; its exit status, or -1.
int WaitProgram(int pid);
