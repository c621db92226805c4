/*
 * Drives challenges through the ChallengeManager event entry point and checks the outcome on the
 * challenge objects, the daily manager and PlayerPrefs. One dispatch reaches both the standing
 * challenges and the drawn daily one, so a test needs no separate call for the daily side. Build
 * assembles the scene; a stored next-draw time has to be in place, and the clock is fixed, before
 * it runs, because starting the daily manager already makes a draw. Results of a claim or a save
 * are read back under the stored keys, which is how the tests follow state from one launch to the
 * next.
 */
#include "EconomyTestSupport.h"
#include "economy/Challenge.h"
#include "economy/ChallengeManager.h"
#include "economy/DailyChallengeManager.h"
#include "economy/RB_GetNewDailyChallenge.h"
#include "platform/core/Clock.h"
#include "platform/core/PlayerPrefs.h"
#include "run/LevelManager.h"

namespace {

class ChallengeWorld : public TestWorld {
public:
    ChallengeManager* manager = nullptr;
    DailyChallengeManager* daily = nullptr;
    Challenge_CompleteXLevels* complete3 = nullptr;
    Challenge_ReachLevelX* reach5 = nullptr;

    void Build() {
        GameObject* root = NewGameObject("Challenges");
        complete3 = NewGameObject("Complete3", &root->transform)->AddComponent<Challenge_CompleteXLevels>();
        complete3->Target = 3;
        reach5 = NewGameObject("Reach5", &root->transform)->AddComponent<Challenge_ReachLevelX>();
        reach5->Target = 5;
        // The callback runs while the object is inactive, so the manager wakes with its list of
        // challenges already filled.
        manager = AddConfigured<ChallengeManager>(root, [&](ChallengeManager& m) {
            m.AvailableChallenges = {complete3, reach5};
        });
        GameObject* dailyRoot = NewGameObject("Daily");
        // Both daily candidates need two level-ups, so two events complete whichever one the draw
        // picked and no test depends on the index.
        auto* d1 = NewGameObject("DailyA", &dailyRoot->transform)->AddComponent<Challenge_CompleteXLevels>();
        d1->Target = 2;
        auto* d2 = NewGameObject("DailyB", &dailyRoot->transform)->AddComponent<Challenge_CompleteXLevels>();
        d2->Target = 2;
        daily = AddConfigured<DailyChallengeManager>(dailyRoot, [&](DailyChallengeManager& m) {
            m.AvailableChallenges = {d1, d2};
        });
        Step();
    }
};

// Two events out of three give 2/3 and leave the status alone; the third completes it, and the
// fourth must not push the progress past 3.
TEST_F(ChallengeWorld, CompleteXLevelsCompletesOnTheThirdLevelUpAndIgnoresMore) {
    Build();
    EXPECT_EQ(complete3->DescriptionText(), "Complete 3 level(s)");
    EXPECT_EQ(reach5->DescriptionText(), "Reach Level 5");
    manager->DispatchChallengeEvent("levelUp", 0);
    manager->DispatchChallengeEvent("levelUp", 0);
    EXPECT_EQ(complete3->CurrentStatus, ChallengeState::IN_PROGRESS);
    EXPECT_FLOAT_EQ(complete3->GetProgress01(), 2.0f / 3.0f);
    manager->DispatchChallengeEvent("levelUp", 0);
    EXPECT_EQ(complete3->CurrentStatus, ChallengeState::COMPLETED);
    manager->DispatchChallengeEvent("levelUp", 0);
    EXPECT_FLOAT_EQ(complete3->m_CurrentProgress, 3.0f);
}

TEST_F(ChallengeWorld, GameOverAndLevelSuccessLeaveBothKindsUnchanged) {
    Build();
    for (const char* e : {"gameOver", "levelSuccess", "gameOver"}) manager->DispatchChallengeEvent(e, 1);
    EXPECT_FLOAT_EQ(complete3->m_CurrentProgress, 0);
    EXPECT_FLOAT_EQ(reach5->m_CurrentProgress, 0);
    EXPECT_FLOAT_EQ(daily->CurrentChallenge->m_CurrentProgress, 0);
}

TEST_F(ChallengeWorld, ReachLevelSucceedsOnTheLevelIndexWithoutChangingItsStatus) {
    // LevelManager::Instance is dereferenced below, so the component has to exist first; Build
    // does not make one.
    NewGameObject("LevelManager")->AddComponent<LevelManager>();
    Build();
    LevelManager::Instance->CurrentLevelIndex = 4;
    // The check reads the live level index against the target of 5: 4 fails and 5 passes, so
    // reaching the level is enough. It is a pure query, which is why the status stays IN_PROGRESS
    // after a success.
    EXPECT_FALSE(reach5->CheckIfSuccess());
    LevelManager::Instance->CurrentLevelIndex = 5;
    EXPECT_TRUE(reach5->CheckIfSuccess());
    EXPECT_EQ(reach5->CurrentStatus, ChallengeState::IN_PROGRESS);
}

TEST_F(ChallengeWorld, ProgressIsKeptUnderItsKeysAcrossLaunches) {
    Build();
    manager->DispatchChallengeEvent("levelUp", 0);
    manager->DispatchChallengeEvent("levelUp", 0);
    manager->SaveProgress();
    // The key contains the name of the GameObject, so renaming "Complete3" in Build would detach
    // the challenge from its saved progress.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Key_Complete3_progress_"), 2);
    // An in-progress status is stored as 0, so the default of -1 tells a written value from a
    // missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Key_Complete3_status_", -1), 0);
    Relaunch();
    // Building again points the fixture fields at the new objects. The restored progress is 2, so
    // a single further event reaches the target of 3.
    Build();
    EXPECT_FLOAT_EQ(complete3->m_CurrentProgress, 2);
    manager->DispatchChallengeEvent("levelUp", 0);
    EXPECT_EQ(complete3->CurrentStatus, ChallengeState::COMPLETED);
}

// The id comes from the object name, so two children called "Same" collide. The pair gives one
// error, not one for each holder.
TEST_F(ChallengeWorld, RepeatedIdsAreReported) {
    GameObject* root = NewGameObject("Dupes");
    auto* a = NewGameObject("Same", &root->transform)->AddComponent<Challenge_CompleteXLevels>();
    auto* b = NewGameObject("Same", &root->transform)->AddComponent<Challenge_CompleteXLevels>();
    AddConfigured<ChallengeManager>(root, [&](ChallengeManager& m) { m.AvailableChallenges = {a, b}; });
    Step();
    EXPECT_EQ(CountErrorsStartingWith(ChallengeManager::kDuplicateId + "Same"), 1);
}

TEST_F(ChallengeWorld, ClaimingAnInProgressDailyDoesNothing) {
    Build();
    ASSERT_TRUE(daily->CurrentChallenge);
    EXPECT_FALSE(daily->TryClaimGift());
    // The index was stored when Build made the draw. The next-draw time is written by a successful
    // claim, so its absence shows that the refused claim started no wait.
    EXPECT_TRUE(PlayerPrefs::HasKey(DailyChallengeManager::Key_CurrentChallengeIndex));
    EXPECT_FALSE(PlayerPrefs::HasKey(DailyChallengeManager::Key_NextChallengeTime));
}

TEST_F(ChallengeWorld, AClaimAtTenWaitsThreeHoursThenDrawsAgain) {
    WallClock::SetFixed(2026, 12, 23, 10, 0, 0);
    Build();
    Challenge* current = daily->CurrentChallenge.get();
    manager->DispatchChallengeEvent("levelUp", 0);
    manager->DispatchChallengeEvent("levelUp", 0);
    ASSERT_EQ(current->CurrentStatus, ChallengeState::COMPLETED);
    EXPECT_TRUE(daily->TryClaimGift());
    EXPECT_EQ(current->CurrentStatus, ChallengeState::CLAIMED);
    EXPECT_EQ(daily->CurrentChallenge.get(), current);  // the claimed one stays while the player waits
    // The wait is three hours from the claim, 10:00 to 13:00, kept as readable text.
    EXPECT_EQ(PlayerPrefs::GetString(DailyChallengeManager::Key_NextChallengeTime), "2026-12-23 13:00:00");
    EXPECT_EQ(DailyChallengeManager::RemainingText(daily->RemainingTimeUntilNextChallenge()), "03:00:00");
    // 3659 of the 10800 seconds have passed, which leaves 7141: one hour, 59 minutes and one
    // second.
    WallClock::Advance(3600 + 59);
    EXPECT_EQ(DailyChallengeManager::RemainingText(daily->RemainingTimeUntilNextChallenge()), "01:59:01");
    EXPECT_EQ(daily->CurrentChallenge->CurrentStatus, ChallengeState::CLAIMED);
    WallClock::SetFixed(2026, 12, 23, 13, 0, 0);
    // No frame is stepped after the clock reaches 13:00, so asking for the remaining time is what
    // makes the new draw. The challenge is then read again from the manager, because the draw may
    // have picked the other object.
    EXPECT_EQ(daily->RemainingTimeUntilNextChallenge(), 0);
    EXPECT_EQ(daily->CurrentChallenge->CurrentStatus, ChallengeState::IN_PROGRESS);
    EXPECT_FLOAT_EQ(daily->CurrentChallenge->m_CurrentProgress, 0);
    EXPECT_TRUE(PlayerPrefs::HasKey(DailyChallengeManager::Key_CurrentChallengeIndex));
}

// Zero is also the answer when no wait is stored. In that case the query must not draw, or merely
// showing the timer would reset a challenge with progress.
TEST_F(ChallengeWorld, AskingTheTimeDoesNotWipeAChallengeInPlay) {
    Build();
    manager->DispatchChallengeEvent("levelUp", 0);
    Challenge* current = daily->CurrentChallenge.get();
    EXPECT_EQ(daily->RemainingTimeUntilNextChallenge(), 0);
    EXPECT_EQ(daily->CurrentChallenge.get(), current);
    EXPECT_FLOAT_EQ(current->m_CurrentProgress, 1);
}

TEST_F(ChallengeWorld, ANextDrawTimeThatDoesNotParseDrawsAtOnce) {
    // Stored before Build, since the manager looks at this key when it starts.
    PlayerPrefs::SetString(DailyChallengeManager::Key_NextChallengeTime, "tomorrow");
    Build();
    EXPECT_TRUE(daily->CurrentChallenge);
    EXPECT_TRUE(PlayerPrefs::HasKey(DailyChallengeManager::Key_CurrentChallengeIndex));
}

TEST_F(ChallengeWorld, TheRewardedButtonDrawsANewChallengeAtOnce) {
    Build();
    // Progress is raised to 1 first, so the zero below proves a reset even if the draw returns the
    // same challenge.
    manager->DispatchChallengeEvent("levelUp", 0);
    auto* button = NewGameObject("NewDaily")->AddComponent<RB_GetNewDailyChallenge>();
    button->CollectReward();
    EXPECT_FLOAT_EQ(daily->CurrentChallenge->m_CurrentProgress, 0);
    EXPECT_FALSE(button->gameObject()->activeSelf());
}

}  // namespace
