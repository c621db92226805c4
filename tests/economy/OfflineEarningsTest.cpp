/*
 * Checks two separate ways of counting time away, both driven by a wall clock the tests move by
 * hand. The first multiplies a cash rate by the seconds since the last collection, caps it, and
 * pays it through UpgradeManager, optionally fourfold for an ad. The second keeps a plain text
 * timestamp in a file called dr.sec and reports whole minutes since then. In both, collecting
 * restarts the count, the stored time survives a relaunch, and a clock set back yields nothing.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "EconomyTestSupport.h"
#include "economy/OfflineManager.h"
#include "economy/OfflineReward.h"
#include "economy/OfflineRewardedButton.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeManager.h"
#include "platform/core/Clock.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"
#include "services/MonetizationManager.h"

namespace {

class OfflineWorld : public TestWorld {
public:
    // Handlers on this static event would otherwise outlive the objects of the test that added
    // them.
    ~OfflineWorld() override { UpgradeManager::OnCashUpdate.Clear(); }

    UpgradeManager* manager = nullptr;
    Upgrade* offlineUpgrade = nullptr;
    OfflineReward* clock = nullptr;
    Text* text = nullptr;

    // The template's offline set-up: base rate 2, the offline upgrade at `level`, a 7200 s cap, level index `levelIndex`.
    void Build(int level = 3, int levelIndex = 3, float maxSeconds = 7200) {
        // The preferences are written before any component exists, so start-up already finds the
        // upgrade level and level index.
        PlayerPrefs::SetInt("Key_Offline", level);
        PlayerPrefs::SetInt(LevelManager::kCurrentLevel, levelIndex);
        NewGameObject("LevelManager")->AddComponent<LevelManager>();
        LevelManager::Instance->CurrentLevelIndex = levelIndex;
        offlineUpgrade = AddConfigured<Upgrade>(NewGameObject("Offline"), [](Upgrade& u) { u.UpgradeName = "Offline"; });
        clock = NewGameObject("OfflineReward")->AddComponent<OfflineReward>();
        text = NewGameObject("OfflineText")->AddComponent<Text>();
        // The upgrade, text and cap are handed over inside the configuring callback, and the
        // Step() below runs start-up with them set.
        manager = AddConfigured<UpgradeManager>(NewGameObject("UpgradeManager"), [&](UpgradeManager& m) {
            m.OfflineRewardUpgrade = offlineUpgrade;
            m.OfflineRewardText = text;
            m.BaseCashPerSecond = 2;
            m.maxSeconds = maxSeconds;
        });
        Step();
    }
};

TEST_F(OfflineWorld, RewardIsRateTimesSecondsAwayUpToTheCap) {
    Build();
    // The rate is 9 per second: 1800 s give 1800 * 9 = 16200, while 10000 s are cut to the 7200 s
    // cap and give 7200 * 9 = 64800.
    const std::pair<int, int> cases[] = {{1800, 16200}, {10000, 64800}, {7200, 64800}, {600, 5400}};
    for (const auto& [away, expected] : cases) {
        // Restarts the count, so each case measures its own time away and not the sum of the
        // earlier ones.
        clock->CollectReward();
        WallClock::Advance(away);
        EXPECT_EQ(manager->CurrentReward(), expected) << away << " s away";
    }
    EXPECT_FLOAT_EQ(manager->CashPerSecond(), 9.0f);
}

TEST_F(OfflineWorld, CollectingPaysOnceAndFourTimesWithTheAd) {
    Build();
    WallClock::Advance(10000);
    manager->ShowOfflineReward();
    EXPECT_FALSE(manager->collected);
    EXPECT_EQ(text->text, "<size=150> $</size>64800");
    manager->CollectOfflineReward(true);
    // The ad multiplies the capped reward: 4 * 64800 = 259200.
    EXPECT_EQ(manager->CurrentCash(), 4 * 64800);
    manager->CollectOfflineReward(false);  // already collected: nothing more
    EXPECT_EQ(manager->CurrentCash(), 4 * 64800);
    // The clock restarted at the collection.
    EXPECT_EQ(clock->SecondsSinceLastCollection(), 0);

    WallClock::Advance(1800);
    manager->ShowOfflineReward();
    manager->CollectOfflineReward(false);
    // The second reward adds to the first: 259200 + 1800 * 9 = 275400.
    EXPECT_EQ(manager->CurrentCash(), 4 * 64800 + 16200);
}

TEST_F(OfflineWorld, NothingIsShownBelowTenMinutesBelowLevelThreeOrWithTheUpgradeAtZero) {
    struct Case {
        int level, levelIndex, away;
        bool shown;
    };
    // Each of the first three cases misses one condition: time away, level index, upgrade level.
    // The last sits exactly on the limits, 600 s and index 3, which still count.
    const Case cases[] = {{3, 3, 500, false}, {3, 2, 5000, false}, {0, 5, 5000, false}, {3, 3, 600, true}};
    for (const Case& c : cases) {
        // Every pass builds a fresh set of objects, so the balance and collection time of the
        // previous pass must go first.
        PlayerPrefs::DeleteAll();
        Build(c.level, c.levelIndex);
        WallClock::Advance(c.away);
        // Set to true beforehand, so a false afterwards can only come from ShowOfflineReward()
        // having offered a reward.
        manager->collected = true;
        manager->ShowOfflineReward();
        EXPECT_EQ(!manager->collected, c.shown) << c.level << " " << c.levelIndex << " " << c.away;
        // When nothing was shown, collected is still true and this call must pay nothing.
        manager->CollectOfflineReward(false);
        EXPECT_EQ(manager->CurrentCash() > 0, c.shown);
        PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 0);
    }
}

TEST_F(OfflineWorld, SecondsUntilRewardCountsDownTheFirstHour) {
    Build();
    // The result is 3600 minus the seconds away, held at 0: 1000 s leave 2600, and 3601 s give 0
    // rather than -1.
    const std::pair<int, int> cases[] = {{0, 3600}, {1000, 2600}, {3599, 1}, {3600, 0}, {3601, 0}, {9000, 0}};
    for (const auto& [away, expected] : cases) {
        clock->CollectReward();
        WallClock::Advance(away);
        EXPECT_EQ(manager->SecondsUntilReward(), expected) << away;
    }
}

TEST_F(OfflineWorld, WithoutACapTheRewardIsZeroOnceTimePassedAndOneRightAway) {
    // A cap of 0 seconds limits any time away to nothing, so 1800 s earn 0.
    Build(3, 3, 0);
    EXPECT_EQ(manager->CurrentReward(), 1);  // nothing earned yet reads 1
    WallClock::Advance(1800);
    EXPECT_EQ(manager->CurrentReward(), 0);
}

TEST_F(OfflineWorld, AClockMovedBackPaysNothingAndRestartsTheClock) {
    Build();
    WallClock::Advance(-5000);
    EXPECT_EQ(clock->SecondsSinceLastCollection(), 0);
    manager->collected = true;
    manager->ShowOfflineReward();
    EXPECT_TRUE(manager->collected);  // not shown
    // Counting goes on from the moment the clock was found back.
    WallClock::Advance(1800);
    // Had the old start time been kept, the clock would still stand 3200 s before it and the count
    // would remain 0.
    EXPECT_EQ(clock->SecondsSinceLastCollection(), 1800);
}

TEST_F(OfflineWorld, TheAwayTimeSurvivesTheNextLaunch) {
    Build();
    clock->CollectReward();
    // The objects are built anew after this, so the collection time has to come from storage and
    // not from the old OfflineReward.
    Relaunch();
    WallClock::Advance(1800);
    Build();
    EXPECT_EQ(clock->SecondsSinceLastCollection(), 1800);
    EXPECT_EQ(manager->CurrentReward(), 16200);
}

TEST_F(OfflineWorld, TheAdButtonPaysFourTimesOncePerShowing) {
    // Ads are made ready and the manager is given time to run before the scene is built, so the
    // button finds them in place.
    MakeRewardedAdsReady();
    CreateMonetizationManager();
    RunFor(0.1f);
    Build();
    WallClock::Advance(10000);
    auto* button = NewGameObject("x4")->AddComponent<OfflineRewardedButton>();
    Step();
    EXPECT_FALSE(manager->collected);  // the button's start showed the reward
    // Pressed twice on purpose: the first call marks the reward collected and hides the button, so
    // the second leaves the balance at 259200.
    button->CollectReward();
    button->CollectReward();
    EXPECT_EQ(manager->CurrentCash(), 4 * 64800);
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

class DrSecWorld : public TestWorld {
public:
    std::filesystem::path file() const { return Resources::DataFolder() / "dr.sec"; }
    std::string Read() const {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The tests read the file and the minutes right after this call without a Step(), so the
    // component must load the file as it is added.
    OfflineManager* Make() { return NewGameObject("OfflineManager")->AddComponent<OfflineManager>(); }
};

TEST_F(DrSecWorld, AFirstStartWritesNowAndWarnsOfTheMissingFile) {
    OfflineManager* m = Make();
    EXPECT_TRUE(Log::Contains("No file to load at path : " + file().string(), LogLevel::Warning));
    EXPECT_EQ(Read(), "2026-12-23 12:00:00\n");
    EXPECT_EQ(m->MinutesSinceLastReward(), 0);
}

TEST_F(DrSecWorld, MinutesAreWholeMinutesSinceTheStoredTimeAcrossLaunches) {
    Make();
    Relaunch();
    // 25 * 60 + 59 = 1559 s, one second short of 26 minutes; the odd 59 s are dropped from the
    // count but kept in the time written on collection.
    WallClock::Advance(25 * 60 + 59);
    OfflineManager* m = Make();
    EXPECT_EQ(m->MinutesSinceLastReward(), 25);
    m->CollectReward();
    EXPECT_EQ(Read(), "2026-12-23 12:25:59\n");
    EXPECT_EQ(m->MinutesSinceLastReward(), 0);
}

TEST_F(DrSecWorld, ADamagedFileGivesNothingAndIsWrittenAgainSound) {
    const char* damaged[] = {"", "garbage", "2026-13-45 99:00:00", "2026-12-23 11:00", "\x01\x02\x03\x04"};
    for (const char* content : damaged) {
        {
            std::ofstream out(file(), std::ios::binary | std::ios::trunc);
            out << content;
        }
        // Emptied for each pass, so the count of exactly one error belongs to this content alone.
        Log::ClearSink();
        OfflineManager* m = Make();
        EXPECT_EQ(CountErrorsStartingWith("Unable to deserialize Daily infos: "), 1) << content;
        EXPECT_EQ(m->MinutesSinceLastReward(), 0);
        EXPECT_EQ(Read(), "2026-12-23 12:00:00\n");
    }
}

TEST_F(DrSecWorld, AStoredTimeInTheFutureCountsNothingAndIsReplaced) {
    // The file is written an hour ahead, at 13:00:00, and the clock then goes back to 12:00:00.
    WallClock::Advance(3600);
    Make();
    Relaunch();
    WallClock::Advance(-3600);
    OfflineManager* m = Make();
    EXPECT_EQ(m->MinutesSinceLastReward(), 0);
    EXPECT_EQ(Read(), "2026-12-23 12:00:00\n");
    WallClock::Advance(600);
    // Ten minutes are counted from the replaced time, 12:00:00; measured against the old 13:00:00
    // the result would still be 0.
    EXPECT_EQ(m->MinutesSinceLastReward(), 10);
}

}  // namespace
