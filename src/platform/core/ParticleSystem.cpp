/*
 * Runs a particle effect frame by frame. Play opens a cycle with a burst and wakes the updates;
 * Update hands the frame time to Simulate, which ages and moves the living particles before
 * emitting new ones. Two flags carry the state: emitting means new particles still come, while
 * playing lasts until the last particle dies, unless Stop or OnDisable drops both at once.
 */
#include "platform/core/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {
// A uniform direction on the unit sphere, from the global random generator.
Vector3 RandomDirection() {
    // Equal slices of height on a sphere have equal area, so a uniform z with a uniform angle
    // favours no direction, the poles included.
    const float z = Random::Range(-1.0f, 1.0f);
    const float a = Random::Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void ParticleSystem::Start() {
    started_ = true;
    // A Play or Stop given before this point wins, so an effect stopped right after creation stays
    // silent.
    if (playOnAwake && !commanded_) Play();
}

void ParticleSystem::OnEnable() {
    if (started_ && playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
    // Nothing left to emit or move: out of the frame's pass until the next Play (a crowd's idle effects).
    if (!emitting_ && particles_.empty()) SleepUpdates();
}

void ParticleSystem::Play() {
    commanded_ = true;
    if (playing_ && emitting_) return;
    WakeUpdates();
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    playing_ = emitting_ = true;
    time_ = 0;
    rateAccumulator_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    commanded_ = true;
    playing_ = emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the living particles; the dead are swapped out so the list stays contiguous.
    const Vector3 accel = Physics::gravity * gravityModifier;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place and i stays put, so the moved particle
            // is aged in the same pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        if (colorOverLifetime) {
            const Color over =
                Color::LerpUnclamped(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime);
            p.color = Multiply(startColor, over);
        }
        ++i;
    }

    if (emitting_) {
        // The floor keeps a zero duration from looping forever, as its steps would use up no time.
        const float cycle = std::max(duration, 1e-3f);
        float remaining = dt;
        while (emitting_ && remaining > 0) {
            const float toEnd = cycle - time_;
            const bool reachesEnd = remaining >= toEnd;
            const float step = reachesEnd ? toEnd : remaining;
            // Fractions carry over between frames: at rate 10 and steps of 0.25 s, 2.5 emits 2 and
            // keeps 0.5, then 3.0 emits 3.
            rateAccumulator_ += std::max(0.0f, rateOverTime) * step;
            const int count = static_cast<int>(rateAccumulator_);
            rateAccumulator_ -= static_cast<float>(count);
            Emit(count);
            time_ = reachesEnd ? cycle : time_ + step;
            remaining -= step;
            if (reachesEnd) {
                if (loop) {
                    time_ = 0;
                    Emit(burstCount);
                } else {
                    time_ = cycle;
                    emitting_ = false;
                }
            }
        }
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || startLifetime <= 0) return;
    const Vector3 origin = transform().position();
    const size_t room = static_cast<size_t>(std::max(0, maxParticles));
    // Particles beyond maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && particles_.size() < room; ++i) {
        const Vector3 dir = RandomDirection();
        Particle p;
        p.position = origin + dir * shapeRadius;
        p.velocity = dir * startSpeed;
        p.size = startSize;
        p.color = colorOverLifetime ? Multiply(startColor, colorOverLifetimeStart) : startColor;
        p.age = 0;
        p.lifetime = startLifetime;
        particles_.push_back(p);
    }
}
