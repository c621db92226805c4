// One frame of the game scene's title screen while every upgrade button refreshes (as after each coin
// change: the badge, the three buttons' colours and free-step offers), with the idle fill and the
// progression track live.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/PlaySession.h"
#include "app/scenes/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/services/Services.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void TitleFrameWithUpgradeRefresh(benchmark::State& state) {
    Log::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qc-bench-title-upgrades";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Resources::SetContentRoot(QC_CONTENT_DIR);
    Resources::SetDataFolder(data);
    PlayerPrefs::Open(data / "prefs.json");
    PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
    Services::Reset();
    Input::Reset();
    Random::InitState(1);
    {
        Engine engine;
        GameScene::Register(engine);
        engine.LoadSceneNow(GameScene::kSceneName);
        for (int i = 0; i < 30; ++i) engine.Step(kFrame);  // the title screen is up and settled
        GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
        UpgradeManager_TRIV_V2* upgrades = UpgradeManager_TRIV_V2::InScene();
        if (!gm || !upgrades) {
            state.SkipWithError("no title screen with upgrades");
        } else {
            int coins = 0;
            for (auto _ : state) {
                // A coin change: the run refreshes every button and the badge, then the frame runs.
                coins = (coins + 37) % 400;
                gm->SetMoney(coins);
                gm->AddMoney(0);
                upgrades->GetAmountIDLEReward();
                engine.Step(kFrame);
            }
        }
    }
    Services::Reset();
    PlayerPrefs::Close();
    std::filesystem::remove_all(data);
}
}  // namespace

BENCHMARK(TitleFrameWithUpgradeRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
