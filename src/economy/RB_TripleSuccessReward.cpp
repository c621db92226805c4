/*
 * Runs the base collect step first, then has the success panel pay triple; with no panel found,
 * nothing is paid.
 */
#include "economy/RB_TripleSuccessReward.h"

#include "platform/core/Engine.h"
#include "run/SuccessPanel_TRIV_V2.h"

void RB_TripleSuccessReward::CollectReward() {
    RewardedButton::CollectReward();
    if (SuccessPanel_TRIV_V2* success = Engine::Current()->FindObjectOfType<SuccessPanel_TRIV_V2>(true))
        success->GetRewardTRIPLE();
}
