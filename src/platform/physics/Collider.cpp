/*
 * Keeps a collider's place in the physics world in step with its being enabled.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

Collider::~Collider() {
    // Destroyed while registered, it would leave the world a dangling pointer.
    if (world_) world_->RemoveCollider(this);
}

void Collider::OnEnable() {
    if (Engine* engine = Engine::Current()) engine->physics().AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

Bounds Collider::bounds() const {
    return world_ ? world_->CachedBounds(*this) : WorldBounds();
}
