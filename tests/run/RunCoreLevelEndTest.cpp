// The end of a level: the crowd lost with and without the continue offer, the flawless bonus, the
// level-end analytics, and a level that ends only once.
#include <gtest/gtest.h>

#include "RunCoreWorld.h"
#include "run/StatsPlayer_TRIV.h"

namespace runcore {
namespace {

using LevelEnd = RunCoreWorld;

// Readiness is set on the rewarded unit id held in the settings. In the tests below it decides
// what the first loss of the crowd leads to: ready opens the continue offer, not ready ends the
// level as lost.
void SetRewardedReady(TestWorld& w, bool ready) {
    w.ads().SetReady(AdFormat::Rewarded, Services::Settings().rewardedAdUnitId, ready);
}

// Sends the whole crowd onto a wrong trap: everyone falls, and the level ends when the traps have closed.
void LoseTheCrowd(RunCoreWorld& w) {
    w.SendAllAndOpen(w.WrongIndex());
    // The wrong traps close 2.5 s after opening, so 2.7 s carries the run just past the closing,
    // where the level end or the offer can be checked.
    w.RunFor(2.7f);
}

TEST_F(LevelEnd, TheWholeCrowdLostWithoutARewardedAdEndsTheLevelAsLost) {
    Build(3, 3);
    Step();
    SetRewardedReady(*this, false);
    StartPlaying();
    gm->SetMoneyTMP(12);
    LoseTheCrowd(*this);
    EXPECT_EQ(LivingCharacters(), 0);
    // successGame only says that the level has ended, and it is set for a loss too; realSuccess is
    // what tells a win from a loss.
    EXPECT_TRUE(gm->successGame);
    EXPECT_TRUE(gm->Menu);
    EXPECT_FALSE(gm->realSuccess);
    EXPECT_FALSE(gm->CanContinue);
    EXPECT_EQ(gm->ltContinue, -1) << "no offer";
    EXPECT_EQ(gm->CurrentRewardType, TriviaRewardType::NONE);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 12) << "a lost level keeps its purse";
    EXPECT_TRUE(Log::Contains("SUCCESS Call"));
    RunFor(gm->delaySuccess + 0.05f);
    EXPECT_TRUE(events.HasDesign("Version2.0:EndGame"));
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart", -1), 0);
}

TEST_F(LevelEnd, TheContinueOfferCountsFiveSecondsDownRoundedUpAndRunsOut) {
    Build(3, 3);
    Step();
    SetRewardedReady(*this, true);
    StartPlaying();
    SendAllAndOpen(WrongIndex());
    // Stepping frame by frame stops in the very frame the offer opens, which fixes the start of
    // the countdown; the 300 frames only bound the wait.
    for (int f = 0; f < 300 && gm->ltContinue == -1; ++f) Step();
    ASSERT_NE(gm->ltContinue, -1) << "the offer is open";
    EXPECT_FALSE(gm->successGame);
    EXPECT_FALSE(gm->CanContinue);

    // Read the countdown against its own clock: it runs from the frame after the offer opened.
    const float opened = Time::time + kFrame;
    // The text is the time left rounded up and the fill is that time over 5. At 0.95 s, 4.05 s are
    // left, so the text is still 5 and the fill 0.81; at 1.5 s, 3.5 s give 4 and 0.7; at 4.5 s,
    // 0.5 s gives 1 and 0.1.
    struct Sample {
        float at;
        const char* text;
        float fill;
    } const samples[] = {{0.5f, "5", 0.9f}, {0.95f, "5", 0.81f}, {1.5f, "4", 0.7f}, {4.5f, "1", 0.1f}};
    for (const Sample& s : samples) {
        // Each wait is measured from the opening, not from the previous sample, so frame rounding
        // does not add up over the four samples.
        RunFor(s.at - (Time::time - opened));
        const float t = 5.0f - (Time::time - opened);
        SCOPED_TRACE(s.at);
        EXPECT_EQ(gm->ContinueCountdownText->text, s.text);
        EXPECT_NEAR(gm->ContinueCountdownImageFill->fillAmount, t / 5.0f, 0.01f);
        EXPECT_NEAR(gm->ContinueCountdownImageFill->fillAmount, s.fill, 0.02f);
    }
    EXPECT_FALSE(gm->successGame);
    RunFor(0.6f);
    EXPECT_TRUE(gm->successGame) << "the countdown ran out: the level ends as lost";
    EXPECT_FALSE(gm->realSuccess);
    EXPECT_EQ(gm->ltContinue, -1);
}

TEST_F(LevelEnd, AcceptingTheContinueRefillsTheCrowdAndAsksTheNextQuestion) {
    Build(4, 3);
    Step();
    SetRewardedReady(*this, true);
    StartPlaying();
    LoseTheCrowd(*this);
    ASSERT_NE(gm->ltContinue, -1);
    RunFor(1.0f);
    gm->WaitForContinue();  // the ad starts: the countdown stops
    // Together with the second before the ad this passes the 5 s of the offer, so the level would
    // have ended here had the countdown not been stopped.
    RunFor(5.0f);
    EXPECT_FALSE(gm->successGame);
    gm->AcceptContinue();
    RunFor(0.3f);
    EXPECT_EQ(gm->listCharacters.size(), 4u);
    EXPECT_EQ(level->currentGameQuestionIndex, 2);
    EXPECT_FALSE(gm->successGame);
    ShowAnswers();

    // The offer comes once per level: losing again ends the level.
    LoseTheCrowd(*this);
    // The rewarded ad is still ready, so it is the used-up offer and not a lack of ads that ends
    // the level this time.
    EXPECT_TRUE(gm->successGame);
    EXPECT_FALSE(gm->realSuccess);
}

TEST_F(LevelEnd, AcceptingTheContinueAfterTheLastQuestionEndsTheLevelAsWon) {
    Build(2, 1);
    Step();
    SetRewardedReady(*this, true);
    StartPlaying();
    LoseTheCrowd(*this);
    ASSERT_NE(gm->ltContinue, -1);
    EXPECT_TRUE(gm->endChest);
    // The level has a single question, so accepting cannot lead to another one; the refilled crowd
    // of 2 wins the level instead.
    gm->AcceptContinue();
    RunFor(0.3f);
    EXPECT_EQ(gm->listCharacters.size(), 2u);
    EXPECT_TRUE(gm->successGame);
    EXPECT_TRUE(gm->realSuccess);
    EXPECT_EQ(StatsPlayer_TRIV::win_Game(), 1);
}

TEST_F(LevelEnd, AFlawlessLevelAddsTheFlawlessAmountWhichIsNoCoin) {
    Build(4, 1);
    Step();
    StartPlaying();
    SendAllAndOpen(RightIndex());
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 4) << "perfect: one coin per character";
    RunFor(2.5f + 0.5f + 0.5f);
    ASSERT_TRUE(gm->successGame);
    EXPECT_TRUE(gm->realSuccess);
    const int flawless = gm->GetFlawlessAmount(level->CurrentLevelIndex);
    EXPECT_EQ(flawless, 2);
    // 4 coins for the perfect answer, 4 for the survivors at one each and 2 for the flawless level
    // make 10, while currentCountCoin stays at 4.
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 4 + 4 + flawless);
    EXPECT_EQ(gm->currentCountCoin, 4) << "the flawless amount is not counted as a coin";
    EXPECT_EQ(events.CountDesign("Version2.0:Perfect:FlawLess"), 1);
}

