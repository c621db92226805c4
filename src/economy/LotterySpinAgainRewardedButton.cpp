/*
 * Answers two rewarded buttons by setting the prize wheel up again. Both handlers test and set the
 * same static flag, so a collection through one also uses up the other.
 */
#include "economy/LotterySpinAgainRewardedButton.h"

#include "economy/LotteryManager.h"
#include "platform/tween/Tween.h"

void LotterySpinAgainRewardedButton::CollectReward() {
    if (collectedThisGame) return;
    collectedThisGame = true;
    DisableButton();
    if (LotteryManager::Instance) LotteryManager::Instance->Initialize();
}

void GameOverLotteryRewardedButton::Start() {
    RewardedButton::Start();
    if (wheelIcon)
        Tween::RotateAround(wheelIcon.get(), {0, 0, 1}, 360, 2).setEase(Ease::InOutSine).setLoopPingPong(0);
}

void GameOverLotteryRewardedButton::CollectReward() {
    if (LotterySpinAgainRewardedButton::collectedThisGame) return;
    LotterySpinAgainRewardedButton::collectedThisGame = true;
    DisableButton();
    if (LotteryManager* wheel = LotteryManager::Instance.get()) {
        // The panel is shown before the wheel is set up; a scene without the callback still gets
        // its wheel.
        if (wheel->showLotteryPanel) wheel->showLotteryPanel();
        wheel->Initialize();
    }
}
