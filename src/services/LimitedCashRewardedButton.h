#pragma once
// The limited cash offer of the idle template: watching pays CashReward cash and closes the offer;
// closing the ad early closes the offer too.
#include <functional>

#include "services/RewardedButton.h"

class LimitedCashRewardedButton : public RewardedButton {
public:
    int CashReward = 0;
    // Called when the offer closes, beside the OFFER_CASH panel (a scene that shows the offer on a
    // screen of its own closes it here).
    std::function<void()> onOfferHidden;

    LimitedCashRewardedButton() { placementId = "LimitedCash"; }

    void CollectReward() override;
    void RewardedClosed() override;

private:
    void HideOffer();
};
