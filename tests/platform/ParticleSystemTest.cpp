/*
 * Drives a particle emitter through simulated frames and checks how its particles are born, move,
 * fade and die. Most tests take a one-shot emitter from Burst, start it with Play, advance the
 * world with Step, then read the particles back; the looping test builds its own emitter, which
 * starts by itself. Settings are made before the emitter starts, because a burst is emitted inside
 * Play, without waiting for a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/ParticleSystem.h"
#include "platform/physics/Physics.h"
#include "platform/core/Random.h"
#include "support/TestWorld.h"

namespace {

class ParticleSystemTest : public TestWorld {
protected:
    // A coin burst: 20 particles at once, one short cycle, no steady emission.
    ParticleSystem* Burst(Vector3 pos = {1, 2, 3}) {
        GameObject* g = NewGameObject("winCoin");
        g->transform.localPosition = pos;
        auto* ps = g->AddComponent<ParticleSystem>();
        // An emitter with this flag on starts at its first frame; off, the test decides when the
        // burst is born.
        ps->playOnAwake = false;
        ps->loop = false;
        ps->duration = 0.5f;
        ps->rateOverTime = 0;
        ps->burstCount = 20;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 4;
        ps->startSize = 0.3f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstFliesOutAndDiesAfterItsLifetime) {
    ParticleSystem* ps = Burst();
    Step();
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    ASSERT_EQ(ps->particleCount(), 20);
    EXPECT_TRUE(ps->isPlaying());
    Step(30);
    for (const Particle& p : ps->particles()) {
        // 30 frames are half a second, so at speed 4 a particle is 2 units from the emitter.
        EXPECT_NEAR(Vector3::Distance(p.position, {1, 2, 3}), 4 * 30 * kFrame, 1e-3f)
            << "outwards at start speed";
        EXPECT_FLOAT_EQ(p.size, 0.3f);
    }
    EXPECT_FALSE(ps->isEmitting()) << "one cycle of 0.5 s is over";
    EXPECT_TRUE(ps->isPlaying()) << "its particles still live";
    // 59 frames are just under the 1 s lifetime and 61 just over it, so rounding at frame 60
    // cannot decide the result.
    Step(29);
    EXPECT_EQ(ps->particleCount(), 20);
    Step(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ColourOverLifetimeAndGravity) {
    ParticleSystem* ps = Burst();
    ps->startColor = {1, 1, 0, 1};
    ps->colorOverLifetime = true;
    ps->colorOverLifetimeStart = {1, 1, 1, 1};
    ps->colorOverLifetimeEnd = {0, 0, 1, 0};
    ps->gravityModifier = 2;
    // Without a start speed, the velocity checked below comes from gravity alone.
    ps->startSpeed = 0;
    ps->Play();
    EXPECT_EQ(ps->particles()[0].color, (Color{1, 1, 0, 1}));
    Step(30);
    const Particle& p = ps->particles()[0];
    // Halfway through life the gradient is (0.5, 0.5, 1, 0.5); multiplied by the start colour (1,
    // 1, 0, 1) it gives (0.5, 0.5, 0, 0.5).
    EXPECT_NEAR(p.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.b, 0.0f, 1e-4f) << "start colour has no blue";
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 2 * Physics::gravity.y * 0.5f, 1e-3f);
    EXPECT_LT(p.position.y, 2.0f);
}

TEST_F(ParticleSystemTest, SameSeedSameParticles) {
    auto run = [this] {
        // Both runs need the same seed right before their burst, or the second would continue the
        // random sequence of the first.
        Random::InitState(77);
        ParticleSystem* ps = Burst();
        ps->Play();
        Step(10);
        std::vector<Vector3> out;
        for (const Particle& p : ps->particles()) out.push_back(p.position);
        Destroy(ps->gameObject());
        Step();
        return out;
    };
    const auto a = run();
    const auto b = run();
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a[0], a[1]) << "directions differ within a burst";
}

TEST_F(ParticleSystemTest, LoopingRateAndTheParticleCap) {
    GameObject* g = NewGameObject("smoke");
    auto* ps = g->AddComponent<ParticleSystem>();  // plays on awake, loops
    ps->duration = 1;
    ps->rateOverTime = 30;
    ps->burstCount = 5;
    ps->startLifetime = 10;
    Step();
    EXPECT_TRUE(ps->isPlaying()) << "plays at its first frame";
    RunFor(2.0f - kFrame);
    // Two cycles: two bursts and 30 a second.
    EXPECT_NEAR(ps->particleCount(), 2 * 5 + 60, 1);
    // The count is near 70, so the cap is reached within the next 2 s; the 10 s lifetime keeps
    // deaths from lowering it.
    ps->maxParticles = 80;
    RunFor(2);
    EXPECT_EQ(ps->particleCount(), 80);
    ps->Stop();
    // An explicit stop ends playing at once, unlike a finished cycle, which counts as playing
    // until its last particle dies.
    EXPECT_FALSE(ps->isPlaying());
    RunFor(1);
    EXPECT_EQ(ps->particleCount(), 80) << "stopped: no new particles, the old ones live on";
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAgainAfterTheBurstRestartsIt) {
    ParticleSystem* ps = Burst();
    ps->Play();
    ps->Play();  // still emitting: no second burst
    EXPECT_EQ(ps->particleCount(), 20);
    // 40 frames are about 0.67 s: past the 0.5 s cycle but within the 1 s lifetime, so the next
    // burst makes 20 + 20.
    Step(40);  // the cycle is over, the particles still fly
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 40);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
