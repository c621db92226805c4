/*
 * Launches a program directly with posix_spawn and collects its exit status and log. RunProgram
 * chains the start, the wait and the reading of the log. A caller of StartProgram has to end with
 * either KillProgram or WaitProgram, since those reap the child.
 */
#include "ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

int StartProgram(const std::string& program, const std::vector<std::string>& args,
                 const std::filesystem::path& logFile) {
    // The pointers borrow the callers' strings, which outlive the spawn call; the list must end
    // with a null.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Has to follow the open: descriptor 2 then shares the log's file position, so the two streams
    // do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started ? static_cast<int>(pid) : -1;
}

void KillProgram(int pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

int WaitProgram(int pid) {
    if (pid <= 0) return -1;
    int status = 0;
    // A program ended by a signal has no exit status and yields -1.
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::filesystem::path& logFile) {
    ProcessResult r;
    // A failed start passes its -1 straight through the wait. Reading begins only after the
    // program has ended.
    r.status = WaitProgram(StartProgram(program, args, logFile));
    std::ifstream in(logFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}
