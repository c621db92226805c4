/*
 * Hides the offer on an unlucky draw at start and pays diamonds for a rewarded ad.
 */
#include "services/RB_FreeCash.h"

#include "economy/CurrencyManager.h"
#include "platform/core/Random.h"

void RB_FreeCash::Start() {
    // At 25, a draw of 60 hides the button and 10 leaves it.
    if (Random::Range(0.0f, 100.0f) > ChanceToAppear) DisableButton();
}

void RB_FreeCash::CollectReward() {
    DisableButton();
    if (CurrencyManager* diamonds = CurrencyManager::Instance.get()) diamonds->AddCurrency(CashRewardAmount);
}
