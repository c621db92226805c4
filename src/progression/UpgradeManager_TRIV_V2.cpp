/*
 * Loads three upgrades from PlayerPrefs, sells their steps for coins or as rewards, and pays out
 * an idle reward that grows with wall-clock time. Levels, prices and the collect date are
 * meaningful only after InitDataUpgrade; a purchase runs it first if it has not happened. TrackOf
 * turns an upgrade into pointers to its own fields, so loading, locking and buying share one code
 * path. A purchase changes those fields, saves them, and then hands the new number to the
 * GameManager. The idle reward works in two steps: GetAmountIDLEReward stores an amount, and
 * CollectIDLEReward pays that stored amount and restarts the clock.
 */
#include "progression/UpgradeManager_TRIV_V2.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "framework/ValueConvertor.h"
#include "framework/VibrationManager.h"
#include "platform/core/Log.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/UpgradeButton_TRIV_V2.h"
#include "questions/TraductionManager.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "run/RunAnalytics.h"

namespace {
// Ceiling for coin amounts. Products are worked out in a wider type and cut to this, so a large
// one saturates instead of wrapping round to a negative price.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Pads with zeros so that step labels sort as text in step order: 7 gives "007", while 1234 is
// kept whole. Sixteen bytes hold any int with its sign.
std::string Pad3(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// A link with nothing behind it is skipped, so callers can write to screen texts without checking
// them.
void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}

// A stored int read back within bounds; out of them, the default, with a log line.
int ReadBounded(const std::string& key, int defaultValue, int min, int max) {
    // Both bounds are inclusive, and a missing key also yields the default. A bad value is not
    // overwritten here, so it is logged again at each load until something saves the key.
    const int v = PlayerPrefs::GetInt(key, defaultValue);
    if (v >= min && v <= max) return v;
    Log::Error(UpgradeManager_TRIV_V2::kBadStoredValue + std::to_string(defaultValue) + " for " + key + ": " +
               std::to_string(v));
    return defaultValue;
}
}  // namespace

// The fields of one upgrade, so the three share one purchase path.
struct UpgradeManager_TRIV_V2::Track {
    // These pointers lead into the manager itself: writing through them changes its members
    // directly, and they must not outlive it.
    int* level;
    int* index;
    int* price;
    const std::vector<int>* list;
    const std::string* levelKey;
    const std::string* indexKey;
    Ref<Text>* levelText;
    Ref<Text>* priceText;
    Ref<GameObject>* lock;
    Ref<Text>* lockText;
    // The level used when nothing valid is stored.
    int begin;
    // The highest level that loading accepts and that buying can reach.
    int maxLevel;
};

// The values are matched to Track's fields by position. Several neighbours share a type, so
// swapping two of them would still compile but would send, say, the price to the level text.
UpgradeManager_TRIV_V2::Track UpgradeManager_TRIV_V2::TrackOf(Upgrade u) {
    switch (u) {
        case Upgrade::Count:
            return {&countCharacter, &currentIndexCount, &priceNextUpgradeCount, &ListPriceCharacterCount,
                    &kCountCharacter, &kCountCharacterIndex, &textLevelCount, &textPriceCount,
                    &lockCountCharacter, &lockCountWorld, BeginCountCharacter, kMaxCountCharacter};
        case Upgrade::Value:
            return {&priceCharacter, &currentIndexPrice, &priceNextUpgradePrice, &ListPriceCharacterPrice,
                    &kPriceCharacter, &kPriceCharacterIndex, &textLevelPrice, &textPricePrice,
                    &lockPriceCharacter, &lockPriceWorld, BeginPriceCharacter, kIntMax};
        // Idle leaves the switch for the return below. A new Upgrade value without its own case
        // would end there too and be treated as Idle.
        case Upgrade::Idle:
            break;
    }
    return {&IDLEReward, &currentIndexIDLE, &priceNextUpgradeIDLE, &ListPriceIDLEReward, &kIDLEReward,
            &kIDLERewardIndex, &textLevelIDLE, &textPriceIDLE, &lockIDLEReward, &lockIDLERewardWorld,
            BeginIDLEReward, kIntMax};
}

// ---------------------------------------------------------------- lifecycle

