// Daily rewards: once a calendar day, in the row's order; the claim pays and moves the row in one write.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/CurrencyManager.h"
#include "economy/DailyReward_Joker.h"
#include "economy/JR_DailyRewardManager.h"
#include "economy/JR_DailyReward_Money.h"
#include "economy/JR_DailyReward_Skin.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "progression/RewardSeams.h"

namespace {

// A stored claim time, the calendar day on which it is examined, and whether a reward is due on
// that day.
struct DueCase {
    const char* stored;
    int year, month, day;
    bool due;
};

class RewardDue : public ::testing::TestWithParam<DueCase> {};

TEST_P(RewardDue, AnEarlierCalendarDayOrUnreadableTextMakesARewardDue) {
    const DueCase c = GetParam();
    // Five seconds past midnight separates calendar days from elapsed time: a claim at 23:59:59
    // the evening before is only six seconds old and still makes a reward due, while one made at
    // 00:00:00 on the same day does not.
    WallClock::SetFixed(c.year, c.month, c.day, 0, 0, 5);
    EXPECT_EQ(JR_DailyRewardManager::IsRewardDue(c.stored, WallClock::Now()), c.due) << c.stored;
    // The fixed clock is global and this suite has no world fixture to reset it, so it is put back
    // by hand for the tests that follow.
    WallClock::UseSystem();
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewardDue,
    ::testing::Values(DueCase{"2026-12-31 23:59:59", 2027, 1, 1, true},
                      DueCase{"2026-12-23 00:00:00", 2026, 12, 23, false},
                      DueCase{"2026-12-20 10:00:00", 2026, 12, 23, true},
                      DueCase{"2026-12-25 10:00:00", 2026, 12, 23, false},  // clock moved back
                      DueCase{"not a date", 2026, 12, 23, true}, DueCase{"", 2026, 12, 23, true}));

class DailyRewards : public EconomyWorld {
protected:
    // A row of `cells` diamond cells (10, 20, 30 ...) and its manager, as a launch builds them.
    void Launch(int cells) {
        // The manager is added before its cells exist, so the whole assembly stays inside one
        // build bracket and the list is complete when it closes.
        engine().BeginBuild();
        GameObject* root = NewGameObject("Daily Rewards");
        manager = root->AddComponent<JR_DailyRewardManager>();
        row.clear();
        for (int i = 0; i < cells; ++i) {
            auto* cell = NewGameObject("Day " + std::to_string(i + 1), &root->transform)
                             ->AddComponent<JR_DailyReward_Money>();
            // Each cell pays a different amount, so the stored total also tells which cells were
            // paid.
            cell->_diamondAmount = 10 * (i + 1);
            manager->_dailyRewards.emplace_back(cell);
            row.push_back(cell);
        }
        engine().EndBuild();
        Step();
    }
    void Relaunch(int cells) {
        // Reopening the preferences leaves only what really reached storage, and loading an empty
        // scene removes the old row before a new one is built. Pointers kept from before a
        // relaunch must not be used.
        ReopenPrefs();
        engine().RegisterScene("empty", [] {});
        engine().LoadSceneNow("empty");
        Launch(cells);
    }
    // The index of the next cell to pay, which is also the number of cells already claimed.
    static int Index() { return PlayerPrefs::GetInt(JR_DailyRewardManager::CURRENT_DAILY_REWARD_INDEX, 0); }

