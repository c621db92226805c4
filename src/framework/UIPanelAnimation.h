#pragma once
// Extra motion of a panel when it is shown or hidden.
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

class UIPanelAnimation : public Component {
public:
    virtual void ShowAnimation(float animDuration) {}
    virtual void HideAnimation(float animDuration) {}
};

// A banner that slides in from 3000 units to the left and out 3000 units to the right.
class UIPanelAnimation_BannerInOut : public UIPanelAnimation {
public:
    Ref<GameObject> BannerGO;
    Ease ShowAnimationEase = Ease::OutBack;
    Ease HideAnimationEase = Ease::InBack;
    int tweenId = -1;

    void ShowAnimation(float animDuration) override;
    void HideAnimation(float animDuration) override;
};
