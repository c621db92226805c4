/*
 * Logs a fixed message as its reward and grants nothing.
 */
#include "services/RB_RewardMultiplier.h"

#include "platform/core/Log.h"

void RB_RewardMultiplier::CollectReward() {
    Log::Error(kNoBehaviour);
}
