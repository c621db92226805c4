#pragma once
// A daily-reward cell that pays diamonds.
#include "economy/JR_DailyReward.h"

class JR_DailyReward_Money : public JR_DailyReward {
public:
    int _diamondAmount = 50;
    int DiamondAmount() const { return _diamondAmount; }
    void GetReward(bool flush = true) override;
};
