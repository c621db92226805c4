/*
 * Slides a banner along its local x with one tween at a time: the id kept in tweenId lets either
 * direction cancel a motion still running before it starts its own.
 */
#include "framework/UIPanelAnimation.h"

void UIPanelAnimation_BannerInOut::ShowAnimation(float animDuration) {
    GameObject* banner = BannerGO.get();
    if (!banner) return;
    if (tweenId != -1) Tween::Cancel(tweenId);
    banner->transform.localPosition.x -= 3000.0f;
    tweenId = Tween::MoveLocalX(banner, 0.0f, animDuration).setEase(ShowAnimationEase).id();
}

void UIPanelAnimation_BannerInOut::HideAnimation(float animDuration) {
    GameObject* banner = BannerGO.get();
    if (!banner) return;
    if (tweenId != -1) Tween::Cancel(tweenId);
    tweenId = Tween::MoveLocalX(banner, 3000.0f, animDuration).setEase(HideAnimationEase).id();
}
