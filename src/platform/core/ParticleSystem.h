#pragma once
// A particle effect: bursts and a steady rate of particles flying out of the object's position,
// simulated in world space into a contiguous list that the renderer draws as coloured squares.
#include <vector>

#include "platform/core/GameObject.h"

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1;
    Color color;
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    // Main module.
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    // Starts at the first frame (fields set after AddComponent are taken into account), and again
    // whenever the object is switched back on.
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // multiple of the physics gravity
    int maxParticles = 1000;

    // Emission: `burstCount` particles at the start of every cycle, plus `rateOverTime` per second.
    int burstCount = 0;
    float rateOverTime = 10.0f;

    // Shape: particles leave from a sphere of this radius around the object, outwards.
    float shapeRadius = 0.0f;

    // Colour over lifetime: the start colour is multiplied by a blend from the first colour (born)
    // to the second (dying).
    bool colorOverLifetime = false;
    Color colorOverLifetimeStart = Color::white();
    Color colorOverLifetimeEnd = Color::white();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    // A hidden effect is cleared; shown again, it starts over if it plays on awake.
    void OnDisable() override;

    // Starts emitting from the beginning of a cycle; already playing and emitting, it changes nothing.
    void Play();
    // Stops emitting; living particles fly on to the end of their lifetime unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Advances the effect by dt seconds (Update calls this with the frame's scaled time).
    void Simulate(float dt);

    // Playing: emitting, or a finished cycle whose particles are still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    float time_ = 0;
    float rateAccumulator_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool started_ = false;
    bool commanded_ = false;  // Play or Stop was called before the first frame: no automatic start
};
