#pragma once
// The currency wheel's rewarded collect: the needle stops while the ad plays, swings again when the
// ad is closed early, and a watched ad pays the purse times the multiplier under the needle.
#include "services/RewardedButton.h"

class MiniGameCurrencyUI;

class RewardedX3 : public RewardedButton {
public:
    Ref<MiniGameCurrencyUI> minGameScript;

    RewardedX3() { placementId = "CurrencyWheel"; }

    void ShowRewardedVideo(const std::string& placement) override;
    void RewardedClosed() override;
    void CollectReward() override;
};
