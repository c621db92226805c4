#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <cstring>

namespace {
bool SameBits(const void* a, const void* b, size_t n) {
    return std::memcmp(a, b, n) == 0;
}
}  // namespace

Bounds BoxCollider::WorldBounds() const {
    // The chain as it stands now, compared with the one the cached box came from.
    Level now[kCachedLevels];
    int depth = 0;
    const Transform* t = &transform();
    for (; t && depth < kCachedLevels; t = t->parent(), ++depth)
        now[depth] = {t, t->localPosition, t->localRotation, t->localScale};
    if (t) {  // deeper than the cache holds
        cachedLevels_ = 0;
        return Compute();
    }
    bool same = depth == cachedLevels_ && SameBits(&center, &cachedCenter_, sizeof center) &&
                SameBits(&size, &cachedSize_, sizeof size);
    for (int i = 0; same && i < depth; ++i)
        same = now[i].transform == levels_[i].transform &&
               SameBits(&now[i].position, &levels_[i].position, sizeof(Vector3)) &&
               SameBits(&now[i].rotation, &levels_[i].rotation, sizeof(Quaternion)) &&
               SameBits(&now[i].scale, &levels_[i].scale, sizeof(Vector3));
    if (same) return cached_;
    cached_ = Compute();
    for (int i = 0; i < depth; ++i) levels_[i] = now[i];
    cachedLevels_ = depth;
    cachedCenter_ = center;
    cachedSize_ = size;
    return cached_;
}

Bounds BoxCollider::Compute() const {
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
