#pragma once
// The crowd upgrades: how many characters the run spawns, how many coins each pays, and the idle reward
// that accrues in real time while the player is away. Holds the three upgrade levels and the steps
// bought, prices the next step from the price lists of the level data, locks steps behind world
// progress, pays the idle reward out of its chest, and answers the run's money questions.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "platform/core/Clock.h"

class GameManager_TRIV_V2;
class LevelManager_TRIV_V2;
class HUDManager_TRIV;
class Text;
class TextMesh;
class Image;
class ParticleSystem;
class UpgradeButton_TRIV_V2;

class UpgradeManager_TRIV_V2 : public LazySingleton<UpgradeManager_TRIV_V2> {
public:
    static inline const std::string kCountCharacter = "CountCharacter";
    static inline const std::string kPriceCharacter = "PriceCharacter";
    static inline const std::string kIDLEReward = "IDLEReward";
    static inline const std::string kCountCharacterIndex = "CountCharacterIndex";
    static inline const std::string kPriceCharacterIndex = "PriceCharacterIndex";
    static inline const std::string kIDLERewardIndex = "IDLERewardIndex";
    static inline const std::string kLastConnect = "lastConnect_PlayerPref";
    static inline const std::string kFirstTimeConnect = "FirstTimeConnect";
    static inline const std::string kSeenTutoUpgrade = "SeenTutoUpgrade";
    static inline const std::string kGameStart = "GameStart";
    static inline const std::string kUpgradeButtonsMissing =
        "You need to fill the Upgrade Buttons list to avoid rewarded upgrades problems";
    static inline const std::string kReachWorld = "Reach World ";
    static inline const std::string kEmptyPriceList = "UPGRADE PRICE LIST IS EMPTY: the upgrade cannot be bought !!";
    static inline const std::string kEmptyWorldLimits = "listLimitMoney IS EMPTY: no world target !!";
    static inline const std::string kBadStoredDate = "lastConnect_PlayerPref is not a date, the idle clock restarts now: ";
    static inline const std::string kBadStoredValue = "Stored upgrade value out of range, using ";
    // Sanity bounds of stored values: a damaged store never spawns a crowd the game cannot run.
    static constexpr int kMaxCountCharacter = 1000;
    static constexpr int kMaxStepIndex = 100000;

    enum class Upgrade { Count = 0, Value = 1, Idle = 2 };

    // ---- Configuration (level data) ----
    std::string CurrentUpdateLevelPrefix = "<size=40>Current:</size>\n";
    int BeginCountCharacter = 10;
    int BeginPriceCharacter = 1;
    int BeginIDLEReward = 200;
    std::vector<int> ListPriceCharacterCount;
    std::vector<int> ListPriceCharacterPrice;
    std::vector<int> ListPriceIDLEReward;
    int upgradeTuto_game = 2;
    bool LockUpgradesWithWorldProgress = true;
    double MaximumIdleRewardDuration = 240;
    float IdleRewardMultiplier = 1;
    int UpgradeBlockWorld = 0;
    std::vector<int> listLimitMoney;

    // ---- Screen links ----
    Ref<Text> textLevelCount, textPriceCount;
    Ref<Text> textLevelPrice, textPricePrice;
    Ref<Text> textLevelIDLE, textPriceIDLE;
    Ref<GameObject> lockCountCharacter, lockPriceCharacter, lockIDLEReward;
    Ref<Text> lockCountWorld, lockPriceWorld, lockIDLERewardWorld;
    Ref<TextMesh> infoPanneau;  // the sign over the traps
    Ref<Image> IdleFillImage;
    Ref<GameObject> IdleChestAnimatedImage;
    std::vector<Ref<UpgradeButton_TRIV_V2>> UpgradeButtons;
    Ref<ParticleSystem> CollectIdleParticles;
    Ref<GameObject> NotificationDotGO;
    Ref<Text> NotificationDotText;

    // ---- State ----
    GameManager_TRIV_V2* gm = nullptr;
    LevelManager_TRIV_V2* lvlM = nullptr;
    HUDManager_TRIV* hudM = nullptr;
    int countCharacter = 10;
    int priceCharacter = 1;
    int IDLEReward = 200;
    int currentIndexCount = 0, currentIndexPrice = 0, currentIndexIDLE = 0;
    int priceNextUpgradeCount = 0, priceNextUpgradePrice = 0, priceNextUpgradeIDLE = 0;
    bool tutoDisplay = false;
    DateTime lastCollect;
    int AmountIDLEReward = 0;
    bool dataLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The scene's upgrades when it has them (never made on the fly): the run works without them.
    static UpgradeManager_TRIV_V2* InScene();

    void InitDataUpgrade();
    bool TryBuyCharacterCountUpgrade(bool freeWithRewarded);
    bool TryBuyCharacterValueUpgrade(bool freeWithRewarded);
    bool TryBuyIDLERewardUpgrade(bool freeWithRewarded);

    int UpgradeCost_CharacterCount() const { return priceNextUpgradeCount; }
    int UpgradeCost_CharacterValue() const { return priceNextUpgradePrice; }
    int UpgradeCost_IdleReward() const { return priceNextUpgradeIDLE; }
    int GetHigherUpgradeCost() const;
    int GetAverageUpgradeCost() const;

    void UpdateAllUpgradeButtonState();
    void UpdateNotificationDot();
    int GetAmountIDLEReward();
    void CollectIDLEReward(bool tripleReward);
    void CollectIDLEReward_TRIPLE() { CollectIDLEReward(true); }
    void UpdateIdleFill();

    int getMoneyToWorld(int levelCurrent) const;
    int GetFlawlessAmount(int level) const;
    void DisplayTutoUpgrade(bool display);

    // Steps each upgrade may have bought at the current world (no limit while the lock is off).
    int WorldStepLimit() const;
    bool IsLocked(Upgrade u) const;
    int Coins() const;

    // The price of step `index` of a price list: the entry, or past the list the last entry times
    // (index - length + 2). An empty list has no price (the largest int, so it is never affordable).
    static int PriceOf(const std::vector<int>& list, int index);
    // The stored date text: year/month/day/hour/minute/second without leading zeros.
    static std::string DateText(const DateTime& t);
    static bool ParseDateText(const std::string& text, DateTime& out);
    // Seconds since the start of the month (day, hour, minute, second only).
    static int64_t MonthSeconds(const DateTime& t);
    static int64_t IdleElapsedSeconds(const DateTime& last, const DateTime& now, bool rollOver);

private:
    struct Track;
    Track TrackOf(Upgrade u);
    bool TryBuy(Upgrade u, bool freeWithRewarded);
    void LoadUpgrade(Upgrade u);
    void ShowLock(Upgrade u, bool locked);
    void ShowInfoPanneau();
    void StampLastCollect();
};
