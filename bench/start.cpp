// Start to the first frame: the built game run headless for one frame (1/60 s) again and again, each
// run a new process. Reports the wall time per start and, as counters, the CPU time of the started
// game (user and system, from the kernel's count for finished children).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {
double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the game once; false when it could not start or did not end well.
bool RunOnce(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "quizcrowd-bench-start";
    std::filesystem::remove_all(data);
    const std::vector<std::string> args = {QC_BINARY_DIR "/quizcrowd", "--headless", "--seconds", "0.016",
                                           "--data-dir", data.string()};
    if (!RunOnce(args)) {  // the first run makes the data folder, as a player's first start does
        state.SkipWithError("the game did not run");
        return;
    }
    const double cpuBefore = ChildCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RunOnce(args)) {
            state.SkipWithError("the game did not run");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double cpu = ChildCpuSeconds() - cpuBefore;
    state.counters["game_cpu_ms"] =
        benchmark::Counter(cpu * 1000.0 / static_cast<double>(state.iterations()));
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
}  // namespace

BENCHMARK_MAIN();
