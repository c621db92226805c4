/*
 * Ties the offline window to a rewarded ad. Start shows the offline reward, each enabling permits
 * one new collection, and CollectReward asks UpgradeManager for the boosted payout. Without a
 * MonetizationManager, Start and OnEnable do nothing.
 */
#include "economy/OfflineRewardedButton.h"

#include "economy/UpgradeManager.h"
#include "services/MonetizationManager.h"

void OfflineRewardedButton::Start() {
    if (!MonetizationManager::Instance) return;
    RewardedButton::Start();
    if (UpgradeManager::Instance) UpgradeManager::Instance->ShowOfflineReward();
}

void OfflineRewardedButton::OnEnable() {
    if (!MonetizationManager::Instance) return;
    RewardedButton::OnEnable();
    collectedThisGame = false;
}

void OfflineRewardedButton::CollectReward() {
    if (collectedThisGame) return;
    // Set before paying, so a repeated callback stops at the test above.
    collectedThisGame = true;
    DisableButton();
    if (UpgradeManager::Instance) UpgradeManager::Instance->CollectOfflineReward(true);
}
