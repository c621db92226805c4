#pragma once
// Small pieces shared by the services tests: a rewarded button that counts what it receives.
#include <string>

#include "services/RewardedButton.h"

class CountingRewardedButton : public RewardedButton {
public:
    int collected = 0;
    int closed = 0;
    int enabledCalls = 0;
    void CollectReward() override {
        ++collected;
        RewardedButton::CollectReward();
    }
    void RewardedClosed() override { ++closed; }
    void EnableButton() override {
        ++enabledCalls;
        RewardedButton::EnableButton();
    }
};
