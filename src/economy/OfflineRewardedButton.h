#pragma once
// The offline window's x4 button: watching the ad collects the offline reward four times over, once a game.
#include "services/RewardedButton.h"

class OfflineRewardedButton : public RewardedButton {
public:
    static inline bool collectedThisGame = false;
    OfflineRewardedButton() { placementId = "OfflineReward_x4"; }
    void Start() override;
    void OnEnable() override;
    void CollectReward() override;
};
