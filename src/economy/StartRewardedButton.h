#pragma once
// The idle template's start offer: a quarter of the current price of each of two upgrades, paid in cash
// for a rewarded ad; the button shows the amount ("+$" and the value) whenever it is shown.
#include <string>

#include "services/RewardedButton.h"

class Upgrade;
class Text;

class StartRewardedButton : public RewardedButton {
public:
    static inline const std::string kValuePrefix = "+$";

    Ref<Upgrade> FirstUpgrade;
    Ref<Upgrade> SecondUpgrade;
    Ref<Text> RewardText;

    StartRewardedButton() { placementId = "StartCash"; }

    // 0.25 x the first upgrade's current cost + 0.25 x the second's.
    float RewardValue() const;
    // The label's text of a value: "+$" and the number without trailing zeros ("+$6.25").
    static std::string ValueText(float value);

    void EnableButton() override;
    void CollectReward() override;
};
