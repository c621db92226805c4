// One versus game played by the perfect bot on the versus scene, headless: from the title screen
// through the opponent search and the whole series to the result screen. Reports how many simulated
// seconds run in one wall-clock second, and the cost of one frame (median and worst; the scene's
// first frame apart).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/PlaySession.h"
#include "app/scenes/VersusScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"
#include "run/LevelManager_TRIV_V2.h"
#include "versus/GameManager_TRIV_Multi.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void VersusGame(benchmark::State& state) {
    Log::SetEcho(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "qc-bench-versus-game";
    // These two add up over all iterations, while frames is cleared in each one. The frame
    // counters therefore describe the last iteration only, which is the whole run while
    // Iterations(1) stands.
    double simulated = 0, wall = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        // Folder, preferences and scene setup stay out of the reported time; the clock resumes
        // once the scene is loaded.
        state.PauseTiming();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Resources::SetContentRoot(QC_CONTENT_DIR);
        Resources::SetDataFolder(data);
        PlayerPrefs::Open(data / "prefs.json");
        PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);  // the tutorial was played
        Services::Reset();
        Input::Reset();
        // The same seed in each iteration starts the random draws from the same state.
        Random::InitState(1);
        frames.clear();
        {
            // The block ends the engine's life before Services::Reset and PlayerPrefs::Close
            // below. The session is declared after the engine it was given, so it is destroyed
            // first.
            Engine engine;
            VersusScene::Register(engine);
            PlaySettings settings;
            settings.hasBot = true;
            settings.bot = PlayBot::Kind::Perfect;
            const PlaySession session(engine, std::move(settings));
            engine.LoadSceneNow(VersusScene::kSceneName);
            state.ResumeTiming();

            const float start = Time::unscaledTime;
            const auto began = std::chrono::steady_clock::now();
            // Counted from the present frame number, since the counter need not be at zero here:
            // 36000 more frames at 1/60 s make 600 s.
            const int64_t limit = Time::frameCount + 60 * 60 * 10;  // bounded: ten simulated minutes
            while (Time::frameCount < limit) {
                const auto t0 = std::chrono::steady_clock::now();
                engine.Step(kFrame);
                frames.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                // Fetched again after every step, because a step can end the manager's life. A
                // missing manager stops the loop just as a finished game does.
                const GameManager_TRIV_Multi* run = GameManager_TRIV_Multi::instance.get();
                if (!run || run->successGame) break;
            }
            wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            simulated += Time::unscaledTime - start;
            const GameManager_TRIV_Multi* run = GameManager_TRIV_Multi::instance.get();
            // Tells a real finish from the other ways out of the loop: the manager is gone, the
            // frame limit was reached, or the series ended without a point for the player.
            if (!run || !run->successGame || run->scoreGamePlayer <= 0)
                state.SkipWithError("the bot did not finish a scored versus game");
            state.PauseTiming();
        }
        Services::Reset();
        PlayerPrefs::Close();
        state.ResumeTiming();
    }
    const double first = frames.empty() ? 0 : frames.front();
    // The first frame is taken off before sorting, as afterwards its place would be lost. Once
    // sorted, the worst frame is at the back and the median at half the size; with four frames
    // that is index 2, the upper of the middle two.
    if (!frames.empty()) frames.erase(frames.begin());
    std::sort(frames.begin(), frames.end());
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["first_frame_us"] = first;
    state.counters["frame_median_us"] = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["frame_worst_us"] = frames.empty() ? 0 : frames.back();
    // Adds back the first frame removed above.
    state.counters["frames"] = static_cast<double>(frames.size() + 1);
    std::filesystem::remove_all(data);
}
}  // namespace

BENCHMARK(VersusGame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
