/*
 * Keeps a list of enabled cameras, picks the main one from it, and converts between world
 * positions and screen pixels. OnEnable and OnDisable maintain the list. Both projections use the
 * same vertical field of view and aspect ratio, so they must be changed together to stay each
 * other's inverse.
 */
#include "platform/core/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Input.h"

namespace {
std::vector<Ref<Camera>>& Cameras() {
    static std::vector<Ref<Camera>> cams;
    return cams;
}
}  // namespace

void Camera::OnEnable() { Cameras().emplace_back(this); }

void Camera::OnDisable() {
    auto& cams = Cameras();
    cams.erase(std::remove_if(cams.begin(), cams.end(), [this](const Ref<Camera>& r) { return !r || r.get() == this; }),
               cams.end());
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (const Ref<Camera>& r : Cameras()) {
        Camera* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // The fallback is the camera enabled earliest, used if no later one has the tag.
        if (!first) first = c;
    }
    return first;
}

Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
    const Transform& t = transform();
    return t.rotation().Inverse() * (world - t.position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const float h = static_cast<float>(Screen::height);
    const float w = static_cast<float>(Screen::width);
    // Half the view height at depth 1: about 0.577 for 60 degrees.
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Pixels become -1..1 from left to right: x 600 of 800 gives 0.5.
    const float nx = (screen.x / w) * 2.0f - 1.0f;
    const float ny = (screen.y / h) * 2.0f - 1.0f;
    const Vector3 dirCam{nx * tanHalf * (w / h), ny * tanHalf, 1.0f};
    const Transform& t = transform();
    return {t.position(), (t.rotation() * dirCam).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 c = WorldToCameraPoint(world);
    const float h = static_cast<float>(Screen::height);
    const float w = static_cast<float>(Screen::width);
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Avoids dividing by zero at the camera's own plane; the returned z is still the real depth.
    const float z = std::fabs(c.z) < 1e-6f ? 1e-6f : c.z;
    const float nx = c.x / (z * tanHalf * (w / h));
    const float ny = c.y / (z * tanHalf);
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, c.z};
}
