#pragma once
// The run controller: drives one level of the trivia run, owns the crowd lists, the purse and the money,
// the level's extra reward, the continue offer and the run's analytics events.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"
#include "progression/TriviaRewardType.h"
#include "questions/QA_V2.h"
#include "run/LevelManagerLinks.h"

class CharactereScript_TRIV_V2;
class PlatformScript_TRIV_V2;
class BehaviourTrap_TRIV_V2;
class Theme_TRIV_V2;
class Text;
class Image;
class Camera;
class TriviaQuest;

class GameManager_TRIV_V2 : public Component, public ILevelRunController {
public:
    enum class typeADInter { One = 0, None = 1, Gradual = 2 };

    static inline Ref<GameManager_TRIV_V2> instance;
    static inline const std::string Key_GameStart = "GameStart";
    static inline const std::string kMoney = "Money";
    static inline const std::string kLevelBonusKey = "LevelBonusKey";
    static inline const std::string kCountCharacterAlive = "CountCharacterAlive";
    static inline const std::string kTmpMoneySave = "TmpMoneySave";
    static inline const std::string kSaveCurrentGameQuestionIndex = "SAVE_CurrentGameQuestionIndex";
    static inline const std::string kSaveGlobalQuestionIndex = "SAVE_GlobalQuestionIndex";
    static inline const std::string kIndexQuestion = "indexQuestion";
    static inline const std::string ADInter_Key_ABT = "AD_Inter_ABT";
    static inline const std::string key_Gradual_Start = "Key_Gradual_Start";
    static inline const std::string key_Gradual = "Key_Gradual_Count";
    static inline const std::string key_Gradual_Current = "Key_Gradual_Current";
    static inline typeADInter adInter = typeADInter::One;

    // ---- Configuration (level data) ----
    std::string Version = "1.0";
    bool debug = false;
    float timerValidation = 1.5f;
    float timeCameraMove = 0.5f;
    float delayShowingQuestion = 0.5f;
    float delayNextAnswer = 0.1f;
    float delaySuccess = 1.0f;
    int maxAnswerQuestion = 4;
    bool CanContinueGame = true;
    Prefab _diamondSkin;
    Ref<GameObject> panneau;
    Ref<Text> amountGoldText;
    std::vector<Ref<Text>> AmountTmpGoldText;
    Ref<Image> ContinueCountdownImageFill;
    Ref<Text> ContinueCountdownText;
    // Crowd configuration.
    Prefab characterTemplate;
    Vector3 posSpawnCharacterPosition{};
    Quaternion posSpawnCharacterRotation{};
    float timerGoAera = 0.5f;
    Ease easeType = Ease::OutQuad;
    float reSpawnDelay = 0.05f;
    float delaySendCharactersFastest = 0.05f;
    float delaySendCharactersSlowest = 0.2f;
    float speedDecrement = 0.01f;
    float timeReturnCharacterEnd = 0.1f;
    // This level's crowd size and character value: taken from the crowd upgrades at set-up (a quest
    // may change them for its level); these values stand only in a scene without upgrades.
    int countCharacter = 10;
    int priceCharacter = 1;
    // Coins banked to complete each world, in a scene without upgrades (the upgrades hold the list).
    std::vector<int> listLimitMoney{1000};
    // Quest introduction and gradual pacing.
    int firstStep = 20;
    float IntroDuration = 3.0f;
    Ref<GameObject> QuestIntroPanel;
    Ref<GameObject> QuestIntroBanner;

    // ---- Run state ----
    Ref<Camera> mainC;
    Theme_TRIV_V2* currentTheme = nullptr;
    Ref<PlatformScript_TRIV_V2> currentPlatform;
    int previousCount = 0;
    QA_V2* currentQuestion = nullptr;  // points at currentQuestionData once a question is drawn
    QA_V2 currentQuestionData;
    std::vector<Ref<CharactereScript_TRIV_V2>> listCharacters;
    std::vector<Ref<CharactereScript_TRIV_V2>> listCharactersOnTraps;
    bool _isBonusLevel = false;
    bool Menu = true;
    bool canReply = false;
    bool startCounterEnd = false;
    bool trapOpenning = false;
    bool endChest = false;
    bool successGame = false;
    bool realSuccess = false;
    bool CanContinue = true;
    int ltContinue = -1;
    int countPerfect = 0;
    int currentCountCoin = 0;
    int CurrentAmountGold = 0;
    int TmpCurrentAMoundGold = 0;
    TriviaRewardType CurrentRewardType = TriviaRewardType::NONE;
    int CurrentRewardAmount = 0;
    bool QuestON = false;
    Ref<TriviaQuest> CurrentPlayedQuest;
    bool respawn = false;
    float timerToAnswer = -1;
    int _currentQuestionIndexInQuest = 0;
    bool inIntro = false;
    int gradualMaxCount = 0;
    int GradualCurrentCount = 0;
    // Dispatch state.
    float posXRange[2] = {0, 0};
    float posZRange[2] = {0, 0};
    float currentDelaySendCharacters = 0.2f;
    float currentTimer = 0;

