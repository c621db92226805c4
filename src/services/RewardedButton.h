#pragma once
// The base of every reward-for-an-ad control: it registers with the advertising manager, shows only
// while a rewarded ad is ready, asks the manager for the ad when tapped, and grants its reward in
// CollectReward, which the manager calls once, on the main thread, when that ad's reward arrived.
#include <string>

#include "platform/core/GameObject.h"

class RewardedButton : public Component {
public:
    static inline const std::string kNoMonetizationManager = "No Monetization Manager found";

    // False until the button has registered.
    bool inited = false;
    // The placement the tap asks for (the suffix of the ad analytics events); set per button.
    std::string placementId = "Rewarded";

    // The before-first-frame step: registers with the manager when there is one.
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Shows the button's own object.
    virtual void EnableButton();
    // Grants the reward; the base only hides the button.
    virtual void CollectReward();
    // An outside ad provider reports its ad: only a watched one pays.
    virtual void ExternalWatchedCallback(bool watchedEntirely);
    // The ad was closed before its reward; the base does nothing.
    virtual void RewardedClosed();
    // Asks the manager for a rewarded ad on behalf of this button.
    virtual void ShowRewardedVideo(const std::string& placement);
    // The tap binding: ShowRewardedVideo with this button's placement.
    void OnTap() { ShowRewardedVideo(placementId); }

    void Initialize();
    void UpdateStatus();
    void SetStatus(bool isActive);
    // Hides the button's own object.
    void DisableButton();
};
