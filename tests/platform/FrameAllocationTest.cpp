// A whole engine frame in steady state (updates, repeating calls, tweens, physics, agents) makes no
// heap allocation.
#include "AllocationCounter.h"
#include "TestWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

namespace {

// Walks back and forth between a and b, so pathfinding, movement and trigger contacts go on during
// the measured time.
class Walker : public Component {
public:
    Vector3 a, b;
    bool toB = false;
    int ticks = 0;
    void Start() override {
        InvokeRepeating("Tick", 0.1f, 0.25f, [this] { ++ticks; });
    }
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        // A new destination is set just when the last path is finished, so path requests recur now
        // and then instead of in each frame.
        if (agent->hasPath()) return;
        toB = !toB;
        agent->SetDestination(toB ? b : a);
    }
};

TEST_F(TestWorld, AFrameAllocatesNothingInSteadyState) {
    GameObject* floor = NewGameObject("trap");
    auto* trigger = floor->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // Centred at z 5, it spans z 3 to 7 across the walkers' way from z 0 to 10.
    trigger->size = {40, 2, 4};
    floor->transform.localPosition = {0, 0, 5};
    std::vector<Walker*> walkers;
    for (int i = 0; i < 200; ++i) {
        GameObject* g = NewGameObject("character");
        const float x = static_cast<float>(i % 20) - 10;
        g->transform.localPosition = {x, 0.25f, 0};
        g->AddComponent<BoxCollider>()->isTrigger = true;
        g->AddComponent<Rigidbody>()->useGravity = false;
        g->AddComponent<NavMeshAgent>()->speed = 4;
        auto* w = g->AddComponent<Walker>();
        w->a = {x, 0, 0};
        w->b = {x, 0, 10};
        walkers.push_back(w);
        GameObject* model = NewGameObject("model", &g->transform);
        Tween::MoveLocalY(model, 0.5f, 0.2f).setLoopPingPong(-1);
    }
    RunFor(3.0f);  // every buffer at its working size

    AllocationCounter::Start();
    RunFor(5.0f);
    // Counting stops before the checks, whose own allocations would otherwise be included.
    const long allocations = AllocationCounter::Stop();

    EXPECT_EQ(allocations, 0);
    // Over 8 seconds a call each 0.25 after the first 0.1 gives about 32 ticks. Warm-up alone
    // gives about 12, so passing 25 needs the calls to go on while allocations are counted.
    EXPECT_GT(walkers.front()->ticks, 25) << "the repeating calls really ran";
    EXPECT_GT(engine().physics().contactCount(), 0u) << "the crowd really crossed the trap";
}

}  // namespace