void UpgradeManager_TRIV_V2::Awake() {
    // The title screen asks the idle amount and collects through these.
    const Ref<UpgradeManager_TRIV_V2> self(this);
    // The hooks are static and can be called after this object is gone, hence the Ref instead of a
    // bare this. Asking for the amount also refreshes AmountIDLEReward, which is what a later
    // collect pays.
    MenuPanel_TRIV_V2::GetAmountIDLEReward = [self]() -> double {
        UpgradeManager_TRIV_V2* m = self.get();
        return m ? m->GetAmountIDLEReward() : 0.0;
    };
    MenuPanel_TRIV_V2::CollectIDLERewardHook = [self](bool triple) {
        if (UpgradeManager_TRIV_V2* m = self.get()) m->CollectIDLEReward(triple);
    };
}

void UpgradeManager_TRIV_V2::Start() {
    if (UpgradeButtons.empty()) Log::Error(kUpgradeButtonsMissing);
    UpdateNotificationDot();
    // The fill follows the clock rather than an event, so it has to be refreshed periodically.
    InvokeRepeating("UpdateIdleFill", 0.0f, 2.0f, [this] { UpdateIdleFill(); });
}

void UpgradeManager_TRIV_V2::OnDestroy() {
    MenuPanel_TRIV_V2::GetAmountIDLEReward = nullptr;
    MenuPanel_TRIV_V2::CollectIDLERewardHook = nullptr;
}

// ---------------------------------------------------------------- loading

UpgradeManager_TRIV_V2* UpgradeManager_TRIV_V2::InScene() {
    // Instance() is asked only when a manager is already registered or the scene search has found
    // one.
    if (HasInstance()) return Instance();
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    const auto found = engine->FindObjectsOfType<UpgradeManager_TRIV_V2>();
    return found.empty() ? nullptr : Instance();
}

void UpgradeManager_TRIV_V2::LoadUpgrade(Upgrade u) {
    const Track t = TrackOf(u);
    *t.level = ReadBounded(*t.levelKey, t.begin, 0, t.maxLevel);
    // The bounds let a stored 0 through without a log line, so it is raised here: the crowd has at
    // least one character. The other two upgrades may stay at 0.
    if (u == Upgrade::Count) *t.level = std::max(1, *t.level);
    SetText(*t.levelText, CurrentUpdateLevelPrefix + std::to_string(*t.level));
    *t.index = ReadBounded(*t.indexKey, 0, 0, kMaxStepIndex);
    *t.price = PriceOf(*t.list, *t.index);
    SetText(*t.priceText, ValueConvertor::ConvertDoubleToString(*t.price));
    if (LockUpgradesWithWorldProgress) ShowLock(u, *t.index >= WorldStepLimit());
}

void UpgradeManager_TRIV_V2::InitDataUpgrade() {
    // Fetched before the loads, because the lock check in LoadUpgrade reads the current world from
    // lvlM. Each may be null, and the code here tests them before use.
    gm = GameManager_TRIV_V2::instance.get();
    lvlM = LevelManager_TRIV_V2::Instance.get();
    hudM = HUDManager_TRIV::instance.get();
    if (listLimitMoney.empty()) Log::Error(kEmptyWorldLimits);
    LoadUpgrade(Upgrade::Count);
    LoadUpgrade(Upgrade::Value);
    LoadUpgrade(Upgrade::Idle);
    dataLoaded = true;

    const std::string countGameKey = lvlM ? lvlM->playerPerf_CountGame : std::string("CountGame");
    // The tutorial opens when the stored game counter equals upgradeTuto_game, and only while the
    // GameStart value is 0. A missing counter reads as 1, so with the default of 2 it does not
    // open on a fresh store.
    if (upgradeTuto_game == PlayerPrefs::GetInt(countGameKey, 1) && PlayerPrefs::GetInt(kGameStart, 0) == 0)
        DisplayTutoUpgrade(true);

    // On a first launch there is no earlier date to read, so the idle clock starts now.
    if (PlayerPrefs::GetInt(kFirstTimeConnect, 1) == 1) {
        PlayerPrefs::SetInt(kFirstTimeConnect, 0);
        StampLastCollect();
    } else {
        const std::string stored = PlayerPrefs::GetString(kLastConnect, "");
        if (!ParseDateText(stored, lastCollect)) {
            // A damaged date restarts the idle clock rather than paying a made-up amount.
            Log::Error(kBadStoredDate + stored);
            StampLastCollect();
        }
    }
    // Called for its side effect: it fills AmountIDLEReward, so a collect has an amount to pay
    // even if nobody asked for it first. It needs the idle level and lastCollect, both set above.
    GetAmountIDLEReward();
    ShowInfoPanneau();
}

