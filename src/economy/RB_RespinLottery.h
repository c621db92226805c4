#pragma once
// The prize wheel's paid spin: watching the ad spins the wheel again.
#include "services/RewardedButton.h"

class RB_RespinLottery : public RewardedButton {
public:
    RB_RespinLottery() { placementId = "Lottery_Respin"; }
    void CollectReward() override;
};
