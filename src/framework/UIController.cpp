/*
 * Looks panels up by name or index, fades or switches them, and keeps a history for going back.
 * Both ways of showing wake the target and set the camera blur first, then hide the others if
 * asked, record the target and show it. The panels carry out their own fades and take the easing
 * from this controller. The bottom margin is only noted when requested; the next Update applies it
 * to the screen rectangle.
 */
#include "framework/UIController.h"

#include "framework/CameraManager.h"
#include "platform/ui/Image.h"
#include "platform/core/Input.h"  // Screen
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

void UIController::Awake() {
    Instance = this;
    if (Image* flash = FlashImage.get()) flash->color = Color{1, 1, 1, 0};
    if (GameObject* lock = RewardedLoadingLockGo.get()) lock->SetActive(false);
}

void UIController::Update() {
    if (!scheduleUpdateOffset) return;
    // Cleared before the check, so a missing rectangle is logged once per request, not every
    // frame.
    scheduleUpdateOffset = false;
    RectTransform* rt = ScreenOffset.get();
    if (!rt) {
        Log::Error(" SCREEN OFFSET NOT FOUND");
        return;
    }
    // Only the bottom edge moves: raise the bottom by the margin, keep the top where it was.
    const float oldBottom = rt->anchoredPosition().y - rt->sizeDelta.y * rt->pivot.y;
    const float top = oldBottom + rt->sizeDelta.y;
    const float bottom = lastBottomOffset;
    // With bottom 0, top 1920, pivot 0.5 and a margin of 100, the height becomes 1820 and the
    // pivot sits at 100 + 910 = 1010, so the top stays at 1920. The margin is an absolute
    // position, so repeated requests do not add up.
    rt->sizeDelta.y = top - bottom;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, bottom + rt->sizeDelta.y * rt->pivot.y});
}

int UIController::GetPanelIndex(UIPanelName name) const {
    int found = -1;
    // No early exit: when two panels share a name, the last one wins.
    for (size_t i = 0; i < UIPanels.size(); ++i)
        if (const UIPanel* p = UIPanels[i].get(); p && p->PanelName == name) found = static_cast<int>(i);
    return found;
}

UIPanel* UIController::GetPanel(UIPanelName name) const {
    const int i = GetPanelIndex(name);
    return i < 0 ? nullptr : UIPanels[static_cast<size_t>(i)].get();
}

UIPanel* UIController::FindPanelOrLog(UIPanelName name) const {
    UIPanel* panel = GetPanel(name);
    if (!panel) Log::Error("[UIController] Panel not found : " + ToString(name));
    return panel;
}

UIPanel* UIController::PanelAt(int index) const {
    // Unlike the lookup by name, a bad index gives null without a log line.
    if (index < 0 || index >= static_cast<int>(UIPanels.size())) return nullptr;
    return UIPanels[static_cast<size_t>(index)].get();
}

// The first steps of both ways of showing: the panel wakes and sets the blur behind it.
UIPanel* UIController::PreparePanel(UIPanelName name) {
    UIPanel* panel = FindPanelOrLog(name);
    if (!panel) return nullptr;
    panel->gameObject()->SetActive(true);
    // Set on each show, so a panel that wants no blur also asks for it to be switched off.
    if (CameraManager* cams = CameraManager::Instance.get()) cams->SetMainCameraBlur(panel->BlurBackground);
    return panel;
}

void UIController::Remember(UIPanel* panel) {
    // A panel already on top is not added again; going back relies on this, since it shows the
    // entry that has just become the top.
    if (screenHistory.empty() || screenHistory.back().get() != panel) screenHistory.emplace_back(panel);
}

void UIController::ShowPanel(UIPanelName name, bool HideOtherPanels) {
    UIPanel* panel = PreparePanel(name);
    if (!panel) return;
    if (HideOtherPanels)
        for (auto& r : UIPanels)
            if (UIPanel* p = r.get(); p && p != panel) p->Hide(AnimationDuration);
    Remember(panel);
    panel->Show(AnimationDuration);
}

void UIController::ShowPanelInstantly(UIPanelName name, bool hideOtherPanels) {
    UIPanel* panel = PreparePanel(name);
    if (!panel) return;
    // Every panel goes, the target included: its contents see a hide and a show in the same frame.
    if (hideOtherPanels)
        for (auto& r : UIPanels)
            if (UIPanel* p = r.get()) p->HideInstantly();
    Remember(panel);
    panel->ShowInstantly();
}

void UIController::HidePanel(UIPanelName name) {
    if (UIPanel* p = FindPanelOrLog(name)) p->Hide(AnimationDuration);
}

void UIController::HidePanelInstantly(UIPanelName name) {
    if (UIPanel* p = FindPanelOrLog(name)) p->HideInstantly();
}

void UIController::HidePanel(int index) {
    if (UIPanel* p = PanelAt(index)) p->Hide(AnimationDuration);
}

void UIController::HidePanelInstantly(int index) {
    if (UIPanel* p = PanelAt(index)) p->HideInstantly();
}

// Drops the top screen of the history and gives the one under it (null when there is none to go back to).
UIPanel* UIController::StepBack() {
    if (screenHistory.size() < 2) {
        Log::Error("Not enough screens in history");
        return nullptr;
    }
    // From A, B, C this drops C and returns B; a destroyed B would read as null, and the callers
    // then show nothing.
    screenHistory.pop_back();
    return screenHistory.back().get();
}

void UIController::ShowPreviousPanel() {
    if (UIPanel* p = StepBack()) ShowPanel(p->PanelName, true);
}

void UIController::ShowPreviousPanelInstantly() {
    if (UIPanel* p = StepBack()) ShowPanelInstantly(p->PanelName, true);
}

void UIController::Flash() {
    Image* flash = FlashImage.get();
    if (!flash) {
        Log::Error("Can't flash because FlashImage is null");
        return;
    }
    // A fade left from an earlier flash would work against the new one.
    if (flashTweenId_ != -1) Tween::Cancel(flashTweenId_);
    flash->gameObject()->SetActive(true);
    flash->color = Color::white();
    flashTweenId_ =
        Tween::Alpha(flash->gameObject(), 0.0f, FlashDuration).setFrom(FlashForce).setEase(FlashEase).id();
}

void UIController::SetLoadingLockScreenState(bool locked) {
    if (GameObject* lock = RewardedLoadingLockGo.get()) lock->SetActive(locked);
}

void UIController::SetScreenBottomOffset(float pixels) {
    if (!ScreenOffset) {
        Log::Error("You must fill a RectTransform as ScreenOffset");
        return;
    }
    // Scales pixels to a height of 1920: 120 pixels on a 2400-pixel screen give 96.
    lastBottomOffset = pixels / static_cast<float>(Screen::height) * 1920.0f;
    scheduleUpdateOffset = true;
}

void UIController::ShowCashOverlay() {
    FadeCashOverlay(1.0f);
}

void UIController::HideCashOverlay() {
    FadeCashOverlay(0.0f);
}

void UIController::FadeCashOverlay(float alpha) {
    if (CanvasGroup* cg = CashOverlay.get()) {
        // A quick show and hide must not leave two fades on the same group.
        Tween::Cancel(cg->gameObject());
        Tween::CanvasAlpha(cg->gameObject(), alpha, AnimationDuration)
            .setEase(AnimationEase)
            .setIgnoreTimeScale(true);
    }
}
