#pragma once
// The idle chest offer: watching the ad collects three times the idle reward.
#include "services/RewardedButton.h"

class RB_TripleIdleReward : public RewardedButton {
public:
    RB_TripleIdleReward() { placementId = "TripleIdle"; }

    void CollectReward() override;
};
