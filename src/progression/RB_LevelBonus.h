#pragma once
// The level-end offer of a bonus level: watching the ad replays the level as a bonus level.
#include "services/RewardedButton.h"

class RB_LevelBonus : public RewardedButton {
public:
    RB_LevelBonus() { placementId = "LevelBonus"; }
    static inline const std::string kLevelBonusKey = "LevelBonusKey";
    void CollectReward() override;
};
