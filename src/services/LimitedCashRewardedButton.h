#pragma once
// The limited cash offer of the idle template: watching pays CashReward cash and closes the offer;
// closing the ad early closes the offer too.
#include "services/RewardedButton.h"

class LimitedCashRewardedButton : public RewardedButton {
public:
    int CashReward = 0;

    void CollectReward() override;
    void RewardedClosed() override;
};
