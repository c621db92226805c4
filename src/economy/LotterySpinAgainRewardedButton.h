#pragma once
// Rewarded buttons that bring the prize wheel back: after a game over (the wheel panel shown at once)
// and for another spin; each pays once a game.
#include "services/RewardedButton.h"

class LotterySpinAgainRewardedButton : public RewardedButton {
public:
    static inline bool collectedThisGame = false;
    LotterySpinAgainRewardedButton() { placementId = "Lottery_SpinAgain"; }
    void CollectReward() override;
};

class GameOverLotteryRewardedButton : public RewardedButton {
public:
    GameOverLotteryRewardedButton() { placementId = "GameOver_Lottery"; }
    Ref<GameObject> wheelIcon;  // turns to and fro before the first frame
    void Start() override;
    void CollectReward() override;
};
