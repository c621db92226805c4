#pragma once
// A box collider: centre and size in the object's local space.
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();

    // The world box of the transformed box. A rotated box is approximated by the axis-aligned box
    // around it (exact for the run's unrotated floors, triggers and characters).
    Bounds WorldBounds() const override;
};
