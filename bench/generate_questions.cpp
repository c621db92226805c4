// The content tool's question generator and audit on the ten languages, as an author runs them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// quizcrowd-content sits beside the bench folder of the build.
fs::path Tool() {
    // Starts from the running executable, not the current directory, so the bench can be launched
    // from anywhere: build/bench/x gives build/quizcrowd-content. Needs Linux's /proc.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "quizcrowd-content";
}

// The process id keeps two simultaneous runs apart; both benchmarks of one process get the same
// folder.
fs::path Scratch() {
    return fs::temp_directory_path() / ("qc_bench_generate_" + std::to_string(::getpid()));
}

void BM_GenerateTenLanguages(benchmark::State& state) {
    const fs::path out = Scratch();
    const std::string command =
        "\"" + Tool().string() + "\" generate-questions --out \"" + out.string() + "\" > /dev/null 2>&1";
    for (auto _ : state) {
        // The tool runs in a child process, so the real time holds its cost, shell start included,
        // while the CPU time covers only this process.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("generate-questions failed");
            break;
        }
    }
    // With an error code, a failed removal does not throw.
    std::error_code ec;
    fs::remove_all(out, ec);
}
BENCHMARK(BM_GenerateTenLanguages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AuditTenLanguages(benchmark::State& state) {
    const fs::path out = Scratch();
    const std::string generate =
        "\"" + Tool().string() + "\" generate-questions --out \"" + out.string() + "\" > /dev/null 2>&1";
    // Generated once before the loop, so only the audit is timed.
    if (std::system(generate.c_str()) != 0) {
        state.SkipWithError("generate-questions failed");
        return;
    }
    // The quote closes before /Questions* because the shell would not expand the wildcard inside
    // quotes.
    const std::string audit = "\"" + Tool().string() + "\" audit \"" + (out / "questions").string() +
                              "\"/Questions* > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(audit.c_str()) != 0) {
            state.SkipWithError("audit found faults");
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(out, ec);
}
BENCHMARK(BM_AuditTenLanguages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
