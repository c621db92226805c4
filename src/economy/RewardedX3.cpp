#include "economy/RewardedX3.h"

#include "economy/MiniGameCurrencyUI.h"
#include "services/MonetizationManager.h"

void RewardedX3::ShowRewardedVideo(const std::string& placement) {
    RewardedButton::ShowRewardedVideo(placement);
    // The needle waits for this button's ad; a tap that put no ad on screen would leave it frozen with
    // no close to start it again.
    MonetizationManager* manager = MonetizationManager::Instance.get();
    if (!manager || !manager->rewardedInProgress() || manager->lastRewardedButtonClicked.get() != this)
        return;
    if (MiniGameCurrencyUI* wheel = minGameScript.get()) wheel->PressReward();
}

void RewardedX3::RewardedClosed() {
    RewardedButton::RewardedClosed();
    if (MiniGameCurrencyUI* wheel = minGameScript.get()) wheel->ContinueReward();
}

void RewardedX3::CollectReward() {
    RewardedButton::CollectReward();
    if (MiniGameCurrencyUI* wheel = minGameScript.get()) wheel->CollectCurrencyRewarded();
}
