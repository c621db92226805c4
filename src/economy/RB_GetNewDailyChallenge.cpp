/*
 * Disables the button once its reward is earned and starts a new daily challenge when a manager
 * exists.
 */
#include "economy/RB_GetNewDailyChallenge.h"

#include "economy/DailyChallengeManager.h"

void RB_GetNewDailyChallenge::CollectReward() {
    DisableButton();
    if (DailyChallengeManager::Instance) DailyChallengeManager::Instance->StartNewChallenge();
}
