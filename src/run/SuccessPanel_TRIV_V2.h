#pragma once
// The LEVEL_SUCCESS panel, for won and lost levels alike: the purse, the level's extra reward and the
// treasure key; collecting opens the chest and the purse flows into the money; continue leads on.
#include <functional>
#include <string>

#include "framework/UIPanel.h"
#include "progression/TriviaRewardType.h"

class Text;
class Image;
class Button;
class ParticleSystem;
class ChestAnimation_TRIV_V2;
class MiniGameCurrencyUI;

class SuccessPanel_TRIV_V2 : public UIPanel {
public:
    static inline const std::string kNextWorld = "NEXT WORLD!";
    // The part of a collected purse still rolling into the money; a game that stopped during the
    // roll banks it at the next start.
    static inline const std::string kPurseRolling = "LevelEndPurseRolling";
    static void BankUnfinishedRoll();
    // The info line of a collected level end, with the purse it banks.
    static inline const std::string kCollectedLog = "Level end collected, purse ";

    // Hooks set by the later parts of the game; unset, the screen goes on without them.
    // The progression track's icon ("folder/name") of a reward type.
    static inline std::function<std::string(TriviaRewardType)> GetRewardSprite;
    // The mystery reward after a won level; unset, continue goes straight to the next level.
    static inline std::function<void()> DisplayMysteryPanel;

    Ref<Text> textGold;
    bool hasWon = false;
    Ref<ChestAnimation_TRIV_V2> scriptChest;
    Ref<GameObject> ExtraRewardGO;
    Ref<Image> RewardTypeIcon;
    Ref<Text> RewardAmountText;
    Ref<GameObject> BonusKeyGO;
    Ref<Button> buttonReward;
    Ref<Button> buttonRewardCoffre;
    Ref<GameObject> _tripleRewardButton;
    Ref<GameObject> _goToLevelBonusButton;
    Ref<Button> buttonContinue;
    // The currency wheel that multiplies the purse; unset, the collect button takes the purse as it is.
    Ref<MiniGameCurrencyUI> currencyWheel;
    float timeFill = 2.0f;
    Ref<Text> FlawlessBonusDisplayer;
    Ref<GameObject> FlawlessGO;
    Ref<ParticleSystem> FlawlessParticles;
    Ref<ParticleSystem> particuleFlawless;

    void SetGold(int countGold);
    void InitSuccess(bool realSuccess);
    void FlawlessAnimation(int bonusAmount);
    void GetReward(int rewardMult);
    void GetRewardTRIPLE() { GetReward(3); }
    void GiveMoney();
    void Continue();
    // Steps of the transfer: the purse left (from the purse down to 0) and the coins banked so far.
    void Refill(float t);
    void RefillMoney(float t);

private:
    void PlayFlawless();

    int moneyAtStart_ = 0;
    int purseAtStart_ = 0;
    int idPurse_ = -1;
    int idMoney_ = -1;
    bool rolling_ = false;   // the purse is rolling into the money
    bool rewarded_ = false;  // the level's reward was paid (once per screen)
};
