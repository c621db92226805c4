// One level of five questions on the game scene, played by the perfect bot from the title screen to the
// level's end, with crowds of 10, 100, 200 (what the count upgrades grow a crowd to) and 1000 characters. Reports how many simulated seconds run in
// one wall-clock second, and the cost of one frame (median and worst; the scene's first frame apart).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/PlaySession.h"
#include "app/scenes/GameScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/services/Services.h"
#include "platform/core/Time.h"
#include "progression/UpgradeManager_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void RunLevel(benchmark::State& state) {
    const int crowd = static_cast<int>(state.range(0));
    Log::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qc-bench-run-level";
    double simulated = 0, wall = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Resources::SetContentRoot(QC_CONTENT_DIR);
        Resources::SetDataFolder(data);
        PlayerPrefs::Open(data / "prefs.json");
        PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);  // the tutorial was played
        // The crowd as the count upgrades leave it: the run spawns the upgrades' crowd size.
        PlayerPrefs::SetInt(UpgradeManager_TRIV_V2::kCountCharacter, crowd);
        Services::Reset();
        Input::Reset();
        Random::InitState(1);
        frames.clear();
        {
            Engine engine;
            GameScene::Register(engine);
            PlaySettings settings;
            settings.hasBot = true;
            settings.bot = PlayBot::Kind::Perfect;
            const PlaySession session(engine, std::move(settings));
            engine.LoadSceneNow(GameScene::kSceneName);
            state.ResumeTiming();

            const float start = Time::unscaledTime;
            const auto began = std::chrono::steady_clock::now();
            // Bounded: a level of 1000 characters takes some twelve simulated minutes.
            const int64_t limit = Time::frameCount + 60 * 60 * 40;
            while (Time::frameCount < limit) {
                const auto t0 = std::chrono::steady_clock::now();
                engine.Step(kFrame);
                frames.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                const GameManager_TRIV_V2* run = GameManager_TRIV_V2::instance.get();
                if (!run || run->successGame) break;
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            simulated += Time::unscaledTime - start;
            const GameManager_TRIV_V2* run = GameManager_TRIV_V2::instance.get();
            if (!run || !run->realSuccess || run->countPerfect != 5)
                state.SkipWithError("the bot did not win the level");
            state.PauseTiming();
        }
        Services::Reset();
        PlayerPrefs::Close();
        state.ResumeTiming();
    }
    // The first frame starts the scene (the question bank reads its files): reported on its own.
    const double first = frames.empty() ? 0 : frames.front();
    if (!frames.empty()) frames.erase(frames.begin());
    std::sort(frames.begin(), frames.end());
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["first_frame_us"] = first;
    state.counters["frame_median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["frame_worst_us"] = frames.empty() ? 0 : frames.back();
    state.counters["frames"] = static_cast<double>(frames.size() + 1);
    std::filesystem::remove_all(data);
}
}  // namespace

BENCHMARK(RunLevel)->Arg(10)->Arg(100)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
