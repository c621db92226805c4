/*
 * Runs the level end from showing the purse to leaving for the next level. InitSuccess lays out
 * the screen, GetReward fixes and stores what is paid, and GiveMoney then rolls the purse into the
 * money with two tweens that drive Refill and RefillMoney. The run's purse and money live in the
 * game manager, and the preference store mirrors them so that BankUnfinishedRoll can finish a roll
 * that was cut short. Continue becomes available when the roll completes, or at once when the
 * purse is empty.
 */
#include "run/SuccessPanel_TRIV_V2.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <type_traits>

#include "economy/MiniGameCurrencyUI.h"
#include "economy/TR_KeyManager.h"
#include "framework/VibrationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "run/ChestAnimation_TRIV_V2.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "services/InterstitialPacing.h"

namespace {
GameManager_TRIV_V2* Run() {
    return GameManager_TRIV_V2::instance.get();
}

int Purse() {
    const GameManager_TRIV_V2* gm = Run();
    return gm ? gm->TmpCurrentAMoundGold : 0;
}

// Takes an object or a component, for which it switches the object the component sits on. An unset
// reference is skipped.
template <class T>
void SetShown(const Ref<T>& r, bool shown) {
    if (T* c = r.get()) {
        if constexpr (std::is_same_v<T, GameObject>)
            c->SetActive(shown);
        else
            c->gameObject()->SetActive(shown);
    }
}

// Money and purse are 32-bit: a sum past the limit stays at the limit instead of wrapping negative.
int ClampedSum(int64_t a, int64_t b) {
    return static_cast<int>(std::clamp<int64_t>(a + b, INT_MIN, INT_MAX));
}
}  // namespace

void SuccessPanel_TRIV_V2::SetGold(int countGold) {
    if (Text* t = textGold.get()) t->text = std::to_string(countGold);
    // The wheel is set up from the purse only until the reward is taken; after that the falling
    // count of the roll must not reset it.
    if (!rolling_ && !rewarded_)
        if (MiniGameCurrencyUI* wheel = currencyWheel.get()) wheel->Init(static_cast<float>(countGold));
}

// Collect and continue exclude each other: a purse above 0 has to be collected first, an empty one
// leaves nothing to roll. A lost level gets the same purse handling but neither the extra reward
// nor the key.
void SuccessPanel_TRIV_V2::InitSuccess(bool realSuccess) {
    InterstitialPacing::LevelEnd();
    if (const ChestManager_TRIV_V2* chests = ChestManager_TRIV_V2::instance.get())
        scriptChest = chests->getScriptChest();
    const int purse = Purse();
    SetShown(buttonReward, purse > 0);
    SetShown(buttonContinue, purse <= 0);
    SetShown(BonusKeyGO, false);
    SetShown(ExtraRewardGO, false);

    const GameManager_TRIV_V2* gm = Run();
    if (realSuccess) {
        const TriviaRewardType type = gm ? gm->CurrentRewardType : TriviaRewardType::NONE;
        if (type != TriviaRewardType::NONE) {
            SetShown(ExtraRewardGO, true);
            if (Image* icon = RewardTypeIcon.get(); icon && GetRewardSprite)
                icon->sprite = GetRewardSprite(type);
            if (Text* t = RewardAmountText.get()) {
                // gm is set here, since a type other than NONE can only have come from it. An
                // amount of 5 reads "+5"; an amount of 1 leaves the text empty, so the icon stands
                // alone.
                const int amount = gm->CurrentRewardAmount;
                if (type == TriviaRewardType::NEXT_WORLD)
                    t->text = kNextWorld;
                else
                    t->text = amount >= 2 ? "+" + std::to_string(amount) : std::string();
            }
        }
        if (!(gm && gm->QuestOn())) SetShown(BonusKeyGO, true);
        hasWon = true;
    }
    if (purse > 0)
        if (ChestAnimation_TRIV_V2* chest = scriptChest.get()) chest->PlayClosedAnimation();
}

// With 1000 stored as money and 75 still rolling, the money becomes 1075. The rolling part is then
// zeroed, so a second call adds nothing.
void SuccessPanel_TRIV_V2::BankUnfinishedRoll() {
    const int rolling = PlayerPrefs::GetInt(kPurseRolling, 0);
    if (rolling <= 0) return;
    PlayerPrefs::SetInt(GameManager_TRIV_V2::kMoney, ClampedSum(PlayerPrefs::GetInt(GameManager_TRIV_V2::kMoney, 0), rolling));
    PlayerPrefs::SetInt(kPurseRolling, 0);
    PlayerPrefs::Save();
}

// Sets the starting pose, shrunk to nothing and turned by -50 degrees, and leaves the movement to
// PlayFlawless half a second later.
void SuccessPanel_TRIV_V2::FlawlessAnimation(int bonusAmount) {
    if (Text* t = FlawlessBonusDisplayer.get()) {
        t->gameObject()->SetActive(true);
        t->text = "+" + std::to_string(bonusAmount);
    }
    if (GameObject* g = FlawlessGO.get()) {
        // A tween still running from an earlier call would overwrite the pose set below.
        Tween::Cancel(g);
        g->SetActive(true);
        g->transform.localScale = Vector3::zero();
        g->transform.localRotation = Quaternion::Euler(0, 0, -50.0f);
    }
    // Calling again restarts the wait instead of playing the effect twice.
    CancelInvoke("FlawlessAnimation");
    Invoke("FlawlessAnimation", 0.5f, [this] { PlayFlawless(); });
}

