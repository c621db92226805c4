#pragma once
// The customisation shop's buy-or-equip ad button: a rewarded button with its own status texts; it
// hides its loading mark when created and grants nothing of its own.
#include "services/RewardedButton.h"

class Button;
class Text;

class CustomizationBuyEquipButton : public RewardedButton {
public:
    static inline Ref<CustomizationBuyEquipButton> Instance;

    Ref<Button> m_SelfButton;
    Ref<Text> StatusDisplayer;
    Ref<GameObject> PurchasableGO;
    Ref<GameObject> LoadingReward;

    CustomizationBuyEquipButton() { placementId = "Shop_BuyEquip"; }

    void Awake() override;
    void OnDestroy() override;
};
