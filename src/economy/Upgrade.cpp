/*
 * Sells the levels of one upgrade and animates its button. TryUpgrade compares the price with the
 * cash held by UpgradeManager, then goes to ValidateUpgrade or FailedUpgradeAnimation. The level
 * is read from PlayerPrefs in Awake and written back on each purchase, and the price and the
 * percentage shown are both derived from it. The list of names is shared by all upgrades: Awake
 * empties it and Start fills it, so finding duplicates relies on the Awake calls coming before the
 * Start calls.
 */
#include "economy/Upgrade.h"

#include <algorithm>

#include "economy/UpgradeManager.h"
#include "framework/SoundManager.h"
#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "questions/TraductionManager.h"
#include "services/MonetizationManager.h"

namespace {
// The default float text: whole numbers without decimals, others with what they need.
std::string FloatText(float v) {
    char buf[32];
    // Gives "110" for 110.0 and "112.5" for 112.5, with at most six significant digits.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

int Upgrade::PriceAt(int level) const {
    // Without a list the price is the bump times level + 1: with a bump of 10, level 0 costs 10
    // and level 2 costs 30. The product is formed in 64 bits and capped, so high levels cannot
    // overflow.
    if (PriceMap.empty()) return static_cast<int>(std::min<long long>(INT32_MAX, static_cast<long long>(level + 1) * MaxPriceBumpPerLevel));
    const int count = static_cast<int>(PriceMap.size());
    if (level < count) return PriceMap[static_cast<size_t>(std::max(0, level))];
    // With the default list {10} and a bump of 10, level 1 costs 10 + 1 * 10 = 20 and level 3
    // costs 10 + 3 * 10 = 40.
    const long long price = PriceMap.back() + static_cast<long long>(level - count + 1) * MaxPriceBumpPerLevel;
    return static_cast<int>(std::clamp<long long>(price, 0, INT32_MAX));
}

// With 10 per level, level 0 reads 100 and level 2 reads 120.
std::string Upgrade::LevelText() const { return FloatText(CurrentPercentage()) + kPercentMarkup; }

void Upgrade::Awake() {
    m_CurrentLevel = std::max(0, PlayerPrefs::GetInt(Key_UpgradeName(), 0));
    UpgradeNamesUniquenessCheck.clear();
}

void Upgrade::Start() {
    if (std::find(UpgradeNamesUniquenessCheck.begin(), UpgradeNamesUniquenessCheck.end(), UpgradeName) !=
        UpgradeNamesUniquenessCheck.end())
        Log::Error(kDuplicateName + UpgradeName);
    else
        UpgradeNamesUniquenessCheck.push_back(UpgradeName);
    // The resting x that both button animations refer to, taken before either has moved the
    // button.
    if (ButtonGO) localXNormal = ButtonGO->transform.localPosition.x;
    UpdateButtonState();
}

void Upgrade::UpdateButtonState() {
    // The name in the player's language when the translation table has it.
    if (UpgradeNameDisplayer) UpgradeNameDisplayer->text = TraductionManager::Translate(UpgradeName);
    if (UpradeCostDisplayer) UpradeCostDisplayer->text = std::to_string(CurrentUpgradeCost()) + " $";
    if (CurrentLevelDisplayer) CurrentLevelDisplayer->text = LevelText();
}

void Upgrade::TryUpgrade() {
    // No manager counts as no cash, so any price above 0 is refused.
    const int cash = UpgradeManager::Instance ? UpgradeManager::Instance->CurrentCash() : 0;
    if (cash < CurrentUpgradeCost()) {
        VibrationManager::VibrateWarning();
        FailedUpgradeAnimation();
        return;
    }
    ValidateUpgrade();
    VibrationManager::VibrateSuccess();
}

void Upgrade::FailedUpgradeAnimation() {
    if (UpradeCostDisplayer) {
        defaultUpgradeCostColor = UpradeCostDisplayer->color;
        UpradeCostDisplayer->color = Color{1, 0, 0, 1};
    }
    if (SoundManager::Instance && SoundManager::Instance->FailedUpgrade)
        SoundManager::Instance->Play(SoundManager::Instance->FailedUpgrade.get());
    if (ButtonGO) {
        Tween::Cancel(ButtonGO.get());
        // The tween's callback gets its own reference and colour rather than this object, and
        // checks the text because it may be gone by then.
        Ref<Text> cost = UpradeCostDisplayer;
        const Color restore = defaultUpgradeCostColor;
        Tween::MoveLocalX(ButtonGO.get(), localXNormal + 5, 0.05f).setLoopPingPong(3).setOnComplete([cost, restore] {
            if (cost) cost->color = restore;
        });
    } else if (UpradeCostDisplayer) {
        UpradeCostDisplayer->color = defaultUpgradeCostColor;
    }
    if (MonetizationManager::Instance && MonetizationManager::Instance->isRewardedAdAvailable() && onOfferCash)
        onOfferCash();
}

void Upgrade::ValidateUpgrade() {
    // Must come before the level goes up, because the cost follows the level: with the defaults,
    // the step from level 0 costs 10, but read after the increment it would be 20.
    if (UpgradeManager::Instance) UpgradeManager::Instance->RemoveCash(CurrentUpgradeCost());
    if (ButtonGO) {
        GameObject* b = ButtonGO.get();
        Tween::Cancel(b);
        // The cancelled tween may have left the button off its place or enlarged, so position and
        // scale are reset before the new pulse starts.
        Tween::MoveLocalX(b, localXNormal, 0.01f);
        b->transform.localScale = Vector3::one();
        Tween::Scale(b, Vector3::one() * 1.25f, 0.1f).setEase(Ease::InOutSine).setLoopPingPong(1);
    }
    if (BuyParticles) BuyParticles->Play();
    ++m_CurrentLevel;
    PlayerPrefs::SetInt(Key_UpgradeName(), m_CurrentLevel);
    // RemoveCash only sets its value, so this one save writes the lower cash and the new level
    // together.
    PlayerPrefs::Save();
    UpdateButtonState();
    if (UpgradeManager::Instance) UpgradeManager::Instance->LevelUpAnimation();
    if (CallOnUpgrade) CallOnUpgrade();
}
