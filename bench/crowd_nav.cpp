// One frame of a big crowd: 1000 characters, each with a navigation agent walking back and forth
// between two points, a hop tween on its model (ping-pong for ever, as the idle crowd hops), a trigger
// box and a rigid body (the character's `rigd`, gravity off until it falls), crossing a row of trap
// triggers; reports the time of one engine step. The "AsInTheRun" cases set the crowd up as the game's
// run does: characters on their own layer, which the collision matrix keeps from touching itself, and
// 2500 live tweens (the hop, a sway of every model and a counter on every other character).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace {

// Turns the agent around at either end of its lane.
class Shuttle : public Component {
public:
    Vector3 a, b;
    bool toB = true;
    int entries = 0;
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (agent->hasPath()) return;
        toB = !toB;
        agent->SetDestination(toB ? b : a);
    }
    void OnTriggerEnter(Collider&) override { ++entries; }
};

// The crowd scene, warmed up: everybody started, buffers at their working size.
constexpr int kCharacterLayer = 8;

std::unique_ptr<Engine> BuildCrowd(int count, bool asInTheRun = false) {
    Log::SetEcho(false);
    Random::InitState(1);
    auto engine = std::make_unique<Engine>();
    if (asInTheRun) {
        Physics::IgnoreLayerCollision(kCharacterLayer, kCharacterLayer);
        Tween::SetCapacity(2500);
    }

    // Four trap volumes across the lanes.
    for (int t = 0; t < 4; ++t) {
        GameObject* trap = NewGameObject("trap");
        trap->transform.localPosition = {0, 0, 10.0f + static_cast<float>(t) * 8};
        auto* box = trap->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {80, 2, 4};
    }
    const int columns = 40;
    for (int i = 0; i < count; ++i) {
        GameObject* g = NewGameObject("character");
        if (asInTheRun) g->layer = kCharacterLayer;
        const float x = static_cast<float>(i % columns) * 1.5f - 30;
        const float z = static_cast<float>(i / columns) * 0.8f;
        g->transform.localPosition = {x, 0.25f, z};
        auto* box = g->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f, 0.5f};
        g->AddComponent<Rigidbody>()->useGravity = false;
        auto* agent = g->AddComponent<NavMeshAgent>();
        agent->speed = Random::Range(3.0f, 5.0f);
        auto* shuttle = g->AddComponent<Shuttle>();
        shuttle->a = {x, 0, z};
        shuttle->b = {x, 0, z + 40};
        // The visible model hops on its own, out of step with the others.
        GameObject* model = NewGameObject("model", &g->transform);
        Tween::MoveLocalY(model, 0.5f, Random::Range(0.15f, 0.3f)).setLoopPingPong(-1).setEase(Ease::OutQuad);
        if (asInTheRun) {
            Tween::RotateZ(model, 10, Random::Range(0.3f, 0.6f)).setLoopPingPong(-1).setEase(Ease::InOutSine);
            if (i % 2 == 0) Tween::Value(g, 0, 1, Random::Range(0.5f, 1.0f)).setLoopPingPong(-1).setOnUpdate([](float) {});
        }
    }
    for (int f = 0; f < 120; ++f) engine->Step(1.0f / 60.0f);
    return engine;
}

void BM_CrowdNavFrame(benchmark::State& state) {
    auto engine = BuildCrowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) engine->Step(1.0f / 60.0f);

    state.counters["colliders"] = static_cast<double>(engine->physics().colliderCount());
    state.counters["contacts"] = static_cast<double>(engine->physics().contactCount());
    state.counters["tweens"] = static_cast<double>(Tween::ActiveCount());
    state.SetLabel("time per iteration = one frame");
}

// The physics share of that frame: bodies, the trigger sweep and the entries (the crowd stands still).
void BM_CrowdPhysicsStep(benchmark::State& state) {
    auto engine = BuildCrowd(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) engine->physics().Step(1.0f / 60.0f);
    state.counters["contacts"] = static_cast<double>(engine->physics().contactCount());
}

}  // namespace

BENCHMARK(BM_CrowdNavFrame)->ArgsProduct({{1000}, {0, 1}})->ArgNames({"crowd", "asInTheRun"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdPhysicsStep)->ArgsProduct({{1000}, {0, 1}})->ArgNames({"crowd", "asInTheRun"})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
