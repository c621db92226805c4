/*
 * Marks the cell claimed without saving, then credits the diamonds, whose flush writes both
 * together.
 */
#include "economy/JR_DailyReward_Money.h"

#include "economy/DiamondPurse.h"
#include "economy/JR_DailyRewardManager.h"

void JR_DailyReward_Money::GetReward(bool flush) {
    JR_DailyReward::GetReward(false);
    DiamondPurse::Add(_diamondAmount, flush);
    if (JR_DailyRewardManager* m = JR_DailyRewardManager::Instance.get()) m->DisableDailyRewardPannel();
}
