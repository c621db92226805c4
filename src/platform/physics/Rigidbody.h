#pragma once
// A rigid body: moves its object under gravity and its velocity; colliders on it (or its children)
// move with it and take part in trigger events.
#include <cstdint>

#include "platform/core/GameObject.h"

class PhysicsWorld;

enum class ForceMode { Force, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;
    float drag = 0.0f;  // fraction of the velocity lost per second
    bool useGravity = true;
    // Moved only by game code (tweens, navigation); never by gravity or velocity.
    bool isKinematic = false;
    Vector3 velocity = Vector3::zero();

    // Applied at the next physics step: Force over the step (divided by mass), Impulse at once
    // (divided by mass), VelocityChange at once (mass ignored).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    // The component's Update comes back (see Component::WakeUpdates) at every physics step that moves
    // the body under its velocity: what follows its fall may sleep while it is kinematic.
    void WakeOnMove(Component* c) { moveWatchers_.emplace_back(c); }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    uint32_t index_ = 0;             // slot in the world's body array
    Vector3 pendingForce_ = Vector3::zero();
    Vector3 pendingVelocityChange_ = Vector3::zero();
    std::vector<Ref<Component>> moveWatchers_;
};
