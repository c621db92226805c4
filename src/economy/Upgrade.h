#pragma once
// One upgrade button of the idle template: its level under "Key_" + name, a price ladder that grows by
// a fixed bump past its list, and a percentage bonus per level. Buying spends the template cash.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class Text;
class ParticleSystem;

class Upgrade : public Component {
public:
    static inline std::vector<std::string> UpgradeNamesUniquenessCheck;
    static inline const std::string kDuplicateName = "Two upgrades have the same name : ";
    static inline const std::string kPercentMarkup = "<size=50>%</size>";

    Ref<GameObject> ButtonGO;
    Ref<Text> UpradeCostDisplayer;
    Ref<Text> CurrentLevelDisplayer;
    Ref<Text> UpgradeNameDisplayer;
    Ref<ParticleSystem> BuyParticles;
    std::string UpgradeName;
    float PercentageIncreasePerLevel = 10;
    std::function<void()> CallOnUpgrade;
    // Called when a purchase fails for want of cash and a rewarded ad is ready (the scene shows the cash offer).
    static inline std::function<void()> onOfferCash;
    std::vector<int> PriceMap{10};
    int MaxPriceBumpPerLevel = 10;
    int m_CurrentLevel = 0;
    float localXNormal = 0;
    Color defaultUpgradeCostColor{1, 1, 1, 1};

    std::string Key_UpgradeName() const { return "Key_" + UpgradeName; }
    int CurrentLevel() const { return m_CurrentLevel; }
    float CurrentPercentage() const { return PercentageIncreasePerLevel * static_cast<float>(m_CurrentLevel) + 100; }
    int CurrentUpgradeCost() const { return PriceAt(m_CurrentLevel); }
    // The price of level n: the list entry while there is one, then the last entry plus one bump per level past it.
    int PriceAt(int level) const;
    // The level text: the percentage (as the default float text) and the percent markup.
    std::string LevelText() const;

    void Awake() override;
    void Start() override;

    virtual void UpdateButtonState();
    // The button: buys when the template cash covers the cost, otherwise shakes the button.
    virtual void TryUpgrade();
    virtual void ValidateUpgrade();
    void FailedUpgradeAnimation();
};
