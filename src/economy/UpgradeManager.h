#pragma once
// The idle template's integer cash: the only holder of "Key_CurrentCash". Every change is announced on
// the static OnCashUpdate event with the previous and the new amount, which the cash displays follow.
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Math.h"

class Upgrade;
class Text;
class ParticleSystem;

class UpgradeManager : public Component {
public:
    using CashChangedDelegate = ListenerList<int, int>;

    static inline Ref<UpgradeManager> Instance;
    static inline const std::string Key_CurrentCash = "Key_CurrentCash";
    static inline const std::string kNotEnoughCash = "ERror : not enough cash to remove ";
    static inline CashChangedDelegate OnCashUpdate;

    int currentCash = 0;
    int oldcash = 0;
    int neocash = 0;

    void Awake() override;
    void Start() override;

    int CurrentCash();
    void SetCurrentCash(int value);
    void AddCash(int amount) { AddCash(amount, false); }
    void AddCash(int amount, bool instant);
    void RemoveCash(int amount);

    // Offline earnings (UpgradeManagerOffline.cpp): paid for the time away since the last collection.
    static inline const std::string kOfflineCashPrefix = "<size=150> $</size>";
    static constexpr int kMinSecondsAway = 600;
    static constexpr int kMinLevelIndex = 3;
    Ref<Upgrade> OfflineRewardUpgrade;  // its level multiplies the rate; level 0 turns offline rewards off
    Ref<Text> OfflineRewardText;
    Ref<ParticleSystem> CollectParticles;
    Ref<GameObject> multiplyOfflineRewardButton;
    float BaseCashPerSecond = 1;
    int BaseMaxOffineCashTier1 = 100;
    float LevelCashPerSecondMultiplier = 1.5f;
    float LevelMaxOfflineCashMultiplier = 1.5f;
    float maxSeconds = 0;
    bool collected = true;
    // Called when a pending reward is put on show (the scene opens its window here).
    std::function<void()> onOfflineRewardShown;

    float CashPerSecond() const;
    int SecondsUntilReward() const;
    int CurrentReward() const;
    // True when a reward is owed now: offline clock, level index 3 or more, offline upgrade above 0, 600 s
    // away.
    bool OfflineRewardDue() const;
    void ShowOfflineReward();
    void HideOfflineReward() {}
    void CollectOfflineReward(bool rewardedValidated);
    void OnApplicationPause(bool paused) override;

    // Template upgrades (Upgrade.cpp): the experience level and the level-up animation of a purchase.
    static inline const std::string Key_CurrentXPLevel = "Exp_CurrentLevel";
    static inline const std::string Key_CurrentGameNumber = "CurrentGameNumber";
    Ref<GameObject> LevelUpTextGO;
    Ref<ParticleSystem> LevelUpParticles;
    // Games started with the template, counted at each start and stored when the manager goes.
    int currentGameNumber = 0;
    // The range of the limited offer's frequency draw (drawn at each start; nothing reads it yet).
    Vector2 randomFrequencyAmplitude{2, 5};
    bool shopActive = true;
    float ShopAnimationTime = 0.5f;
    int ltprogress = -1;
    int CurrentXPLevel() const;
    void LevelUpAnimation();
    void levelupanimPart2();
    // A further game of the session: the frequency is drawn again and the game counted.
    void TryToDisplayLimited();
    void DisplayLimitedReward() {}
    void OnDestroy() override;

private:
    float DrawFrequency() const;
};
