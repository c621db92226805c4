// Whole levels on the game scene: a flawless level won to its end and banked, and a run interrupted
// mid-level and resumed at the same question without losing or doubling a coin of the purse.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneWorld.h"
#include "framework/UIController.h"
#include "platform/core/Random.h"

namespace {
constexpr int kCrowd = 10;
constexpr int kQuestions = 5;  // the first level's questions in the level data

bool PanelShown(UIPanelName name) {
    const UIController* ui = UIController::Instance.get();
    const UIPanel* p = ui ? ui->GetPanel(name) : nullptr;
    return p && p->gameObject()->activeInHierarchy();
}

using GameLevel = GameSceneWorld;

TEST_F(GameLevel, AFlawlessLevelIsBankedIntoTheMoneyOverTwoSeconds) {
    Load();
    UseBot(PlayBot::Kind::Perfect);
    ASSERT_TRUE(RunUntil([&] { return gm().successGame; }, 120));
    EXPECT_TRUE(gm().realSuccess);
    EXPECT_EQ(gm().countPerfect, kQuestions);
    EXPECT_EQ(DesignEvents("Version1.0:Perfect:FlawLess"), 1);
    // Each question: a coin per survivor and the perfect bonus; then the flawless bonus.
    const int flawless = gm().GetFlawlessAmount(level().CurrentLevelIndex);
    const int purse = kQuestions * 2 * kCrowd + flawless;
    EXPECT_EQ(gm().TmpCurrentAMoundGold, purse);

    // The bot presses collect; the purse flows into the money over 2 s (120 frames).
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::LEVEL_SUCCESS); }, 3));
    EXPECT_TRUE(Find("Won Title") != nullptr);
    ASSERT_TRUE(RunUntil([&] { return Money() > 0; }, 5));
    const int frames = FramesUntil([&] { return Money() == purse; }, 3);
    EXPECT_GE(frames, 118);
    EXPECT_LE(frames, 120);
    EXPECT_EQ(gm().TmpCurrentAMoundGold, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager_TRIV_V2::Key_GameStart, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("WinGame_TRIV", 0), 1);

    // Continue leads to the next level, whose title screen shows the banked money.
    const int loads = engine().sceneLoadCount();
    ASSERT_TRUE(RunUntil([&] { return engine().sceneLoadCount() > loads; }, 5));
    Step();
    EXPECT_EQ(level().CurrentLevelIndex, 2);
    EXPECT_EQ(gm().CurrentAmountGold, purse);
    EXPECT_EQ(gm().amountGoldText->text, std::to_string(purse));
    EXPECT_TRUE(PanelShown(UIPanelName::TITLE_SCREEN));
}

TEST_F(GameLevel, AnInterruptedRunResumesAtTheSameQuestionWithTheSamePurse) {
    // The same level played through once, for reference.
    Load();
    UseBot(PlayBot::Kind::Perfect);
    ASSERT_TRUE(RunUntil(
        [&] { return level().CurrentLevelIndex == 2 && PanelShown(UIPanelName::TITLE_SCREEN); }, 150));
    const int reference = Money();
    ASSERT_GT(reference, 0);

    // Played again from the same start, and killed while the third question's survivors pay.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Save();
    ReopenPrefs();
    Random::InitState(12345);
    Load();
    UseBot(PlayBot::Kind::Perfect);
    ASSERT_TRUE(
        RunUntil([&] { return level().currentGameQuestionIndex == 3 && gm().currentCountCoin >= 4; }, 150));
    const std::string interrupted = gm().currentQuestion->question;
    const int purseAtKill = gm().TmpCurrentAMoundGold;
    const int purseBeforeQuestion = 2 * 2 * kCrowd;
    ASSERT_GT(purseAtKill, purseBeforeQuestion) << "coins of the third question were already in the purse";

    // A kill loses every write since the last save: the next launch reads the file.
    driver().bot.reset();
    Release();
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager_TRIV_V2::Key_GameStart, 0), 1);
    Load();
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::POPUP); }, 2));
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kResumeButton));
    ASSERT_TRUE(WaitForAnswers());
    EXPECT_EQ(level().currentGameQuestionIndex, 3) << "the interrupted question is asked again";
    EXPECT_EQ(gm().currentQuestion->question, interrupted);
    EXPECT_EQ(gm().TmpCurrentAMoundGold, purseBeforeQuestion) << "the purse as the question began";
    EXPECT_EQ(gm().CountCharactersAlive(), kCrowd);

    // Finished by the bot: the same money as the level played in one go.
    UseBot(PlayBot::Kind::Perfect);
    ASSERT_TRUE(RunUntil(
        [&] { return level().CurrentLevelIndex == 2 && PanelShown(UIPanelName::TITLE_SCREEN); }, 150));
    EXPECT_EQ(Money(), reference);
}

// The continue offer's panel is hidden until the crowd is lost, so the scene itself asks for a rewarded
// ad at load: one is ready by the time the offer is decided.
TEST_F(GameLevel, TheSceneLoadsARewardedAdBeforeTheOfferIsNeeded) {
    Load();
    const std::string unit = Services::Settings().rewardedAdUnitId;
    const std::string load = unit.empty() ? "LoadRewarded" : "LoadRewarded " + unit;
    EXPECT_EQ(ads().CountCalls("Initialize"), 1) << "the ad network is started at scene load";
    ads().CompleteInitialize(false);
    Step();
    EXPECT_EQ(ads().CountCalls(load), 1) << "a rewarded ad is asked for once the network is up";
}

}  // namespace
