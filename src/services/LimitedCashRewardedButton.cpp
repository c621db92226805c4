#include "services/LimitedCashRewardedButton.h"

#include "economy/MoneyManager.h"
#include "economy/UpgradeManager.h"
#include "framework/UIController.h"

void LimitedCashRewardedButton::HideOffer() {
    if (UIController* ui = UIController::Instance.get()) ui->HidePanelInstantly(UIPanelName::OFFER_CASH);
    if (onOfferHidden) onOfferHidden();
}

void LimitedCashRewardedButton::CollectReward() {
    HideOffer();
    DisableButton();
    if (MoneyManager* cash = MoneyManager::Instance.get()) {
        cash->AddCash(CashReward);
        return;
    }
    // A scene with the integer store alone (the idle-template scene) is paid there, as the prize
    // wheel's cells are.
    if (UpgradeManager* store = UpgradeManager::Instance.get()) store->AddCash(CashReward);
}

void LimitedCashRewardedButton::RewardedClosed() {
    HideOffer();
}
