#pragma once
// An axis-aligned box in world space, as colliders report it.
#include <cmath>
#include <utility>

#include "platform/core/Math.h"

struct Bounds {
    Vector3 min;
    Vector3 max;

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    // Touching boxes count as overlapping.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    // Distance along the ray to where it enters the box; false when it misses, or starts inside
    // (a ray cast from inside a collider does not report that collider).
    bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const;
};

inline bool Bounds::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
    if (Contains(ray.origin)) return false;
    float tEnter = -INFINITY;
    float tExit = INFINITY;
    int enterAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (std::fabs(d) < 1e-12f) {
            if (o < min[axis] || o > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - o) / d;
        float t1 = (max[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > tEnter) {
            tEnter = t0;
            enterAxis = axis;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    if (tEnter < 0) return false;
    distance = tEnter;
    normal = Vector3::zero();
    normal[enterAxis] = ray.direction[enterAxis] > 0 ? -1.0f : 1.0f;
    return true;
}