void SuccessPanel_TRIV_V2::PlayFlawless() {
    if (ParticleSystem* p = FlawlessParticles.get()) p->Play();
    if (ParticleSystem* p = particuleFlawless.get()) p->Play();
    VibrationManager::VibrateSuccess();
    if (GameObject* g = FlawlessGO.get()) {
        Tween::RotateZ(g, 0.0f, 1.0f).setEase(Ease::OutBack);
        Tween::Scale(g, Vector3::one(), 1.0f).setEase(Ease::OutBack);
    }
}

void SuccessPanel_TRIV_V2::GetReward(int rewardMult) {
    // The level pays once, whichever button asks first.
    if (rewarded_) return;
    rewarded_ = true;
    GameManager_TRIV_V2* gm = Run();
    if (gm) {
        // A multiplier below 2, zero and negatives included, pays the plain amounts. With 3, a
        // purse of 120 becomes 360 and the extra reward triples too; the products are formed in 64
        // bits and held between 0 and INT_MAX.
        if (rewardMult < 2) {
            GameManager_TRIV_V2::GiveReward(gm->CurrentRewardType, gm->CurrentRewardAmount, false);
        } else {
            GameManager_TRIV_V2::GiveReward(gm->CurrentRewardType,
                                            static_cast<int>(std::clamp<int64_t>(
                                                int64_t{rewardMult} * gm->CurrentRewardAmount, 0, INT_MAX)),
                                            false);
            gm->SetMoneyTMP(static_cast<int>(
                std::clamp<int64_t>(int64_t{rewardMult} * gm->TmpCurrentAMoundGold, 0, INT_MAX)));
        }
        // A won level outside quests earns a treasure key with its chest.
        if (hasWon && !gm->QuestOn()) TR_KeyManager::AddStoredKeys(1, 3, false);
        // The collected purse, the key and the extra reward are stored in one write. The purse is kept
        // as money plus the part still rolling in, which always add up to the banked total, so a crash
        // at any moment pays the level once.
        PlayerPrefs::SetInt(GameManager_TRIV_V2::kMoney, gm->CurrentAmountGold);
        // Must follow the multiplication above, so that the rolling part holds the purse actually
        // paid.
        PlayerPrefs::SetInt(kPurseRolling, gm->TmpCurrentAMoundGold);
        PlayerPrefs::SetInt(GameManager_TRIV_V2::Key_GameStart, 0);
        Log::Info(kCollectedLog + std::to_string(gm->TmpCurrentAMoundGold));
    }
    PlayerPrefs::Save();
    if (ChestAnimation_TRIV_V2* chest = scriptChest.get())
        chest->PlayOpenAnimation(this);
    else
        GiveMoney();  // no chest to open: the purse still goes into the money
    SetShown(buttonReward, false);
    SetShown(buttonRewardCoffre, false);
}

// Fixes the starting money and purse, from which each step computes its totals afresh instead of
// adding to the last step, so skipped or uneven frames lose no coins.
void SuccessPanel_TRIV_V2::GiveMoney() {
    GameManager_TRIV_V2* gm = Run();
    purseAtStart_ = Purse();
    moneyAtStart_ = gm ? gm->CurrentAmountGold : 0;
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress_ToADD, purseAtStart_);
    // Two rolls at once would both write the purse and the money, so an earlier one is stopped
    // first.
    if (idPurse_ != -1) Tween::Cancel(idPurse_);
    if (idMoney_ != -1) Tween::Cancel(idMoney_);
    const float purse = static_cast<float>(purseAtStart_);
    rolling_ = true;
    idPurse_ =
        Tween::Value(gameObject(), purse, 0.0f, timeFill).setOnUpdate([this](float t) { Refill(t); }).id();
    // The money is tweened as the coins banked so far, so a large balance loses no coin to float rounding.
    idMoney_ = Tween::Value(gameObject(), 0.0f, purse, timeFill)
                   .setOnUpdate([this](float t) { RefillMoney(t); })
                   .setOnComplete([this] {
                       // Writes the exact end total wherever the last step landed, then clears the
                       // rolling part so the next start banks nothing more.
                       idMoney_ = -1;
                       rolling_ = false;
                       if (GameManager_TRIV_V2* g = Run())
                           g->SetMoney(ClampedSum(moneyAtStart_, purseAtStart_));
                       PlayerPrefs::SetInt(kPurseRolling, 0);
                       PlayerPrefs::Save();
                       SetShown(buttonContinue, true);
                   })
                   .id();
}

void SuccessPanel_TRIV_V2::Refill(float t) {
    const int left = static_cast<int>(t);
    if (GameManager_TRIV_V2* gm = Run()) gm->SetMoneyTMP(left);
    SetGold(left);
}

void SuccessPanel_TRIV_V2::RefillMoney(float t) {
    VibrationManager::VibrateLight();
    // From a purse of 120, t = 45.9 banks 45 and leaves 75 rolling, so the two parts still add up
    // to 120. The clamp keeps a value outside the tween's range from banking more than the purse
    // or less than nothing.
    const int banked = static_cast<int>(std::clamp<float>(t, 0.0f, static_cast<float>(purseAtStart_)));
    if (GameManager_TRIV_V2* gm = Run()) gm->SetMoney(ClampedSum(moneyAtStart_, banked));
    PlayerPrefs::SetInt(kPurseRolling, purseAtStart_ - banked);
}

// After a won level the mystery panel, if hooked up, takes over and neither the level-up nor the
// restart happens here. A lost level restarts without raising the level.
void SuccessPanel_TRIV_V2::Continue() {
    GameManager_TRIV_V2* gm = Run();
    if (gm && gm->realSuccess) {
        if (DisplayMysteryPanel) {
            DisplayMysteryPanel();
            return;
        }
        // Without the mystery reward the next level follows at once (a quest does not raise the level).
        if (!gm->QuestOn())
            if (LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get()) lvl->LevelUp();
    }
    if (gm) gm->Restart();
}
