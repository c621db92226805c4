/*
 * Prices the offer from the two upgrades' current costs, once for the label and again at payout,
 * so the payment follows the costs at that moment.
 */
#include "economy/StartRewardedButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/MoneyManager.h"
#include "economy/Upgrade.h"
#include "platform/ui/Text.h"
#include "services/MonetizationManager.h"

float StartRewardedButton::RewardValue() const {
    const float first = FirstUpgrade ? static_cast<float>(FirstUpgrade->CurrentUpgradeCost()) : 0.0f;
    const float second = SecondUpgrade ? static_cast<float>(SecondUpgrade->CurrentUpgradeCost()) : 0.0f;
    // A missing upgrade counts as 0. Costs of 10 and 15 give 2.5 + 3.75 = 6.25.
    return 0.25f * first + 0.25f * second;
}

std::string StartRewardedButton::ValueText(float value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return kValuePrefix + (ec == std::errc() ? std::string(buf, end) : std::string("0"));
}

void StartRewardedButton::EnableButton() {
    RewardedButton::EnableButton();
    if (!MonetizationManager::Instance) return;
    if (Text* t = RewardText.get()) t->text = ValueText(RewardValue());
}

void StartRewardedButton::CollectReward() {
    DisableButton();
    const float value = RewardValue();
    // Drops the fraction, so 6.25 pays 6. The upper bound is the largest float below 2^31, which
    // keeps the conversion to int in range.
    const int cash = static_cast<int>(std::clamp(std::trunc(value), 0.0f, 2147483520.0f));
    PayOfferCash(cash);
}
