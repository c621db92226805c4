/*
 * Keeps the button in the manager's static list and switches its object on or off with ad
 * availability. Start and OnEnable both lead to Initialize, which registers the button and ends by
 * refreshing its status, and OnDestroy takes it out of the list again. A tap goes through
 * ShowRewardedVideo to the manager, which is handed the button itself.
 */
#include "services/RewardedButton.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "services/MonetizationManager.h"

void RewardedButton::Start() {
    if (MonetizationManager::Instance) Initialize();
}

void RewardedButton::OnEnable() {
    UpdateStatus();
}

void RewardedButton::OnDestroy() {
    if (!MonetizationManager::Instance) return;
    std::vector<Ref<RewardedButton>>& list = MonetizationManager::rewardedButtons;
    const Ref<RewardedButton> self = this;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void RewardedButton::EnableButton() {
    gameObject()->SetActive(true);
}

void RewardedButton::DisableButton() {
    gameObject()->SetActive(false);
}

void RewardedButton::CollectReward() {
    DisableButton();
}

void RewardedButton::ExternalWatchedCallback(bool watchedEntirely) {
    if (watchedEntirely) CollectReward();
}

void RewardedButton::RewardedClosed() {}

void RewardedButton::ShowRewardedVideo(const std::string& placement) {
    MonetizationManager* manager = MonetizationManager::Instance.get();
    if (!manager) {
        Log::Error(kNoMonetizationManager);
        return;
    }
    manager->ShowRewarded(placement, this);
}

void RewardedButton::Initialize() {
    // Set before UpdateStatus runs below; if it were still false there, the two methods would call
    // each other without end.
    inited = true;
    if (!MonetizationManager::Instance) return;
    std::vector<Ref<RewardedButton>>& list = MonetizationManager::rewardedButtons;
    const Ref<RewardedButton> self = this;
    // Handles of destroyed buttons are dropped on the way, so the registry never grows with the dead.
    std::erase_if(list, [](const Ref<RewardedButton>& b) { return !b; });
    // Start and the first OnEnable can both come here, so the search keeps the button to one
    // entry.
    if (std::find(list.begin(), list.end(), self) == list.end()) list.push_back(self);
    UpdateStatus();
}

void RewardedButton::UpdateStatus() {
    if (!inited) {
        Initialize();
        return;  // Initialize ends with UpdateStatus
    }
    MonetizationManager* manager = MonetizationManager::Instance.get();
    if (!manager) return;
    SetStatus(manager->isRewardedAdAvailable());
}

void RewardedButton::SetStatus(bool isActive) {
    if (isActive)
        EnableButton();
    else
        DisableButton();
}