    // ---- Lifecycle ----
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsBonusLevel() const override { return _isBonusLevel; }
    bool IsDebugMode() const override { return debug; }
    const std::string& VersionLabel() const override { return Version; }
    bool QuestOn() const { return QuestON; }

    // ---- Level start ----
    void StartGame(bool fromSave);
    void InitPlatform(Theme_TRIV_V2* theme) override;

    // ---- Question cycle ----
    void ChooseQuestion(bool bySkippingWithJoker);
    virtual void DisplayQuestionTitle();
    void DisplayQuestionTitleTuto();
    void DisplayQuestion();
    void WriteQuestion();
    void DisplayAnswer();
    void EndTimer();
    virtual void OpeningTrapFunction();
    virtual void BringBackCharactersOneOneEnd();

    // ---- Level end ----
    virtual void Success();
    void updateContinue(float t);
    void WaitForContinue();
    void AcceptContinue();
    void RefuseContinue();
    void FlawLess();
    void RealSuccess();
    void Restart();

    // ---- Money ----
    void AddMoney(int amount);
    void SetMoney(int amount);
    virtual void AddTMPMoney(int amount, bool perfect, bool flawless);
    void SetMoneyTMP(int amount);

    // ---- Tutorial hooks ----
    void UpdateQuestionTutoDisplay() override;
    void TestResetTuto() override;

    // ---- Crowd ----
    void SpawnCharacters();
    CharactereScript_TRIV_V2* SpawnOneCharacter();
    void SpawnOneCharacterUpgrade();
    void SpawnBonusCharacters(int bonusCount);
    void SpawnBackCharacterDelay() { SpawnBackCharacterDelay(true); }
    void SpawnBackCharacterDelay(bool moveToNextQuestion);
    void SendPlayerOnTrap(BehaviourTrap_TRIV_V2* trap);
    void BringBackCharacters(bool endQuestion);
    void ReInitTimerSendPlayer();
    void RemoveCharacter(CharactereScript_TRIV_V2* c);
    void RemoveCharacter();
    void ChangeSkins(const Prefab& newSkin);
    void ApplyBonusLevelSkin();
    void IncrementPriceUpgrade();
    void QuestOneCharacter();
    Vector3 RandomSpawnPosition() const;
    // The world target and flawless bonus, as the crowd upgrades compute them.
    int getMoneyToWorld(int levelCurrent) const;
    int GetFlawlessAmount(int level) const;
    // Characters in the spawn zone plus those on traps, alive.
    int CountCharactersAlive() const;

    // ---- Save, rewards, jokers, quests, remote configuration, pacing ----
    void SaveDatas(bool nextLevel);
    void SetDatas();
    // flush false leaves the write to the caller's save (the level end banks everything in one write).
    static void GiveReward(TriviaRewardType rewardType, int rewardAmount, bool flush = true);
    bool Joker_SkipQuestion();
    bool Joker_Hint();
    bool Joker_Revive();
    void SetExtraRewardForLevel(TriviaRewardType rewardType, int rewardAmount);
    void SetMainRulesQuest(int countQuestion, int _maxAnswerQuestion, bool _respawn, bool useArmy,
                           int countArmy, float _timerToAnswer);
    void StartQuest();
    void skipQuestIntro();
    static void MyOnRemoteConfigsUpdateFunction();
    bool CheckGradualADInter();

    // One design event "Version" + Version + text and one progression event (complete) with the same text.
    void SendAnalyticsPair(const std::string& text) const;
    // Question and level numbers in events: at least three digits, zero-padded.
    static std::string Pad3(int n);

    // A rewarded ad is ready for the continue offer.
    static bool RewardedAdAvailable();

protected:
    // Drops the handles of characters that no longer exist from both crowd lists.
    void PruneCrowdLists();
    // After the last question the platform sinks under the island and is hidden.
    void SinkCurrentPlatform();

private:
    void SubscribeRemoteConfigs();
    void UnsubscribeRemoteConfigs();
    int remoteConfigsListener = 0;
    void RefreshMoneyTexts();
    int consentGivenListener_ = 0;  // on the consent manager's consent-given event while alive
};
