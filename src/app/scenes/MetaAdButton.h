#pragma once
// A rewarded-ad control of the meta loop (more keys, a fresh quest pair, the exclusive skin, the wheel's
// multiplier): the rewarded button of the advertising manager, with the grant and the ad's start and
// close handed in by the screen that makes it.
#include <functional>

#include "services/RewardedButton.h"

class MetaAdButton : public RewardedButton {
public:
    std::function<void()> onReward;
    std::function<void()> onRequest;  // the ad is asked for (the wheel stops its needle)
    std::function<void()> onClosed;   // the ad closed without its reward (the wheel swings again)

    // The button's tap.
    void Watch() { OnTap(); }
    void ShowRewardedVideo(const std::string& placement) override;
    void CollectReward() override;
    void RewardedClosed() override;
};