// Memory and store get the same moment, so the time spent away still counts after a restart.
void UpgradeManager_TRIV_V2::StampLastCollect() {
    lastCollect = WallClock::Now();
    PlayerPrefs::SetString(kLastConnect, DateText(lastCollect));
}

void UpgradeManager_TRIV_V2::ShowInfoPanneau() {
    // Widened before multiplying: up to 1000 characters times a large coin value does not fit an
    // int.
    const long long total = static_cast<long long>(countCharacter) * priceCharacter;
    if (TextMesh* sign = infoPanneau.get()) sign->text = std::to_string(std::min<long long>(total, kIntMax));
}

// ---------------------------------------------------------------- prices and locks

int UpgradeManager_TRIV_V2::PriceOf(const std::vector<int>& list, int index) {
    if (list.empty()) {
        Log::Error(kEmptyPriceList);
        return kIntMax;
    }
    const int n = static_cast<int>(list.size());
    const int i = std::max(0, index);
    if (i < n) return list[static_cast<size_t>(i)];
    // With the list {10, 20, 40}, index 2 costs 40, index 3 costs 40 * (3 - 3 + 2) = 80 and index
    // 4 costs 120. The first step past the list is therefore already double the last entry. A
    // negative index was raised to the first entry above.
    const long long price = static_cast<long long>(list.back()) * (static_cast<long long>(i) - n + 2);
    return static_cast<int>(std::clamp<long long>(price, 0, kIntMax));
}

int UpgradeManager_TRIV_V2::WorldStepLimit() const {
    const int world = lvlM ? lvlM->CurrentLevelIndex : 1;
    // With UpgradeBlockWorld 5 in world 3 the limit is 15: indices 0 to 14 can be bought, and
    // index 15 is locked. The result ignores LockUpgradesWithWorldProgress, so callers have to
    // test that switch themselves.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(world) * UpgradeBlockWorld, 0, kIntMax));
}

bool UpgradeManager_TRIV_V2::IsLocked(Upgrade u) const {
    if (!LockUpgradesWithWorldProgress) return false;
    // The index is picked by hand because TrackOf hands out writable pointers and cannot be called
    // from a const method.
    const int index = u == Upgrade::Count ? currentIndexCount : u == Upgrade::Value ? currentIndexPrice : currentIndexIDLE;
    return index >= WorldStepLimit();
}

void UpgradeManager_TRIV_V2::ShowLock(Upgrade u, bool locked) {
    const Track t = TrackOf(u);
    if (GameObject* lock = t.lock->get()) lock->SetActive(locked);
    const int world = lvlM ? lvlM->CurrentLevelIndex : 1;
    // The caption in the player's language when the table has it ("Reach World " in English).
    std::string reach = kReachWorld;
    if (TraductionManager* words = TraductionManager::Instance.get())
        if (const std::string translated = words->GetTranslation("Reach World"); !translated.empty())
            reach = translated + " ";
    // Names the world after the current one, where the step limit is next worked out with a higher
    // number: in world 3 the caption ends in 4. It is written even when the lock is being hidden.
    SetText(*t.lockText, reach + std::to_string(world + 1));
}

int UpgradeManager_TRIV_V2::Coins() const {
    // Without a GameManager the saved balance stands in, with a negative one read as 0. That is
    // enough to show what is affordable, but TryBuy still refuses a paid purchase then.
    return gm ? gm->CurrentAmountGold : std::max(0, PlayerPrefs::GetInt(GameManager_TRIV_V2::kMoney, 0));
}

int UpgradeManager_TRIV_V2::GetHigherUpgradeCost() const {
    return std::max({priceNextUpgradeCount, priceNextUpgradePrice, priceNextUpgradeIDLE});
}

