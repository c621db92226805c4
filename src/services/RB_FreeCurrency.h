#pragma once
// A free-diamonds offer with its amount written on it ("+100").
#include "services/RewardedButton.h"

class Text;

class RB_FreeCurrency : public RewardedButton {
public:
    int CoinRewardAmount = 100;
    Ref<Text> label;

    void Start() override;
    void CollectReward() override;
};
