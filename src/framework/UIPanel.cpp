/*
 * Shows and hides one panel by fading its canvas group or setting it at once. The object wakes
 * before a show and sleeps after a hide, and input is switched at the start of a fade, not at its
 * end. Each of these calls cancels the running fade through fadeId_ before touching the group,
 * because an old fade-out would still switch the object off after a new show.
 */
#include "framework/UIPanel.h"

#include "framework/UIController.h"
#include "framework/UIPanelAnimation.h"
#include "platform/tween/Tween.h"

namespace {
// The fallback matches the controller's own default duration.
float SwitcherDuration() {
    const UIController* ui = UIController::Instance.get();
    return ui ? ui->AnimationDuration : 0.25f;
}
Ease SwitcherEase() {
    const UIController* ui = UIController::Instance.get();
    return ui ? ui->AnimationEase : Ease::Linear;
}
}  // namespace

void UIPanel::Awake() {
    animation_ = gameObject()->GetComponent<UIPanelAnimation>();
}

UIPanelAnimation* UIPanel::panelAnimation() {
    // A scene builder may add the animation after the panel; look again until one is found.
    if (!animation_) animation_ = gameObject()->GetComponent<UIPanelAnimation>();
    return animation_.get();
}

CanvasGroup* UIPanel::canvasGroup() {
    if (!canvasGroup_) {
        CanvasGroup* cg = gameObject()->GetComponent<CanvasGroup>();
        // Added when missing, so callers can use the result without a null test.
        canvasGroup_ = cg ? cg : gameObject()->AddComponent<CanvasGroup>();
    }
    return canvasGroup_.get();
}

void UIPanel::Show(float animDuration) {
    gameObject()->SetActive(true);
    if (fadeId_ != -1) Tween::Cancel(fadeId_);
    CanvasGroup* cg = canvasGroup();
    cg->interactable = true;
    cg->blocksRaycasts = true;
    fadeId_ = Tween::CanvasAlpha(gameObject(), 1.0f, animDuration)
                  .setEase(SwitcherEase())
                  .setIgnoreTimeScale(true)
                  .id();
    if (UIPanelAnimation* a = panelAnimation()) a->ShowAnimation(animDuration);
}

void UIPanel::Hide(float /*animDuration*/) {
    if (fadeId_ != -1) Tween::Cancel(fadeId_);
    CanvasGroup* cg = canvasGroup();
    cg->interactable = false;
    cg->blocksRaycasts = false;
    // The length comes from the controller, not from the caller, and the panel's animation is
    // given the same value.
    const float duration = SwitcherDuration();
    // Holds the object, not the panel, and reads as null once the object is destroyed.
    Ref<GameObject> self = gameObject();
    fadeId_ = Tween::CanvasAlpha(gameObject(), 0.0f, duration)
                  .setEase(SwitcherEase())
                  .setIgnoreTimeScale(true)
                  .setOnComplete([self] {
                      if (self) self->SetActive(false);
                  })
                  .id();
    if (UIPanelAnimation* a = panelAnimation()) a->HideAnimation(duration);
}

void UIPanel::ShowInstantly() {
    gameObject()->SetActive(true);
    if (fadeId_ != -1) Tween::Cancel(fadeId_);
    // No fade is left, so the next call has nothing to cancel.
    fadeId_ = -1;
    CanvasGroup* cg = canvasGroup();
    cg->interactable = true;
    cg->blocksRaycasts = true;
    cg->alpha = 1.0f;
}

void UIPanel::HideInstantly() {
    if (fadeId_ != -1) Tween::Cancel(fadeId_);
    fadeId_ = -1;
    CanvasGroup* cg = canvasGroup();
    cg->alpha = 0.0f;
    cg->interactable = false;
    cg->blocksRaycasts = false;
    gameObject()->SetActive(false);
}
