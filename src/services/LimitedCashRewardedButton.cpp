#include "services/LimitedCashRewardedButton.h"

#include "economy/MoneyManager.h"
#include "framework/UIController.h"

namespace {
void HideOffer() {
    if (UIController* ui = UIController::Instance.get()) ui->HidePanelInstantly(UIPanelName::OFFER_CASH);
}
}  // namespace

void LimitedCashRewardedButton::CollectReward() {
    HideOffer();
    DisableButton();
    if (MoneyManager* cash = MoneyManager::Instance.get()) cash->AddCash(CashReward);
}

void LimitedCashRewardedButton::RewardedClosed() {
    HideOffer();
}
