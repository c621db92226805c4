/*
 * Points Instance at the latest button to wake; a destroyed button clears it only if it is still
 * the one held.
 */
#include "economy/CustomizationBuyEquipButton.h"

void CustomizationBuyEquipButton::Awake() {
    Instance = this;
    if (GameObject* loading = LoadingReward.get()) loading->SetActive(false);
}

void CustomizationBuyEquipButton::OnDestroy() {
    RewardedButton::OnDestroy();
    if (Instance.get() == this) Instance.Reset();
}