    JR_DailyRewardManager* manager = nullptr;
    std::vector<JR_DailyReward_Money*> row;
};

TEST_F(DailyRewards, OneClaimADayInTheRowsOrder) {
    Launch(7);
    ASSERT_TRUE(manager->HasRewardToClaim()) << "a first launch offers the first cell";
    manager->ClaimReward();
    // The first claim moves the row on, but the day is now used up, so the second call must not
    // pay the 20 of the next cell.
    manager->ClaimReward();
    EXPECT_EQ(StoredDiamonds(), 10) << "a second tap pays nothing";
    EXPECT_EQ(Index(), 1);

    Relaunch(7);
    EXPECT_FALSE(manager->HasRewardToClaim()) << "the same day offers nothing again";

    WallClock::SetFixed(2026, 12, 24, 8, 0, 0);
    Relaunch(7);
    ASSERT_TRUE(manager->HasRewardToClaim());
    manager->ClaimReward();
    // The second cell adds 20 to the first 10.
    EXPECT_EQ(StoredDiamonds(), 30);
    EXPECT_TRUE(row[1]->IsClaimed());

    WallClock::SetFixed(2026, 12, 22, 8, 0, 0);  // the clock moved back
    Relaunch(7);
    EXPECT_FALSE(manager->HasRewardToClaim());

    // Four days after the last claim, only the third cell is offered: 30 + 30 = 60 and the index
    // goes from 2 to 3. Missed days are neither paid nor skipped over.
    WallClock::SetFixed(2026, 12, 28, 8, 0, 0);  // days skipped: the next cell, once
    Relaunch(7);
    ASSERT_TRUE(manager->HasRewardToClaim());
    manager->ClaimReward();
    EXPECT_EQ(StoredDiamonds(), 60);
    EXPECT_EQ(Index(), 3);
}

TEST_F(DailyRewards, TheClaimReachesStorageWithItsPaymentInOneWrite) {
    Launch(3);
    manager->ClaimReward();
    // There is no explicit save before this, so whatever survives the reopening was written by the
    // claim itself. Diamonds, index, time and the cell's own flag have to survive together; a
    // partial write could pay a cell twice or lose its payment.
    ReopenPrefs();
    EXPECT_EQ(StoredDiamonds(), 10);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(PlayerPrefs::GetString(JR_DailyRewardManager::LAST_TIME_REWARD_WAS_GIVEN),
              "2026-12-23 12:00:00");
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardKeyDay 1", 0), 1);
}

TEST_F(DailyRewards, AnUnreadableStoredTimeOffersTheNextCell) {
    PlayerPrefs::SetString(JR_DailyRewardManager::LAST_TIME_REWARD_WAS_GIVEN, "garbage");
    // The unreadable time makes a reward due but must not restart the row: index 2 is respected
    // and the third cell pays 30.
    PlayerPrefs::SetInt(JR_DailyRewardManager::CURRENT_DAILY_REWARD_INDEX, 2);
    Launch(7);
    ASSERT_TRUE(manager->HasRewardToClaim());
    manager->ClaimReward();
    EXPECT_EQ(StoredDiamonds(), 30);
}

TEST_F(DailyRewards, AnExhaustedRowOrAOneCellFirstLaunchOffersNothing) {
    PlayerPrefs::SetString(JR_DailyRewardManager::LAST_TIME_REWARD_WAS_GIVEN, "2026-12-01 10:00:00");
    // Index 7 is one past the last of seven cells. The stored date is old enough to make a reward
    // due, so it is the end of the row that blocks the offer.
    PlayerPrefs::SetInt(JR_DailyRewardManager::CURRENT_DAILY_REWARD_INDEX, 7);
    // Emptied before the launch, so the message found below must come from this launch.
    Log::ClearSink();
    Launch(7);
    EXPECT_FALSE(manager->HasRewardToClaim());
    EXPECT_FALSE(manager->CanHaveDailyReward());
    EXPECT_EQ(manager->GetNextReward(), nullptr);
    EXPECT_TRUE(Log::Contains(JR_DailyRewardManager::kAborting));
    // Claiming with no cell on offer has to be harmless, since a caller may not have asked first.
    manager->ClaimReward();
    EXPECT_EQ(StoredDiamonds(), 0);

    // Wiping the stored state makes this a first launch again; with a single cell in the row,
    // nothing is offered.
    PlayerPrefs::DeleteAll();
    Relaunch(1);
    EXPECT_FALSE(manager->HasRewardToClaim());
}

TEST_F(DailyRewards, ASkinCellUnlocksItsShopItem) {
    // The shop comes first because it fills items, from which the cell takes its skin. Item "B" is
    // not the free one, so its stored unlock can only come from the claim.
    MakeShop({"A", "B"});
    engine().BeginBuild();
    manager = NewGameObject("Daily Rewards")->AddComponent<JR_DailyRewardManager>();
    auto* cell = NewGameObject("Skin Day")->AddComponent<JR_DailyReward_Skin>();
    cell->_associatedItem = items[1];
    manager->_dailyRewards.emplace_back(cell);
    // A second cell is needed because a row of one offers nothing on a first launch; this one is
    // never paid here.
    manager->_dailyRewards.emplace_back(NewGameObject("Day 2")->AddComponent<JR_DailyReward_Money>());
    engine().EndBuild();
    Step();
    ASSERT_TRUE(manager->HasRewardToClaim());
    manager->ClaimReward();
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("FT_B", 0), 1);
    EXPECT_EQ(Index(), 1);
}

