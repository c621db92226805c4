#pragma once
// A placeholder for a reward multiplier: its reward step only says that it has none yet, and the
// button stays where it is.
#include <string>

#include "services/RewardedButton.h"

class RB_RewardMultiplier : public RewardedButton {
public:
    static inline const std::string kNoBehaviour = "CODE YOUR OWN BEHAVIOUR HERE";
    void CollectReward() override;
};
