// Frames of the renderers at 1080x1920: the showcase scene with 300 characters, and a whole frame
// (engine step with 2500 live tweens, then the picture), as the screenshot mode and a window on the
// software renderer draw it; and, side by side, the software and the GPU renderer (OpenGL ES through
// EGL, llvmpipe without a GPU) on crowds of 300 and 1000 characters.
#include <benchmark/benchmark.h>

#include <ctime>

#include "app/scenes/ShowcaseScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/gl/GlWorldRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr int kCharacters = 300;

// The CPU time of all the process's threads (llvmpipe's included), in milliseconds: what a frame costs
// the machine, less swayed than the frame's real time by the other work a shared machine does.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void CountCpu(benchmark::State& state, double startMs) {
    if (state.iterations() > 0)
        state.counters["cpu_ms"] = (ProcessCpuMs() - startMs) / static_cast<double>(state.iterations());
}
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
// The showcase with a crowd of state.range(0) characters, drawn by the backend state.range(1) names;
// on the GPU, the 3D pass at most state.range(2) rows tall (1440, as the game draws; 1920, the
// picture's own size).
void BM_RenderCrowd(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Random::InitState(1);
    ShowcaseScene::Build(static_cast<int>(state.range(0)));
    engine.Step(kFrame);
    const auto backend = state.range(1) == 1 ? RenderBackend::Gpu : RenderBackend::Software;
    OffscreenRenderer renderer(1080, 1920, backend,
                               state.range(2) > 0 ? static_cast<int>(state.range(2))
                                                  : OffscreenRenderer::kDefaultMostWorldRows);
    if (renderer.backend() != backend) {
        state.SkipWithError("the GPU renderer could not start");
        return;
    }
    renderer.Render(engine);  // the first frame compiles the shaders
    const double cpu = ProcessCpuMs();
    for (auto _ : state) {
        engine.Step(kFrame);
        renderer.Render(engine);
    }
    CountCpu(state, cpu);
    state.SetLabel(backend == RenderBackend::Gpu ? "gpu" : "software");
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = renderer.lastTriangleCount();
}
BENCHMARK(BM_RenderCrowd)
    ->ArgNames({"characters", "gpu", "world_rows"})
    ->Args({300, 0, 0})
    ->Args({300, 1, 1440})
    ->Args({300, 1, 1920})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 1440})
    ->Args({1000, 1, 1920})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// A frame of the GPU backend with a popup's veil over the whole screen: blurring what lies under it
// (state.range(0) 1) against only darkening it (0).
void BM_RenderUnderPopupVeil(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Random::InitState(1);
    ShowcaseScene::Build(kCharacters);
    GameObject* canvas = NewGameObject("Popup Canvas");
    canvas->AddComponent<Canvas>()->sortingOrder = 50;
    GameObject* veilObject = CreateUIObject("Veil", &canvas->transform);
    veilObject->GetComponent<RectTransform>()->StretchToParent();
    auto* veil = veilObject->AddComponent<Image>();
    veil->color = {0, 0, 0, 0.55f};
    veil->blurBehind = state.range(0) == 1;
    engine.Step(kFrame);
    OffscreenRenderer renderer(1080, 1920, RenderBackend::Gpu);
    renderer.Render(engine);
    for (auto _ : state) {
        engine.Step(kFrame);
        renderer.Render(engine);
    }
    state.SetLabel(renderer.backend() == RenderBackend::Gpu ? "gpu" : "software");
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderUnderPopupVeil)
    ->ArgNames({"blur"})
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The GPU's own part of a frame: the instanced world pass and the read-back, without the UI.
void BM_GpuWorldPass(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Random::InitState(1);
    ShowcaseScene::Build(static_cast<int>(state.range(0)));
    engine.Step(kFrame);
    GlWorldRenderer gpu(1080, 1920, static_cast<int>(state.range(1)));
    if (!gpu.ok()) {
        state.SkipWithError("the GPU renderer could not start");
        return;
    }
    gpu.Render(engine);  // the first frame compiles the shaders
    std::vector<uint8_t> picture(static_cast<size_t>(gpu.width()) * static_cast<size_t>(gpu.height()) * 4);
    const double cpu = ProcessCpuMs();
    for (auto _ : state) {
        gpu.Render(engine);
        gpu.ReadInto(picture.data(), gpu.width() * 4, GlWorldRenderer::PixelOrder::Bgra);
    }
    CountCpu(state, cpu);
    state.SetLabel(gpu.rendererName());
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = gpu.lastDrawCalls();
}
BENCHMARK(BM_GpuWorldPass)
    ->ArgNames({"characters", "samples"})
    ->Args({300, 4})
    ->Args({300, 0})
    ->Args({1000, 4})
    ->Args({0, 4})
    ->Args({0, 0})
    ->Args({1000, 0})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
