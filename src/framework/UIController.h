#pragma once
// The panel switcher: shows one panel by name with a fade, hides the others, remembers the screens for a
// step back; also the white flash, the loading lock, the banner's bottom margin and the money overlay.
#include <string>
#include <vector>

#include "framework/UIPanel.h"
#include "framework/UIPanelName.h"
#include "platform/tween/Tween.h"

class Image;
class RectTransform;

class UIController : public Component {
public:
    static inline Ref<UIController> Instance;
    static inline float lastBottomOffset = 0;

    Ref<RectTransform> ScreenOffset;
    float AnimationDuration = 0.25f;
    Ease AnimationEase = Ease::Linear;
    std::vector<Ref<UIPanel>> UIPanels;
    Ref<CanvasGroup> CashOverlay;
    std::vector<Ref<UIPanel>> screenHistory;  // back() is the top
    Ref<GameObject> RewardedLoadingLockGo;
    Ref<Image> FlashImage;
    float FlashDuration = 0.15f;
    float FlashForce = 1.0f;
    Ease FlashEase = Ease::Linear;
    bool scheduleUpdateOffset = false;

    void Awake() override;
    void Update() override;

    void ShowPanel(UIPanelName name) { ShowPanel(name, true); }
    void ShowPanel(UIPanelName name, bool HideOtherPanels);
    void ShowPanelInstantly(UIPanelName name) { ShowPanelInstantly(name, true); }
    void ShowPanelInstantly(UIPanelName name, bool hideOtherPanels);
    void HidePanel(UIPanelName name);
    void HidePanelInstantly(UIPanelName name);
    void HidePanel(int index);
    void HidePanelInstantly(int index);
    void ShowPreviousPanel();
    void ShowPreviousPanelInstantly();
    int GetPanelIndex(UIPanelName name) const;
    UIPanel* GetPanel(UIPanelName name) const;
    void Flash();
    void SetLoadingLockScreenState(bool locked);
    void SetScreenBottomOffset(float pixels);
    void ShowCashOverlay();
    void HideCashOverlay();

private:
    UIPanel* FindPanelOrLog(UIPanelName name) const;
    UIPanel* PanelAt(int index) const;
    UIPanel* PreparePanel(UIPanelName name);
    void Remember(UIPanel* panel);
    UIPanel* StepBack();
    void FadeCashOverlay(float alpha);

    int flashTweenId_ = -1;
};