int UpgradeManager_TRIV_V2::GetAverageUpgradeCost() const {
    // Three prices may each be the largest int, as with empty lists, so the sum needs the wider
    // type. The average is cut to a whole number.
    const long long sum = static_cast<long long>(priceNextUpgradeCount) + priceNextUpgradePrice + priceNextUpgradeIDLE;
    return static_cast<int>(sum / 3);
}

// ---------------------------------------------------------------- purchases

bool UpgradeManager_TRIV_V2::TryBuyCharacterCountUpgrade(bool freeWithRewarded) {
    return TryBuy(Upgrade::Count, freeWithRewarded);
}
bool UpgradeManager_TRIV_V2::TryBuyCharacterValueUpgrade(bool freeWithRewarded) {
    return TryBuy(Upgrade::Value, freeWithRewarded);
}
bool UpgradeManager_TRIV_V2::TryBuyIDLERewardUpgrade(bool freeWithRewarded) {
    return TryBuy(Upgrade::Idle, freeWithRewarded);
}

// The refusals come before coins, index or level change. After that the order matters: pay, move
// the step, save, tell the GameManager, then work out the next price. True means bought with
// another step still open in this world, so false alone does not prove that nothing was charged.
bool UpgradeManager_TRIV_V2::TryBuy(Upgrade u, bool freeWithRewarded) {
    if (!dataLoaded) InitDataUpgrade();
    // The first attempt closes the tutorial and moves the game counter on, even if the purchase is
    // refused further down.
    if (tutoDisplay) {
        DisplayTutoUpgrade(false);
        const std::string countGameKey = lvlM ? lvlM->playerPerf_CountGame : std::string("CountGame");
        PlayerPrefs::SetInt(countGameKey, PlayerPrefs::GetInt(countGameKey, u == Upgrade::Count ? 0 : 1) + 1);
    }
    const Track t = TrackOf(u);
    const int coins = Coins();
    if (u == Upgrade::Count) Log::Error(std::to_string(coins) + " -- " + std::to_string(*t.price));

    // An empty price list has no price: not even a rewarded step is granted from it.
    if (t.list->empty()) return false;
    if (!freeWithRewarded && coins < *t.price) return false;
    if (IsLocked(u)) return false;
    if (!freeWithRewarded) {
        if (!gm) return false;  // nobody holds the coins to pay with
        // Must come before the price is recalculated below, or the player would pay for the
        // following step instead of this one.
        gm->AddMoney(-*t.price);
    }

    *t.index = std::min(kMaxStepIndex, *t.index + 1);
    // Index and level are saved under separate keys because they differ: the index counts steps
    // from 0, the level starts at its configured value. With the defaults, the first Count
    // purchase moves the index from 0 to 1 and the level from 10 to 11. At its maximum the level
    // stays put while the index, and so the price, goes on.
    PlayerPrefs::SetInt(*t.indexKey, *t.index);
    *t.level = static_cast<int>(std::min<long long>(static_cast<long long>(*t.level) + 1, t.maxLevel));
    PlayerPrefs::SetInt(*t.levelKey, *t.level);
    SetText(*t.levelText, CurrentUpdateLevelPrefix + std::to_string(*t.level));

    // The GameManager keeps its own copy of the number, which is set before its method is called.
    // The idle level has no copy there.
    if (gm) {
        if (u == Upgrade::Count) {
            gm->countCharacter = countCharacter;
            gm->SpawnOneCharacterUpgrade();
        } else if (u == Upgrade::Value) {
            gm->priceCharacter = priceCharacter;
            gm->IncrementPriceUpgrade();
        }
    }
    *t.price = PriceOf(*t.list, *t.index);
    SetText(*t.priceText, ValueConvertor::ConvertDoubleToString(*t.price));
    // The sign shows count times value, which an idle step does not change.
    if (u != Upgrade::Idle) ShowInfoPanneau();

    const std::string version = gm ? gm->Version : std::string();
    const std::string step = (u == Upgrade::Count ? ":Upgrade_Count_ " : ":Upgrade_Price_ ") + Pad3(*t.index);
    RunAnalytics::Design("Version" + version + ":Upgrade" + step);
    RunAnalytics::Progression(ProgressionStatus::Start, "Version " + version + ":Upgrade", step, "", 1);

    if (!LockUpgradesWithWorldProgress || *t.index < WorldStepLimit()) {
        UpdateNotificationDot();
        return true;
    }
    // Applied and paid, and now at the world's limit: the lock shows and the button says no.
    ShowLock(u, true);
    return false;
}

