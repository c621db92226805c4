#pragma once
// A full-screen panel, named by a UIPanelName, faded in and out by the panel switcher.
#include "framework/UIPanelName.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/core/GameObject.h"

class UIPanelAnimation;

class UIPanel : public Component {
public:
    UIPanelName PanelName = UIPanelName::UNDEFINED;
    bool BlurBackground = false;

    void Awake() override;

    virtual void Show(float animDuration);
    void ShowInstantly();
    void Hide(float animDuration);
    void HideInstantly();

    CanvasGroup* canvasGroup();  // found on the panel at first use (added when missing) and kept
    int fadeTweenId() const { return fadeId_; }
    UIPanelAnimation* panelAnimation();

protected:
    Ref<CanvasGroup> canvasGroup_;
    Ref<UIPanelAnimation> animation_;
    int fadeId_ = -1;
};
