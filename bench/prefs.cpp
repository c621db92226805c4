// Cost of saving the preference store: a game-sized store of 500 keys, with and without the disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKeys = 500;

void Fill(PreferenceStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "Key_" + std::to_string(i);
        switch (i % 3) {
            case 0:
                store.SetInt(key, i * 37);
                break;
            case 1:
                store.SetFloat(key, static_cast<float>(i) * 0.35f);
                break;
            default:
                store.SetString(key, "Skin_" + std::to_string(i) + "_unlocked");
                break;
        }
    }
}

// A fresh folder for one benchmark, removed when it ends.
struct TempFolder {
    TempFolder() : path(fs::temp_directory_path() / ("qc-bench-prefs-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The whole save: text, temporary file, flush to disk, rename, folder flush.
void BM_Save500Keys(benchmark::State& state) {
    Log::SetEcho(false);
    const TempFolder folder;
    PreferenceStore store(folder.path / "prefs.json");
    Fill(store);
    for (auto _ : state) {
        store.SetInt("Money", static_cast<int32_t>(state.iterations()));
        if (!store.Save()) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(folder.path / "prefs.json"));
}
BENCHMARK(BM_Save500Keys)->Unit(benchmark::kMicrosecond);

// The text alone, to tell the serialising cost from the disk's.
void BM_Serialize500Keys(benchmark::State& state) {
    PreferenceStore store;
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.Serialize());
}
BENCHMARK(BM_Serialize500Keys)->Unit(benchmark::kMicrosecond);

// Reading the store back, as at launch.
void BM_Load500Keys(benchmark::State& state) {
    Log::SetEcho(false);
    const TempFolder folder;
    {
        PreferenceStore store(folder.path / "prefs.json");
        Fill(store);
        store.Save();
    }
    for (auto _ : state) {
        const PreferenceStore store(folder.path / "prefs.json");
        benchmark::DoNotOptimize(store.values().size());
    }
}
BENCHMARK(BM_Load500Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
