/*
 * Answers for one object by walking from it up to the root and combining the enabled groups on the
 * way. A null object meets no groups and gets the neutral answer: alpha 1, or true.
 */
#include "platform/CanvasGroup.h"

// Alphas multiply: 0.5 on the object and 0.5 on a parent give 0.25.
float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1.0f;
    for (const Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
        for (CanvasGroup* cg : t->gameObject()->GetComponents<CanvasGroup>())
            if (cg->enabled()) a *= cg->alpha;
    return a;
}

// Does both checks below in one walk: a single group failing either one is enough to refuse input.
bool CanvasGroup::AcceptsInput(const GameObject* g) {
    for (const Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
        for (CanvasGroup* cg : t->gameObject()->GetComponents<CanvasGroup>())
            if (cg->enabled() && (!cg->interactable || !cg->blocksRaycasts)) return false;
    return true;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* g) {
    for (const Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
        for (CanvasGroup* cg : t->gameObject()->GetComponents<CanvasGroup>())
            if (cg->enabled() && !cg->blocksRaycasts) return false;
    return true;
}

bool CanvasGroup::IsInteractable(const GameObject* g) {
    for (const Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
        for (CanvasGroup* cg : t->gameObject()->GetComponents<CanvasGroup>())
            if (cg->enabled() && !cg->interactable) return false;
    return true;
}
