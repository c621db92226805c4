/*
 * Writes the amount on the label after the base has registered the button, and adds it to the
 * diamonds after the base has hidden the button.
 */
#include "services/RB_FreeCurrency.h"

#include "economy/CurrencyManager.h"
#include "platform/ui/Text.h"

void RB_FreeCurrency::Start() {
    RewardedButton::Start();
    if (Text* t = label.get()) t->text = "+" + std::to_string(CoinRewardAmount);
}

void RB_FreeCurrency::CollectReward() {
    RewardedButton::CollectReward();
    if (CurrencyManager* diamonds = CurrencyManager::Instance.get()) diamonds->AddCurrency(CoinRewardAmount);
}
