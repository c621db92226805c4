#include "platform/ui/CanvasGroup.h"

namespace {
// Calls fn on every enabled canvas group of the object and its ancestors until fn returns false;
// no allocation, as buttons and the renderer ask every frame.
template <class Fn>
void ForEachGroup(const GameObject* g, Fn&& fn) {
    for (const Transform* t = g ? &g->transform : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (const auto* cg = dynamic_cast<const CanvasGroup*>(c.get()); cg && cg->enabled())
                if (!fn(*cg)) return;
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* g) {
    float a = 1.0f;
    ForEachGroup(g, [&a](const CanvasGroup& cg) {
        a *= cg.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AcceptsInput(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&ok](const CanvasGroup& cg) { return ok = cg.interactable && cg.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&ok](const CanvasGroup& cg) { return ok = cg.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::IsInteractable(const GameObject* g) {
    bool ok = true;
    ForEachGroup(g, [&ok](const CanvasGroup& cg) { return ok = cg.interactable; });
    return ok;
}
