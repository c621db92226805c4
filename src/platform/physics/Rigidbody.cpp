/*
 * Keeps a body listed in the current engine's physics world while enabled, and queues forces in
 * two sums for the next step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // A mass of zero or less gives 0, so an impulse adds nothing.
    const float invMass = mass > 0 ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force * invMass;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->physics().AddBody(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(this);
}