// A time of day and the text expected for the time left until the next midnight.
struct CountdownCase {
    int hour, minute, second;
    const char* text;
};

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(Countdown, ShowsTheTimeLeftToMidnightWithoutLeadingZeros) {
    const CountdownCase c = GetParam();
    // The last day of the year makes the target midnight fall in the next year.
    WallClock::SetFixed(2026, 12, 31, c.hour, c.minute, c.second);
    EXPECT_EQ(JR_DailyRewardManager::CountdownText(WallClock::Now()), c.text);
    WallClock::UseSystem();
}

// 18:52:51 plus 5 h 7 min 9 s is exactly 24:00:00. At midnight itself a whole day is left, so the
// text is "24:0:0" and not zero.
INSTANTIATE_TEST_SUITE_P(Table, Countdown,
                         ::testing::Values(CountdownCase{23, 59, 50, "0:0:10"},
                                           CountdownCase{18, 52, 51, "5:7:9"},
                                           CountdownCase{0, 0, 0, "24:0:0"}));

}  // namespace

namespace {
// A typed cell holds a reward kind and a size instead of a number of diamonds; the amount is
// looked up on claiming, and a medium diamond reward pays 150.
TEST_F(DailyRewards, ATypedCellPaysItsLevelRewardAndTheTrackReadsItWhileOffered) {
    NewGameObject("Diamonds")->AddComponent<CurrencyManager>();
    engine().BeginBuild();
    manager = NewGameObject("Daily Rewards")->AddComponent<JR_DailyRewardManager>();
    auto* cell = NewGameObject("Typed Day")->AddComponent<DailyReward_Joker>();
    cell->_rewardType = TriviaRewardType::DIAMONDS;
    cell->_rewardAmount = RewardDynamicAmount::MEDIUM_REWARD;
    manager->_dailyRewards.emplace_back(cell);
    manager->_dailyRewards.emplace_back(NewGameObject("Day 2")->AddComponent<JR_DailyReward_Money>());
    engine().EndBuild();
    Step();
    // Both start with values other than the expected ones, so the checks below prove that the read
    // filled them in.
    TriviaRewardType type = TriviaRewardType::NONE;
    RewardDynamicAmount size = RewardDynamicAmount::SMALL_REWARD;
    ASSERT_TRUE(RewardSeams::ReadDailyCell(type, size));
    EXPECT_EQ(type, TriviaRewardType::DIAMONDS);
    EXPECT_EQ(size, RewardDynamicAmount::MEDIUM_REWARD);
    manager->ClaimReward();
    ReopenPrefs();
    EXPECT_EQ(StoredDiamonds(), 150);
    EXPECT_EQ(Index(), 1);
    // The claim moves the row on, yet the second cell is not exposed on the same day, so the read
    // returns false.
    EXPECT_FALSE(RewardSeams::ReadDailyCell(type, size)) << "claimed: no cell on offer";
}
}  // namespace