TEST_F(LevelEnd, ALevelWithOneImperfectQuestionIsNotFlawless) {
    Build(4, 2);
    Step();
    StartPlaying();
    SendAllAndOpen(RightIndex());
    RunFor(3.5f);
    ASSERT_EQ(level->currentGameQuestionIndex, 2);
    ShowAnswers();
    SendTo(WrongIndex(), 1);
    SendTo(RightIndex(), 3);
    gm->OpeningTrapFunction();
    RunFor(3.5f);
    ASSERT_TRUE(gm->successGame);
    EXPECT_EQ(gm->countPerfect, 1);
    // The first question gives 4 perfect coins and 4 survivor coins, the second only 3 survivor
    // coins: 11, with no flawless amount on top.
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 4 + 4 + 3);
    EXPECT_FALSE(events.HasDesign("Version2.0:Perfect:FlawLess"));
}

TEST_F(LevelEnd, ALevelEndsOnceWhateverCallsIt) {
    Build(2, 1);
    Step();
    StartPlaying();
    SendAllAndOpen(RightIndex());
    RunFor(3.5f);
    ASSERT_TRUE(gm->successGame);
    const int won = StatsPlayer_TRIV::win_Game();
    // This call and the coin below both arrive after the end. A second ending would raise the win
    // count or send EndGame again, and the 1.5 s leave time for a delayed one to show.
    gm->Success();
    gm->AddTMPMoney(1, false, false);  // a late coin, as the final chest pays
    RunFor(1.5f);
    EXPECT_EQ(StatsPlayer_TRIV::win_Game(), won);
    EXPECT_EQ(events.CountDesign("Version2.0:EndGame"), 1);
}

