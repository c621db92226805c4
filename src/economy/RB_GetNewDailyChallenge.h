#pragma once
// Watching the ad draws a new daily challenge at once.
#include "services/RewardedButton.h"

class RB_GetNewDailyChallenge : public RewardedButton {
public:
    RB_GetNewDailyChallenge() { placementId = "DailyChallenge_New"; }
    void CollectReward() override;
};
