#pragma once
// One row of the level reward table: the level number (0 to 49) and what its level carries.
#include <cstdint>

#include "progression/TriviaRewardType.h"

struct TriviaProgressStep {
    int32_t LevelNumber = 0;
    TriviaRewardType RewardType = TriviaRewardType::NONE;
    RewardDynamicAmount RewardAmount = RewardDynamicAmount::SMALL_REWARD;
};
