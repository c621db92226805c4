/*
 * Each frame picks a target colour from the traps' openingTrap flags and eases the sign towards
 * it.
 */
#include "run/AnswerSignGlow.h"

#include <cmath>

#include "platform/core/MeshRenderer.h"
#include "platform/core/Time.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"

Color AnswerSignGlow::Target() const {
    const BehaviourTrap_TRIV_V2* t = trap.get();
    if (!t) return rest;
    if (t->openingTrap) return kWrong;
    if (const PlatformScript_TRIV_V2* platform = t->scriptParent.get())
        for (const Ref<BehaviourTrap_TRIV_V2>& other : platform->listTrap)
            if (other && other.get() != t && other->openingTrap) return kRight;
    return rest;
}

void AnswerSignGlow::Update() {
    MeshRenderer* m = sign.get();
    if (!m) return;
    // Exponential easing keeps the fade speed independent of frame rate: at rate 10, a tenth of a
    // second closes 1 - e^-1, about 63%, of the gap.
    const float k = 1.0f - std::exp(-kFadeRate * Time::deltaTime);
    m->color = Color::LerpUnclamped(m->color, Target(), k);
}
