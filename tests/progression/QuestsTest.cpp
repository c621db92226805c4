// The daily pair of quests: drawn once a day of the year, kept with their states, won one at a time.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Clock.h"
#include "platform/core/PlayerPrefs.h"
#include "progression/TriviaQuest.h"
#include "progression/TriviaQuestDisplayer.h"
#include "progression/TriviaQuestManager.h"

namespace {

class Quests : public TestWorld {
protected:
    // Builds a fresh scene with six quests, indices 0 to 5, and two cards. The manager's lists are
    // filled between BeginBuild and EndBuild, ahead of the first Step, so the pair is drawn from a
    // complete list.
    void Launch() {
        engine().RegisterScene("empty", [] {});
        engine().LoadSceneNow("empty");
        engine().BeginBuild();
        manager = NewGameObject("Quests")->AddComponent<TriviaQuestManager>();
        for (int i = 0; i < 6; ++i) {
            auto* q = NewGameObject("Quest " + std::to_string(i))->AddComponent<TriviaQuest>();
            q->QuestName = "Quest " + std::to_string(i);
            manager->AvailableQuests.emplace_back(q);
        }
        for (int i = 0; i < 2; ++i) {
            auto* card = NewGameObject("Card " + std::to_string(i))->AddComponent<TriviaQuestDisplayer>();
            card->SuccessGO = NewGameObject("Success");
            card->PendingGO = NewGameObject("Pending");
            manager->QuestDisplayers.emplace_back(card);
        }
        engine().EndBuild();
        Step();
    }
    // Acts as closing the game and starting it again, so what survives must come from the prefs.
    // Launch replaces `manager`; pointers taken from the earlier scene must not be used
    // afterwards.
    void Relaunch() {
        ReopenPrefs();
        Launch();
    }
    std::pair<int, int> Pair() const { return {manager->questIndex[0], manager->questIndex[1]}; }
    TriviaQuestManager* manager = nullptr;
};

TEST_F(Quests, TheSameDayKeepsThePairAndItsStates) {
    Launch();
    const auto pair = Pair();
    EXPECT_NE(pair.first, pair.second);
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_DayOfYearQuests), WallClock::Now().dayOfYear);
    // PlayedQuestIndex counts from 1: the value 2 means the second quest, held in questState[1]
    // and under Key_QuestState2.
    manager->PlayedQuestIndex = 2;
    TriviaQuestManager::SuccessQuest();
    // The default of -1 tells a stored 0, which is pending, from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_QuestState1, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_QuestState2, -1), 1);

    Relaunch();
    EXPECT_EQ(Pair(), pair);
    EXPECT_EQ(manager->questState[1], TriviaQuestState::SUCCESS);
    EXPECT_TRUE(manager->QuestDisplayers[1]->SuccessGO->activeSelf());
    EXPECT_FALSE(manager->QuestDisplayers[1]->PendingGO->activeSelf());
    EXPECT_EQ(manager->questState[0], TriviaQuestState::PENDING);
}

TEST_F(Quests, TheNextDayDrawsAFreshPendingPairAndAYearLaterKeepsIt) {
    Launch();
    manager->PlayedQuestIndex = 1;
    TriviaQuestManager::SuccessQuest();
    // 24 December is day 358 in a year without a leap day: 334 days up to the end of November,
    // plus 24.
    WallClock::SetFixed(2026, 12, 24, 9, 0, 0);
    Relaunch();
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_DayOfYearQuests), 358);
    EXPECT_EQ(manager->questState[0], TriviaQuestState::PENDING);
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_QuestState1, -1), 0);
    // Winning the fresh quest marks the pair. After the jump of a year a redraw would show as a
    // pending state, while a kept pair still reads SUCCESS.
    manager->PlayedQuestIndex = 1;
    TriviaQuestManager::SuccessQuest();
    const auto pair = Pair();
    WallClock::SetFixed(2027, 12, 24, 9, 0, 0);  // the same day of the year
    Relaunch();
    EXPECT_EQ(Pair(), pair);
    EXPECT_EQ(manager->questState[0], TriviaQuestState::SUCCESS);
}

TEST_F(Quests, TheForcedRedrawOnNewYearsDayStoresMinusOneAndDrawsAgain) {
    WallClock::SetFixed(2027, 1, 1, 10, 0, 0);
    Launch();
    // The win gives the redraw something to clear; without it the pending state below would prove
    // nothing.
    manager->PlayedQuestIndex = 1;
    TriviaQuestManager::SuccessQuest();
    manager->ResetQuestTime();
    EXPECT_EQ(manager->questState[0], TriviaQuestState::PENDING);
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_QuestState1, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_DayOfYearQuests), 1)
        << "the redraw stored today again";
}

// PlayedQuestIndex is left at its default here, so the win belongs to neither quest and both
// stored states stay 0.
TEST_F(Quests, AnOrdinaryLevelChangesNoQuestState) {
    Launch();
    TriviaQuestManager::SuccessQuest();
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_QuestState1, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(TriviaQuestManager::Key_QuestState2, -1), 0);
}

TEST_F(Quests, StoredIndicesPastTheListAreDrawnAfresh) {
    // Today's number makes the stored pair count as current, so its indices are really looked at.
    // With another day stored the pair would be redrawn anyway, and the 40 would go untested.
    PlayerPrefs::SetInt(TriviaQuestManager::Key_DayOfYearQuests, WallClock::Now().dayOfYear);
    PlayerPrefs::SetInt(TriviaQuestManager::Key_QuestIndex1, 40);
    Launch();
    EXPECT_LT(Pair().first, 6);
    EXPECT_LT(Pair().second, 6);
}

// A time of day and the text for what is left until midnight: 18:52:51 plus 5 hours, 7 minutes and
// 9 seconds makes 24:00:00.
struct TimeCase {
    int hour, minute, second;
    const char* text;
};

class QuestCountdown : public ::testing::TestWithParam<TimeCase> {};

TEST_P(QuestCountdown, ReadsHoursAndMinutesOnTwoDigitsAndSecondsBare) {
    const TimeCase c = GetParam();
    WallClock::SetFixed(2026, 3, 5, c.hour, c.minute, c.second);
    EXPECT_EQ(TriviaQuest::RemainingTimeString(WallClock::Now()), c.text);
    // This fixture is not a TestWorld, so the clock is handed back here; otherwise the fixed time
    // could carry over into later tests of the same process.
    WallClock::UseSystem();
}

INSTANTIATE_TEST_SUITE_P(Table, QuestCountdown,
                         ::testing::Values(TimeCase{23, 59, 50, "00h00m10s"}, TimeCase{13, 0, 0, "11h00m0s"},
                                           TimeCase{18, 52, 51, "05h07m9s"}));

}  // namespace