// ---------------------------------------------------------------- buttons and badge

void UpgradeManager_TRIV_V2::UpdateAllUpgradeButtonState() {
    for (const Ref<UpgradeButton_TRIV_V2>& b : UpgradeButtons)
        if (UpgradeButton_TRIV_V2* button = b.get()) button->UpdateButtonState();
    UpdateNotificationDot();
}

void UpgradeManager_TRIV_V2::UpdateNotificationDot() {
    const int coins = Coins();
    int affordable = 0;
    // A price equal to the coins counts as affordable, matching the test in TryBuy.
    for (const int price : {priceNextUpgradeCount, priceNextUpgradePrice, priceNextUpgradeIDLE})
        if (price <= coins) ++affordable;
    GameObject* dot = NotificationDotGO.get();
    Text* text = NotificationDotText.get();
    // Dot and text change together; if either is missing, neither is touched.
    if (!dot || !text) return;
    if (affordable == 0) {
        dot->SetActive(false);
        text->text.clear();
    } else {
        dot->SetActive(true);
        text->text = std::to_string(affordable);
    }
}

// ---------------------------------------------------------------- idle reward

std::string UpgradeManager_TRIV_V2::DateText(const DateTime& t) {
    return std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day) + "/" +
           std::to_string(t.hour) + "/" + std::to_string(t.minute) + "/" + std::to_string(t.second);
}

bool UpgradeManager_TRIV_V2::ParseDateText(const std::string& text, DateTime& out) {
    int v[6] = {0, 0, 0, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 6; ++i) {
        const size_t slash = text.find('/', start);
        const bool last = i == 5;
        // Demands exactly six parts: the first five must be followed by a slash and the sixth must
        // not. "2024/3/7/9/5" fails at the fifth part, and a seventh part makes the sixth fail.
        if (last != (slash == std::string::npos)) return false;
        const std::string part = text.substr(start, last ? std::string::npos : slash - start);
        // Digits only, so signs and spaces are refused. At most nine of them keep std::stoi from
        // overflowing, as 999999999 still fits an int.
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
            return false;
        v[i] = std::stoi(part);
        start = slash + 1;
    }
    // The day is checked against 31 whatever the month. `out` is written only after this test, so
    // a refused text leaves the caller's date as it was.
    if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31 || v[3] > 23 || v[4] > 59 || v[5] > 59) return false;
    out = DateTime{};
    out.year = v[0];
    out.month = v[1];
    out.day = v[2];
    out.hour = v[3];
    out.minute = v[4];
    out.second = v[5];
    return true;
}

