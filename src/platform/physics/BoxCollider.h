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

private:
    // The last world box and everything it was worked out from, bit for bit: the box, and the place,
    // turn and scale of its object and of each parent up to the root. A crowd standing still gets its
    // boxes back without the matrices.
    struct Level {
        const Transform* transform;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    static constexpr int kCachedLevels = 4;
    Bounds Compute() const;
    mutable Level levels_[kCachedLevels] = {};
    mutable int cachedLevels_ = 0;  // 0: nothing cached
    mutable Vector3 cachedCenter_, cachedSize_;
    mutable Bounds cached_;
};
