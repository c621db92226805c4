/*
 * After each frame's updates, tests the object's own scale and switches the mesh renderers of its
 * whole subtree to match.
 */
#include "run/HideWhenShrunk.h"

#include <cmath>

#include "platform/core/MeshRenderer.h"

namespace {
void ShowShapes(GameObject* g, bool shown) {
    for (MeshRenderer* m : g->GetComponents<MeshRenderer>()) m->SetEnabled(shown);
    for (Transform* child : g->transform.children()) ShowShapes(child->gameObject(), shown);
}
}  // namespace

void HideWhenShrunk::LateUpdate() {
    const Vector3 s = transform().localScale;
    // Sizes are compared without sign, so a mirrored axis of -1 is still drawn.
    const bool shown = std::fabs(s.x) > kNothing && std::fabs(s.y) > kNothing && std::fabs(s.z) > kNothing;
    ShowShapes(gameObject(), shown);
}