TEST_F(LevelEnd, TheRunSendsItsAnalyticsTextsExactly) {
    Build(2, 1);
    Step();
    StartPlaying();
    const std::string q = GameManager_TRIV_V2::Pad3(gm->currentQuestion->index);
    ASSERT_EQ(q, "100");
    ASSERT_GE(events.designs.size(), 2u);
    EXPECT_EQ(events.designs[0], "Version2.0:Level:L_001:Start");
    EXPECT_EQ(events.designs[1], "Version2.0:Q_100:Show");
    ASSERT_GE(events.progressions.size(), 2u);
    EXPECT_EQ(events.progressions[0].status, ProgressionStatus::Complete);
    EXPECT_EQ(events.progressions[0].part1, "Version2.0");
    EXPECT_EQ(events.progressions[0].part2, ":Level:L_001:Start");
    EXPECT_EQ(events.progressions[0].score, 1);
    EXPECT_EQ(events.progressions[1].status, ProgressionStatus::Start);
    EXPECT_EQ(events.progressions[1].part2, ":Q_100:Show");

    SendAllAndOpen(RightIndex());
    RunFor(4.0f);
    const std::vector<std::string> tail(events.designs.begin() + 2, events.designs.end());
    // The order matters: perfect is reported at the opening, flawless and EndGame at the level
    // end, and the question's Success after them. The perfect event takes its number from the
    // stored indexQuestion, here 1, while the Success event takes the question's own index, 100.
    const std::vector<std::string> expected{"Version2.0:Perfect:Q_1", "Version2.0:Perfect:FlawLess",
                                            "Version2.0:EndGame", "Version2.0:Q_100:Success"};
    EXPECT_EQ(tail, expected);
    EXPECT_GE(PlayerPrefs::GetInt(level->lastQuestion, 0), 1);
}

TEST_F(LevelEnd, WithoutARecorderTheRunsEventsReachTheAnalyticsService) {
    RunAnalytics::sink = nullptr;
    Build(2, 1);
    Step();
    gm->StartGame(false);
    const std::vector<std::string> ids = analytics().DesignEventIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids.front(), "Version2.0:Level:L_001:Start");
    const std::vector<AnalyticsEvent> progress = analytics().EventsOf(AnalyticsEventKind::Progression);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front().status, ProgressionStatus::Complete);
    EXPECT_EQ(progress.front().progression01, "Version2.0");
    EXPECT_EQ(progress.front().progression02, ":Level:L_001:Start");
    EXPECT_EQ(progress.front().score, 1);
}

TEST_F(LevelEnd, TheAnswerTimeRunningOutOpensTheTrapsAndRemovesTheWaitingCrowd) {
    Build(4, 3);
    Step();
    gm->SetMainRulesQuest(3, 4, false, true, 0, 10);
    gm->StartGame(false);
    ShowAnswers();
    SendTo(RightIndex(), 2);
    gm->EndTimer();
    EXPECT_TRUE(Log::Contains("AAAA"));
    EXPECT_TRUE(gm->trapOpenning);
    EXPECT_TRUE(gm->listCharacters.empty());
    // The list is emptied at once, but the living are counted a frame later, when the removed
    // objects are gone.
    Step();
    EXPECT_EQ(LivingCharacters(), 2);
}

}  // namespace
}  // namespace runcore
