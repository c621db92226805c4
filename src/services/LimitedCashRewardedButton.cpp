/*
 * Settles the offer: a reward or an early close hides it, and only the reward pays.
 */
#include "services/LimitedCashRewardedButton.h"

#include "economy/MoneyManager.h"
#include "framework/UIController.h"

void LimitedCashRewardedButton::HideOffer() {
    // The panel is optional; the callback runs either way.
    if (UIController* ui = UIController::Instance.get()) ui->HidePanelInstantly(UIPanelName::OFFER_CASH);
    if (onOfferHidden) onOfferHidden();
}

void LimitedCashRewardedButton::CollectReward() {
    HideOffer();
    DisableButton();
    PayOfferCash(CashReward);
}

void LimitedCashRewardedButton::RewardedClosed() {
    HideOffer();
}
