#pragma once
// A daily-reward cell that grants one of the typed level rewards (jokers, coins, keys, diamonds).
#include "economy/JR_DailyReward.h"
#include "progression/TriviaRewardType.h"

class Image;
class Text;

class DailyReward_Joker : public JR_DailyReward {
public:
    TriviaRewardType _rewardType = TriviaRewardType::JOKER_HINT;
    RewardDynamicAmount _rewardAmount = RewardDynamicAmount::SMALL_REWARD;
    Ref<Image> _iconImage;
    Ref<Text> _rewardAmoutText;

    void Start() override;
    void GetReward(bool flush = true) override;
    int Amount() const;
};
