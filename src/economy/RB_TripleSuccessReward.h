#pragma once
// A fixed tripling of the level-end reward for a rewarded ad, beside the currency wheel.
#include "services/RewardedButton.h"

class RB_TripleSuccessReward : public RewardedButton {
public:
    RB_TripleSuccessReward() { placementId = "TripleReward"; }
    // Hides itself, then the level-end screen pays its reward three times over.
    void CollectReward() override;
};
