#pragma once
// Base of the colliders: solid or trigger, on the object's layer, registered with the physics world
// while enabled on an active object.
#include <cstdint>

#include "platform/core/Bounds.h"
#include "platform/core/GameObject.h"

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger holds nothing up and is not hit by ray casts unless asked; it reports entries.
    bool isTrigger = false;

    // The body this collider moves with: the registered rigid body on its object or the nearest
    // parent, resolved when the collider or a body is enabled. Null for a static collider.
    Rigidbody* attachedRigidbody() const { return attachedRigidbody_; }
    // The world box, from the transform at the time of the call.
    virtual Bounds WorldBounds() const = 0;
    // The world box as of the last physics step (what the trigger pass used).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;  // set while registered
    uint32_t index_ = 0;             // slot in the world's collider array
    Rigidbody* attachedRigidbody_ = nullptr;
};
