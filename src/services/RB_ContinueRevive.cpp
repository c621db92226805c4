/*
 * Passes each step of the rewarded ad on to the run's game manager: wait when the ad is requested,
 * accept on its reward, refuse on its close.
 */
#include "services/RB_ContinueRevive.h"

#include "run/GameManager_TRIV_V2.h"

void RB_ContinueRevive::ShowRewardedVideo(const std::string& placement) {
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->WaitForContinue();
    RewardedButton::ShowRewardedVideo(placement);
}

void RB_ContinueRevive::CollectReward() {
    RewardedButton::CollectReward();
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->AcceptContinue();
}

void RB_ContinueRevive::RewardedClosed() {
    RewardedButton::RewardedClosed();
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    // A level already won has nothing left to refuse.
    if (gm && !gm->successGame) gm->RefuseContinue();
}
