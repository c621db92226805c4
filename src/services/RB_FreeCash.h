#pragma once
// A free-diamonds offer that appears by chance: hidden before its first frame unless a draw from 0 to
// 100 falls within ChanceToAppear (the half-second refresh shows it again while an ad is ready).
#include "services/RewardedButton.h"

class RB_FreeCash : public RewardedButton {
public:
    float ChanceToAppear = 25;
    int CashRewardAmount = 20;

    void Start() override;
    void CollectReward() override;
};
