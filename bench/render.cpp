// Frames of the software renderer at 1080x1920: the showcase scene with 300 characters, and a whole
// frame (engine step with 2500 live tweens, then the picture), as the screenshot mode and a window on
// the software renderer draw it.
#include <benchmark/benchmark.h>

#include "app/scenes/ShowcaseScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/sdl/OffscreenRenderer.h"

namespace {
constexpr int kCharacters = 300;
constexpr int kTweens = 2500;
constexpr float kFrame = 1.0f / 60.0f;

// The showcase with 300 characters; extra colour tweens on their bodies bring the live tweens to 2500.
ShowcaseScene* BuildScene(Engine& engine) {
    Random::InitState(1);
    Tween::SetCapacity(kTweens + 64);
    ShowcaseScene* scene = ShowcaseScene::Build(kCharacters);
    engine.Step(kFrame);  // Start launches the scene's own tweens
    for (int i = 0; Tween::ActiveCount() < kTweens; ++i) {
        GameObject* body = scene->crowd[static_cast<size_t>(i) % scene->crowd.size()]
                               .character->transform.GetChild(0)
                               ->gameObject();
        Tween::Value(body, 0, 1, 0.5f + 0.01f * static_cast<float>(i % 50)).setLoopPingPong();
    }
    return scene;
}

void BM_RenderShowcase(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    BuildScene(engine);
    OffscreenRenderer renderer(1080, 1920);
    for (auto _ : state) renderer.Render(engine);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = renderer.lastTriangleCount();
}
BENCHMARK(BM_RenderShowcase)->Unit(benchmark::kMillisecond);

void BM_FrameWithTweens(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    BuildScene(engine);
    OffscreenRenderer renderer(1080, 1920);
    for (auto _ : state) {
        engine.Step(kFrame);
        renderer.Render(engine);
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["tweens"] = Tween::ActiveCount();
}
BENCHMARK(BM_FrameWithTweens)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
