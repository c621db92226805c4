#include "framework/UIController.h"

#include "framework/CameraManager.h"
#include "platform/Image.h"
#include "platform/Input.h"  // Screen
#include "platform/Log.h"
#include "platform/RectTransform.h"

void UIController::Awake() {
    Instance = this;
    if (Image* flash = FlashImage.get()) flash->color = Color{1, 1, 1, 0};
    if (GameObject* lock = RewardedLoadingLockGo.get()) lock->SetActive(false);
}

void UIController::Update() {
    if (!scheduleUpdateOffset) return;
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
    rt->sizeDelta.y = top - bottom;
    rt->SetAnchoredPosition({rt->anchoredPosition().x, bottom + rt->sizeDelta.y * rt->pivot.y});
}

int UIController::GetPanelIndex(UIPanelName name) const {
    int found = -1;
    for (size_t i = 0; i < UIPanels.size(); ++i)
        if (const UIPanel* p = UIPanels[i].get(); p && p->PanelName == name) found = static_cast<int>(i);
    return found;
}

UIPanel* UIController::GetPanel(UIPanelName name) const {
    const int i = GetPanelIndex(name);
    return i < 0 ? nullptr : UIPanels[static_cast<size_t>(i)].get();
}

void UIController::ShowPanel(UIPanelName name, bool HideOtherPanels) {
    UIPanel* panel = GetPanel(name);
    if (!panel) {
        Log::Error("[UIController] Panel not found : " + ToString(name));
        return;
    }
    panel->gameObject()->SetActive(true);
    if (CameraManager* cams = CameraManager::Instance.get()) cams->SetMainCameraBlur(panel->BlurBackground);
    if (HideOtherPanels)
        for (auto& r : UIPanels)
            if (UIPanel* p = r.get(); p && p != panel) p->Hide(AnimationDuration);
    if (screenHistory.empty() || screenHistory.back().get() != panel) screenHistory.emplace_back(panel);
    panel->Show(AnimationDuration);
}

void UIController::ShowPanelInstantly(UIPanelName name, bool hideOtherPanels) {
    UIPanel* panel = GetPanel(name);
    if (!panel) {
        Log::Error("[UIController] Panel not found : " + ToString(name));
        return;
    }
    panel->gameObject()->SetActive(true);
    if (CameraManager* cams = CameraManager::Instance.get()) cams->SetMainCameraBlur(panel->BlurBackground);
    // Every panel goes, the target included: its contents see a hide and a show in the same frame.
    if (hideOtherPanels)
        for (auto& r : UIPanels)
            if (UIPanel* p = r.get()) p->HideInstantly();
    if (screenHistory.empty() || screenHistory.back().get() != panel) screenHistory.emplace_back(panel);
    panel->ShowInstantly();
}

void UIController::HidePanel(UIPanelName name) {
    if (UIPanel* p = GetPanel(name))
        p->Hide(AnimationDuration);
    else
        Log::Error("[UIController] Panel not found : " + ToString(name));
}

void UIController::HidePanelInstantly(UIPanelName name) {
    if (UIPanel* p = GetPanel(name))
        p->HideInstantly();
    else
        Log::Error("[UIController] Panel not found : " + ToString(name));
}

void UIController::HidePanel(int index) {
    if (index < 0 || index >= static_cast<int>(UIPanels.size())) return;
    if (UIPanel* p = UIPanels[static_cast<size_t>(index)].get()) p->Hide(AnimationDuration);
}

void UIController::HidePanelInstantly(int index) {
    if (index < 0 || index >= static_cast<int>(UIPanels.size())) return;
    if (UIPanel* p = UIPanels[static_cast<size_t>(index)].get()) p->HideInstantly();
}

void UIController::ShowPreviousPanel() {
    if (screenHistory.size() < 2) {
        Log::Error("Not enough screens in history");
        return;
    }
    screenHistory.pop_back();
    if (UIPanel* p = screenHistory.back().get()) ShowPanel(p->PanelName, true);
}

void UIController::ShowPreviousPanelInstantly() {
    if (screenHistory.size() < 2) {
        Log::Error("Not enough screens in history");
        return;
    }
    screenHistory.pop_back();
    if (UIPanel* p = screenHistory.back().get()) ShowPanelInstantly(p->PanelName, true);
}

void UIController::Flash() {
    Image* flash = FlashImage.get();
    if (!flash) {
        Log::Error("Can't flash because FlashImage is null");
        return;
    }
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
    lastBottomOffset = pixels / static_cast<float>(Screen::height) * 1920.0f;
    scheduleUpdateOffset = true;
}

void UIController::ShowCashOverlay() {
    if (CanvasGroup* cg = CashOverlay.get()) {
        Tween::Cancel(cg->gameObject());
        Tween::CanvasAlpha(cg->gameObject(), 1.0f, AnimationDuration)
            .setEase(AnimationEase)
            .setIgnoreTimeScale(true);
    }
}

void UIController::HideCashOverlay() {
    if (CanvasGroup* cg = CashOverlay.get()) {
        Tween::Cancel(cg->gameObject());
        Tween::CanvasAlpha(cg->gameObject(), 0.0f, AnimationDuration)
            .setEase(AnimationEase)
            .setIgnoreTimeScale(true);
    }
}
