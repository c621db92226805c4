/*
 * Polls its popups after each frame's updates and fades its own object out through a canvas
 * group's alpha, so the object stays active and can fade back in.
 */
#include "app/scenes/HideUnderPopups.h"

#include "platform/ui/CanvasGroup.h"

void HideUnderPopups::Awake() {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    group_ = group;
}

bool HideUnderPopups::AnyPopupShown() const {
    for (const Ref<GameObject>& p : popups) {
        const GameObject* g = p.get();
        if (g && g->activeInHierarchy() && g->transform.localScale.x > 0.01f) return true;
    }
    return false;
}

void HideUnderPopups::LateUpdate() {
    if (CanvasGroup* group = group_.get()) group->alpha = AnyPopupShown() ? 0.0f : 1.0f;
}