int64_t UpgradeManager_TRIV_V2::MonthSeconds(const DateTime& t) {
    // Days count from 1, so midnight on day 1 gives 86400, and day 2 at 01:00:00 gives 176400. The
    // shared offset cancels when two values are subtracted.
    return static_cast<int64_t>(t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int64_t UpgradeManager_TRIV_V2::IdleElapsedSeconds(const DateTime& last, const DateTime& now, bool rollOver) {
    const int64_t tLast = MonthSeconds(last);
    const int64_t tNow = MonthSeconds(now);
    int64_t elapsed = tNow - tLast;
    // The month rolled over: from the last moment to the month's end, then from the new month's start.
    if (rollOver && elapsed < 0) elapsed = (2764799 - tLast) + (tNow - 86401);
    return elapsed;
}

// Pays nothing and leaves the clock alone, so it can be called repeatedly; each call replaces the
// stored amount.
int UpgradeManager_TRIV_V2::GetAmountIDLEReward() {
    const int64_t elapsed = IdleElapsedSeconds(lastCollect, WallClock::Now(), true);
    const double capped = std::min(static_cast<double>(elapsed), MaximumIdleRewardDuration);
    // IDLEReward is a rate per second. With the defaults, 600 seconds away are capped to 240 and
    // give 1 * 200 * 240 = 48000 coins. The negated test below also turns a NaN product into 0.
    const float reward = (IdleRewardMultiplier * static_cast<float>(IDLEReward)) * static_cast<float>(capped);
    // Truncated toward zero; never negative, and saturated at the top of the coin range.
    AmountIDLEReward = !(reward > 0) ? 0 : reward >= static_cast<float>(kIntMax) ? kIntMax : static_cast<int>(reward);
    return AmountIDLEReward;
}

// Pays the amount last stored, not one worked out now, so GetAmountIDLEReward has to run first.
// Zeroing it afterwards means a second call pays nothing until the amount is computed again.
void UpgradeManager_TRIV_V2::CollectIDLEReward(bool tripleReward) {
    if (AmountIDLEReward > 0)
        if (ParticleSystem* p = CollectIdleParticles.get()) p->Play();
    const long long paid = static_cast<long long>(AmountIDLEReward) * (tripleReward ? 3 : 1);
    if (gm) gm->AddMoney(static_cast<int>(std::min<long long>(paid, kIntMax)));
    AmountIDLEReward = 0;
    VibrationManager::VibrateSuccess();
    StampLastCollect();
    // Redrawn at once instead of waiting for the next two-second refresh.
    UpdateIdleFill();
}

void UpgradeManager_TRIV_V2::UpdateIdleFill() {
    double elapsed = static_cast<double>(IdleElapsedSeconds(lastCollect, WallClock::Now(), false));
    if (elapsed > MaximumIdleRewardDuration) {
        if (GameObject* chest = IdleChestAnimatedImage.get()) {
            elapsed = MaximumIdleRewardDuration;
            // This runs again at each refresh while the chest is full, so the old tweens are
            // dropped before new ones start and they do not pile up.
            Tween::Cancel(chest);
            Tween::MoveLocalZ(chest, chest->transform.localPosition.z + 5, 0.1f).setLoopPingPong(3);
            Tween::RotateZ(chest, 5, 0.1f).setLoopPingPong(3);
        }
    }
    // The clamp covers a negative elapsed time, and one above the maximum when no chest is linked.
    // A maximum of zero or less shows a full bar and avoids the division.
    if (Image* fill = IdleFillImage.get())
        fill->fillAmount = MaximumIdleRewardDuration > 0
                               ? static_cast<float>(std::clamp(elapsed / MaximumIdleRewardDuration, 0.0, 1.0))
                               : 1.0f;
}

// ---------------------------------------------------------------- the run's money questions

int UpgradeManager_TRIV_V2::getMoneyToWorld(int levelCurrent) const {
    const int n = static_cast<int>(listLimitMoney.size());
    if (n == 0) return 0;
    if (levelCurrent - 1 < n) return listLimitMoney[static_cast<size_t>(std::max(0, levelCurrent - 1))];
    // Past the list the target doubles per world: with {100, 250}, world 2 needs 250, world 3
    // needs 250 * 2 = 500 and world 4 needs 1000. Using double keeps large powers from overflowing
    // before the cut.
    const double need = static_cast<double>(listLimitMoney.back()) * std::pow(2.0, levelCurrent - n);
    return static_cast<int>(std::min(need, static_cast<double>(kIntMax)));
}

int UpgradeManager_TRIV_V2::GetFlawlessAmount(int /*level*/) const {
    // Half of the sign's product, rounded down: 15 characters at 1 coin give 7. The halving comes
    // before the cut to the int range.
    return static_cast<int>(std::min<long long>(static_cast<long long>(countCharacter) * priceCharacter / 2, kIntMax));
}

// Showing works once per store, since the seen flag is saved on the first display. A repeat
// returns before tutoDisplay is set, so TryBuy will not move the game counter for it. Hiding
// always goes through.
void UpgradeManager_TRIV_V2::DisplayTutoUpgrade(bool display) {
    if (display) {
        if (PlayerPrefs::GetInt(kSeenTutoUpgrade, 0) == 1) return;
        PlayerPrefs::SetInt(kSeenTutoUpgrade, 1);
    }
    tutoDisplay = display;
    if (hudM) hudM->displayTutoUpgrade(display);
}
