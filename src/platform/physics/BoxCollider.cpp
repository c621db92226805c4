#include "platform/physics/BoxCollider.h"

#include <cmath>

Bounds BoxCollider::WorldBounds() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 c = m.MultiplyPoint(center);
    const Vector3 h = size * 0.5f;
    // Half extents of the box's world AABB: each world axis sums the absolute projections of the
    // three transformed local half axes.
    const Vector3 e{std::fabs(m.m[0] * h.x) + std::fabs(m.m[4] * h.y) + std::fabs(m.m[8] * h.z),
                    std::fabs(m.m[1] * h.x) + std::fabs(m.m[5] * h.y) + std::fabs(m.m[9] * h.z),
                    std::fabs(m.m[2] * h.x) + std::fabs(m.m[6] * h.y) + std::fabs(m.m[10] * h.z)};
    return {c - e, c + e};
}
