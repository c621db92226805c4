#include "app/scenes/ChestLidPose.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace {
constexpr float kDegrees = 3.14159265f / 180.0f;
// An angle in (-180, 180].
float Signed(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}
}  // namespace

void ChestLidPose::LateUpdate() {
    const GameObject* h = hinge.get();
    if (!h) return;
    const Vector3 turn = h->transform.localEulerAngles();
    Pose(Signed(turn.z), Signed(turn.y));
}

void ChestLidPose::Pose(float openDegrees, float rattleDegrees) {
    const float open = std::clamp(openDegrees, 0.0f, 180.0f) * kDegrees;
    const float rise = depth * std::sin(open);        // the inside, seen standing over the hinge
    const float face = frontHeight * std::cos(open);  // the front face, shortened as it tips back
    if (RectTransform* in = inside.get()) {
        in->gameObject()->SetActive(rise > 0.5f);
        in->sizeDelta.y = std::max(rise, 0.0f);
    }
    if (RectTransform* f = front.get()) {
        f->gameObject()->SetActive(face > 0.5f);
        f->SetAnchoredPosition({0, std::max(rise, 0.0f)});
        f->transform().localScale = {1, std::max(face, 0.0f) / std::max(frontHeight, 1.0f), 1};
    }
    if (RectTransform* g = gold.get()) {
        const float shown = goldRise * std::min(1.0f, std::sin(open) * 1.5f);
        g->gameObject()->SetActive(shown > 0.5f);
        g->SetAnchoredPosition({0, shown - g->sizeDelta.y});
    }
    // Shut, the lid rattles: it tilts a little on its hinge line as the hinge turns about Y.
    if (RectTransform* l = lid.get())
        l->transform().localRotation = Quaternion::Euler(0, 0, open > 0 ? 0 : rattleDegrees * 0.3f);
}
