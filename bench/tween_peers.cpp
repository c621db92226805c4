// 2500 float tweens of 0.4 to 0.87 s, eased in-out sine and played back and forth, one frame of
// 1/60 s per iteration, side by side: the game's tween engine (each value handed to an update action),
// the tweeny library (each value read back from its step), and a plain array of {from, to, elapsed,
// duration, ease} as the floor.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

namespace {
constexpr int kTweens = 2500;
constexpr float kFrame = 1.0f / 60.0f;

float DurationOf(int i) {
    return 0.4f + 0.013f * static_cast<float>(i % 37);
}

void BM_FloatTweens_Game(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Tween::SetCapacity(kTweens);
    float sum = 0;
    for (int i = 0; i < kTweens; ++i)
        Tween::Value(nullptr, 0, 1, DurationOf(i)).setLoopPingPong().setEase(Ease::InOutSine).setOnUpdate([&sum](float v) {
            sum += v;
        });
    TweenEngine& tweens = engine.tweens();
    for (auto _ : state) {
        tweens.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * tweens.ActiveCount());
}
BENCHMARK(BM_FloatTweens_Game)->Unit(benchmark::kMicrosecond);

void BM_FloatTweens_Tweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.0f)
                             .to(1.0f)
                             .during(static_cast<uint32_t>(DurationOf(i) * 1000.0f))
                             .via(tweeny::easing::sinusoidalInOut));
    float sum = 0;
    constexpr uint32_t kFrameMs = 16;
    for (auto _ : state) {
        for (auto& t : tweens) {
            sum += t.step(kFrameMs);
            // Back and forth: turn at either end.
            if (t.progress() >= 1.0f)
                t.backward();
            else if (t.progress() <= 0.0f)
                t.forward();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FloatTweens_Tweeny)->Unit(benchmark::kMicrosecond);

struct PlainTween {
    float from, to, elapsed, duration;
    float (*ease)(float);
    bool back;
};

float InOutSine(float p) {
    return -(std::cos(std::numbers::pi_v<float> * p) - 1.0f) / 2.0f;
}

void BM_FloatTweens_PlainArray(benchmark::State& state) {
    std::vector<PlainTween> tweens;
    for (int i = 0; i < kTweens; ++i) tweens.push_back({0, 1, 0, DurationOf(i), &InOutSine, false});
    float sum = 0;
    for (auto _ : state) {
        for (PlainTween& t : tweens) {
            t.elapsed += kFrame;
            if (t.elapsed >= t.duration) {
                t.elapsed -= t.duration;
                t.back = !t.back;
            }
            const float p = t.elapsed / t.duration;
            const float e = t.ease(t.back ? 1.0f - p : p);
            sum += t.from + (t.to - t.from) * e;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FloatTweens_PlainArray)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
