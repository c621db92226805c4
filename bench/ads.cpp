// Cost of the advertising manager's work per frame: the half-second refresh of every registered rewarded
// button, and a whole rewarded ad on the house ads (show, reward on the next frame, next load), with
// a screen's worth of buttons and many more.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/services/Services.h"
#include "services/MonetizationManager.h"
#include "services/RewardedButton.h"

namespace fs = std::filesystem;

namespace {

struct AdWorld {
    AdWorld() : folder(fs::temp_directory_path() / ("qc-bench-ads-" + std::to_string(::getpid()))) {
        Log::SetEcho(false);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Resources::SetDataFolder(folder);
        PlayerPrefs::Open(folder / "prefs.json");
        Services::Reset();
        Services::SetAnalytics(&analytics);
        Services::SetAttribution(&attribution);
        Services::SetRemoteSettings(&remote);
        HouseAdSettings settings;
        settings.loadSeconds = 0;
        settings.rewardedSeconds = 0;
        house = std::make_unique<HouseAdNetwork>(settings);
        Services::SetAds(house.get());
        MonetizationManager::rewardedButtons.clear();
        engine = std::make_unique<Engine>();
        manager = engine->CreateGameObject("Monetization Manager")->AddComponent<MonetizationManager>();
        engine->Step(1.0f / 60);
        engine->Step(1.0f / 60);
    }
    ~AdWorld() {
        engine.reset();
        house.reset();
        Services::Reset();
        MonetizationManager::rewardedButtons.clear();
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void AddButtons(int count) {
        for (int i = 0; i < count; ++i) engine->CreateGameObject("Button")->AddComponent<RewardedButton>();
        engine->Step(1.0f / 60);
    }
    fs::path folder;
    RecordingAnalytics analytics;
    RecordingAttribution attribution;
    RecordingRemoteSettings remote;
    std::unique_ptr<HouseAdNetwork> house;
    std::unique_ptr<Engine> engine;
    MonetizationManager* manager = nullptr;
};

// One refresh of every registered button (the manager runs it every 0.5 s).
void BM_RefreshRewardedButtons(benchmark::State& state) {
    AdWorld world;
    world.AddButtons(static_cast<int>(state.range(0)));
    for (auto _ : state) world.manager->UpdateAllRewardedButtonStates();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RefreshRewardedButtons)->Arg(10)->Arg(200);

// A rewarded ad from the tap to the paid reward and the next ad loaded, over a few frames.
void BM_RewardedAdRoundTrip(benchmark::State& state) {
    AdWorld world;
    world.AddButtons(static_cast<int>(state.range(0)));
    RewardedButton* button = MonetizationManager::rewardedButtons.front().get();
    for (auto _ : state) {
        world.manager->ShowRewarded("Bench", button);
        for (int i = 0; i < 4; ++i) world.engine->Step(1.0f / 60);
    }
    state.counters["watched"] = static_cast<double>(world.manager->rewardedWatchedTotalCount);
}
BENCHMARK(BM_RewardedAdRoundTrip)->Arg(10)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
