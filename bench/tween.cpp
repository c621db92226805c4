// One frame of the tween engine with 2500 live tweens of mixed kinds on 500 objects, as at the start of a
// run (the run controller gives the library room for 2500).
#include "platform/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MeshRenderer.h"

namespace {
// Each object gets five tweens, so 500 objects give the 2500 passed to SetCapacity. A change to
// this count or to the tweens per object needs that number changed too.
constexpr int kObjects = 500;
constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Tween::SetCapacity(2500);
    float sum = 0;
    std::vector<GameObject*> objects;
    for (int i = 0; i < kObjects; ++i) {
        // Builds chains of four: objects 0, 4, 8 have no parent, while 1 hangs under 0, 2 under 1
        // and 3 under 2.
        GameObject* parent = i % 4 == 0 ? nullptr : objects[static_cast<size_t>(i - 1)];
        GameObject* g = engine.CreateGameObject("crowd", parent ? &parent->transform : nullptr);
        g->AddComponent<MeshRenderer>();
        objects.push_back(g);
        // The 37 lengths run from 0.4 s to 0.868 s, which spreads the turns over many frames
        // instead of letting all tweens turn in the same one.
        const float t = 0.4f + 0.013f * static_cast<float>(i % 37);
        Tween::Move(g, {1, 2, 3}, t).setLoopPingPong().setEase(Ease::InOutSine);
        Tween::Scale(g, {1.2f, 1.2f, 1.2f}, t).setLoopPingPong().setEase(Ease::OutBack);
        if (i % 2 == 0)
            Tween::RotateAround(g, Vector3::up(), 360, t).setRepeatForever();
        else
            Tween::RotateZ(g, 15, t).setLoopPingPong();
        Tween::Color(g, Color::red(), t).setLoopPingPong().setEase(Ease::OutQuad);
        Tween::Value(g, 0, 1, t).setLoopPingPong().setOnUpdate([&sum](float v) { sum += v; });
    }
    TweenEngine& tweens = engine.tweens();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["tweens_per_frame"] = static_cast<double>(tweens.ActiveCount());
    // Every tween loops or repeats forever, so the count read after the loop also stands for the
    // frames before it.
    state.SetItemsProcessed(state.iterations() * tweens.ActiveCount());
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
