/*
 * Each override pairs the base button's step with an optional callback: the request callback runs
 * before it, the other two after.
 */
#include "app/scenes/MetaAdButton.h"

void MetaAdButton::ShowRewardedVideo(const std::string& placement) {
    if (onRequest) onRequest();
    RewardedButton::ShowRewardedVideo(placement);
}

void MetaAdButton::CollectReward() {
    RewardedButton::CollectReward();
    if (onReward) onReward();
}

void MetaAdButton::RewardedClosed() {
    RewardedButton::RewardedClosed();
    if (onClosed) onClosed();
}
