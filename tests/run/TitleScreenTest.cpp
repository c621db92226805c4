// The title screen, the player statistics, the resume offer and the tutorial panel.
#include <gtest/gtest.h>

#include "RunScreens.h"
#include "platform/ui/Button.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "run/StatsPlayer_TRIV.h"

namespace {

using TitleScreen = RunScreens;

// The default of -1 separates a key that was never written from one stored as 0, so a test can
// tell that the game left a key alone.
int Stored(const std::string& key) {
    return PlayerPrefs::GetInt(key, -1);
}

// The stored progress of 900 and the pending 250 pass the target of 1000 halfway through the
// animation. The checks therefore follow two separate values: the saved sum, and the count shown
// on screen.
TEST_F(TitleScreen, WorldGaugeAnimatesThePurseInAndTurnsIntoTheWorldButton) {
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress, 900);
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress_ToADD, 250);
    LoadLevel();
    Step();
    ASSERT_TRUE(menu->gameObject()->activeSelf());
    EXPECT_EQ(menu->maxProgress, 1000);
    EXPECT_EQ(menu->worldText->text, "World 2");
    // The sum 900 + 250 = 1150 is saved and the pending amount cleared within the first frame. The
    // saved values so never depend on the animation running to its end.
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::PP_progress), 1150);
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::PP_progress_ToADD), 0);
    EXPECT_FALSE(Active(menu->worldButton));

    // After 0.1 s the count is still between 900 and 1000, which puts the fill between 0.9 and 1.
    // The text prints the running count in full but the target in its short form, 1.00K.
    RunFor(0.1f);
    EXPECT_FALSE(Active(menu->worldButton)) << "not yet past 1000";
    EXPECT_LT(menu->currentProgress, 1000);
    EXPECT_GT(menu->fillWorld->fillAmount, 0.9f);
    EXPECT_EQ(menu->fillAmountText->text, std::to_string(menu->currentProgress) + " / 1.00K");

    RunFor(0.15f);
    EXPECT_TRUE(Active(menu->worldButton)) << "shown when the count passes 1000";
    // The count may step over 1000 without landing on it, so the test accepts any value from 1000
    // up and remembers where it stopped instead of expecting a fixed number.
    EXPECT_GE(menu->currentProgress, 1000);
    EXPECT_FALSE(Active(menu->fillAmountText));
    const int stoppedAt = menu->currentProgress;
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(menu->fillWorld->fillAmount, 1.0f);
    EXPECT_EQ(menu->currentProgress, stoppedAt) << "the count stops once the world is complete";
    EXPECT_TRUE(Tween::IsTweening(menu->worldButton->gameObject())) << "the button pulses";

    // The next scene starts with a full gauge: the button at once, the stored progress kept.
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress_ToADD, 40);
    // This load takes the other path: 1150 is already past 1000, so there is no count to wait for.
    // The gauge text is written with both numbers in full, unlike the 1.00K of the animated path.
    LoadLevel();
    Step();
    EXPECT_TRUE(Active(menu->worldButton));
    EXPECT_EQ(menu->fillAmountText->text, "1000 / 1000");
    EXPECT_FLOAT_EQ(menu->fillWorld->fillAmount, 1.0f);
    // The pending 40 is cleared without being added, so the stored progress stays at 1150 and does
    // not become 1190.
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::PP_progress), 1150);
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::PP_progress_ToADD), 0);
}

// Here 100 + 200 = 300 stays under 1000, so the fill ends at 300 / 1000 = 0.3 and the button stays
// hidden. The wait of 0.55 s outlasts the count, which makes the final text and fill exact enough
// to compare.
TEST_F(TitleScreen, GaugeBelowTheTargetOnlyFills) {
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress, 100);
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress_ToADD, 200);
    LoadLevel();
    Step();
    RunFor(0.55f);
    EXPECT_NEAR(menu->fillWorld->fillAmount, 0.3f, 1e-4);
    EXPECT_EQ(menu->fillAmountText->text, "300 / 1.00K");
    EXPECT_FALSE(Active(menu->worldButton));
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::PP_progress), 300);
}

TEST_F(TitleScreen, WorldButtonPassesToTheNextWorld) {
    PlayerPrefs::SetInt(MenuPanel_TRIV_V2::PP_progress, 1200);
    LoadLevel();
    Step();
    // Taken before the press, so that only loads caused by the button are counted, whatever the
    // setup did.
    const int loads = engine().sceneLoadCount();
    menu->worldButton->Press();
    EXPECT_TRUE(Log::Contains("Pass"));
    // The 200 above the target is not carried over: 1200 becomes 0, and the next world has to be
    // filled from the start.
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::PP_progress), 0);
    EXPECT_EQ(Stored(LevelManager::kCurrentLevel), 2);
    EXPECT_TRUE(analytics.HasDesign("Version7:Upgrade:Upgrade_World_PassIt"));
    // Calling back() on an empty vector is undefined, so the test has to stop here when nothing
    // was reported.
    ASSERT_FALSE(analytics.progressions.empty());
    EXPECT_EQ(analytics.progressions.back(),
              std::make_tuple(ProgressionStatus::Start, std::string("Version 7:Upgrade"),
                              std::string(":Upgrade_World_PassIt"), 1));
    // The press only asks for the scene. One frame later the load is counted, and a second frame
    // passes before the new menu's texts are read.
    Step();
    EXPECT_EQ(engine().sceneLoadCount(), loads + 1);
    Step();
    // The title is one above the stored level: level 2 reads World 3, just as the fresh save in
    // the first test reads World 2.
    EXPECT_EQ(menu->worldText->text, "World 3");
    EXPECT_FALSE(Active(menu->worldButton)) << "the new world starts from an empty gauge";
}

TEST_F(TitleScreen, PlayStartsTheRunOnTheGameplayScreen) {
    LoadLevel();
    Step();
    menu->Play();
    EXPECT_FALSE(gm->Menu);
    EXPECT_EQ(Stored(GameManager_TRIV_V2::Key_GameStart), 1);
    // The two counters differ after the same first run: CountGame already reads 2 while the
    // statistics count 1 game. Neither can stand in for the other.
    EXPECT_EQ(Stored("CountGame"), 2);
    EXPECT_EQ(StatsPlayer_TRIV::game_Played(), 1);
    EXPECT_TRUE(gameplay->gameObject()->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    // The dot grows into place, so its scale is read after a short wait and not in the frame where
    // the run starts.
    RunFor(0.25f);
    EXPECT_TRUE(gameplay->Q5);
    EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[0]), 1.0f) << "the first question lights its dot";
}

TEST_F(TitleScreen, StatisticsLines) {
    // Wins are a share of the games, right and wrong answers a share of all answers. With 3 right
    // and 1 wrong, right is 3 / 4 = 75%. Shares are cut to whole numbers, not rounded: 2 of 3 is
    // 66.7 and reads 66%.
    struct Case {
        int games, wins, right, wrong, earned;
        const char* gamesText;
        const char* winsText;
        const char* rightText;
        const char* wrongText;
    } const cases[] = {
        {4, 1, 3, 1, 250, "4", "1  (25%)", "3  (75%)", "1  (25%)"},
        {0, 0, 0, 0, 0, "0", "0  (0%)", "0  (0%)", "0  (0%)"},
        {0, 5, 5, 5, 90, "0", "0  (0%)", "0  (0%)", "0  (0%)"},  // no game played: every line reads 0
        {3, 0, 0, 0, 10, "3", "0  (0%)", "0  (0%)", "0  (0%)"},  // no answer yet: a zero divisor gives 0
        {3, 2, 1, 2, 10, "3", "2  (66%)", "1  (33%)", "2  (66%)"},
    };
    LoadLevel();
    Step();
    // Each row overwrites all five stored values, so no row depends on the one before and the
    // scene need not be loaded again.
    for (const Case& c : cases) {
        StatsPlayer_TRIV::Set_game_Played(c.games);
        StatsPlayer_TRIV::Set_win_Game(c.wins);
        StatsPlayer_TRIV::Set_success_Question(c.right);
        StatsPlayer_TRIV::Set_fail_Question(c.wrong);
        // The key is written directly because Set_money_Earn also moves the two classement values,
        // which this test has no use for.
        PlayerPrefs::SetInt(StatsPlayer_TRIV::kGoldEarn, c.earned);
        menu->DisplayStats(true);
        EXPECT_EQ(menu->gameStartedText->text, c.gamesText) << c.games;
        EXPECT_EQ(menu->winGameText->text, c.winsText) << c.games;
        EXPECT_EQ(menu->winQuestionText->text, c.rightText) << c.games;
        EXPECT_EQ(menu->failQuestionText->text, c.wrongText) << c.games;
        // With no game played even the money line reads 0, although the third row stores 90.
        EXPECT_EQ(menu->moneyEarnText->text, c.games == 0 ? "0" : std::to_string(c.earned)) << c.games;
        EXPECT_EQ(menu->score->text, "0");
    }
    // The slide covers the whole way between 700 (closed) and -700 (open). The tolerance of 0.001
    // only holds once it has ended, hence a wait of a little over two seconds in both directions.
    RunFor(2.05f);
    EXPECT_NEAR(menu->statsScreen->transform.localPosition.y, -700.0f, 1e-3) << "the drawer slides open";
    menu->DisplayStats(false);
    RunFor(2.05f);
    EXPECT_NEAR(menu->statsScreen->transform.localPosition.y, 700.0f, 1e-3);
}

TEST_F(TitleScreen, LeaderboardBadgeOnlyOnTheFirstVisit) {
    LoadLevel();
    Step();
    EXPECT_FALSE(Active(menu->leaderBoardWindows));
    EXPECT_TRUE(Active(menu->newInfo));
    // The visit is marked when the title screen starts, not when the player opens the leaderboard.
    // A player who ignores the badge will not see it in the next scene either.
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::kNewLeaderBoard), 1);
    EXPECT_TRUE(Tween::IsTweening(menu->newInfo.get())) << "the badge wobbles";

    // The name changes after the menu has started, so a text filled only at startup would fail the
    // check below.
    StatsPlayer_TRIV::Set_name_Player("Ana");
    menu->DisplayLeaderBoard(true);
    EXPECT_TRUE(Active(menu->leaderBoardWindows));
    EXPECT_EQ(menu->playerData->text, "Ana");
    EXPECT_FALSE(Active(menu->newInfo));

    LoadLevel();
    Step();
    EXPECT_FALSE(Active(menu->newInfo)) << "later scenes show no badge";
}

TEST_F(TitleScreen, IdleRewardSettingsShopAndEntries) {
    double idle = 1500;
    int collected = 0;
    // The hook captures idle by reference, so assigning a new value further down changes what the
    // menu reads the next time it asks.
    MenuPanel_TRIV_V2::GetAmountIDLEReward = [&idle] { return idle; };
    MenuPanel_TRIV_V2::CollectIDLERewardHook = [&collected](bool triple) {
        EXPECT_FALSE(triple);
        ++collected;
    };
    LoadLevel();
    Step();
    EXPECT_FALSE(Active(menu->ChestRoomButtonGO)) << "no treasure room to open";
    EXPECT_FALSE(Active(menu->debugObj));
    // Closed windows are scaled to zero, so the test measures their scale to tell open from
    // closed.
    EXPECT_FLOAT_EQ(ScaleX(menu->windowsIDLEReward), 0.0f);
    EXPECT_FLOAT_EQ(ScaleX(menu->SettingsPopupGO), 0.0f);

    menu->DisplayIDLEReward(true);
    EXPECT_EQ(menu->amountGoldIdle->text, "1.50K");
    EXPECT_FALSE(Active(menu->goldChest));
    RunFor(0.3f);
    EXPECT_NEAR(ScaleX(menu->windowsIDLEReward), 1.0f, 1e-4);
    idle = 2500;
    // One second covers one refresh of the amount, which takes the text from 1.50K to 2.50K
    // without the window being opened again.
    RunFor(1.0f);
    EXPECT_EQ(menu->amountGoldIdle->text, "2.50K") << "the amount follows the idle reward every second";
    menu->CollectIDLEReward();
    // Collecting calls the hook exactly once, with triple false, then shows the chest and shrinks
    // the window away.
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(Active(menu->goldChest));
    RunFor(0.2f);
    EXPECT_NEAR(ScaleX(menu->windowsIDLEReward), 0.0f, 1e-4);
    idle = 9000;
    // The wait is longer than the one-second refresh. Had the refresh gone on behind the closed
    // window, the text would now read 9.00K.
    RunFor(1.5f);
    EXPECT_EQ(menu->amountGoldIdle->text, "2.50K") << "no update while closed";

    menu->DisplaySettingsPopup(true);
    RunFor(0.3f);
    EXPECT_NEAR(ScaleX(menu->SettingsPopupGO), 1.0f, 1e-4);
    menu->DisplaySettingsPopup(false);
    RunFor(0.2f);
    EXPECT_NEAR(ScaleX(menu->SettingsPopupGO), 0.0f, 1e-4);

    // The call goes to the hud while the object shown belongs to the menu, so this also checks
    // that the two are connected.
    hud->displayTutoUpgrade(true);
    EXPECT_TRUE(Active(menu->tutoUpgrade));
    hud->displayTutoUpgrade(false);
    EXPECT_FALSE(Active(menu->tutoUpgrade));

    menu->DisplaySHOP(true);  // this scene has no shop panel
    EXPECT_TRUE(Log::Contains("[UIController] Panel not found : SHOP"));
    EXPECT_TRUE(menu->gameObject()->activeSelf());

    // The condition is replaced before the scene is loaded again, so the new menu finds the room
    // open from its first frame.
    MenuPanel_TRIV_V2::canOpenChestRoom = [] { return true; };
    LoadLevel();
    Step();
    EXPECT_TRUE(Active(menu->ChestRoomButtonGO));
}

// ---- Resume offer ----

class ResumeOffer : public RunScreens {
protected:
    // A run of a five-question level interrupted at its third question, with 6 characters and 40 coins.
    void InterruptedRun() {
        // These keys are what an interrupted run leaves behind, and they must be stored before the
        // load because the offer is made as the scene starts. The start flag is 1 while a run is
        // open: Play sets it and GiveUp clears it. The question index counts from 0, so 2 means
        // the third question.
        PlayerPrefs::SetInt(GameManager_TRIV_V2::Key_GameStart, 1);
        PlayerPrefs::SetInt("SAVE_CurrentGameQuestionIndex", 2);
        PlayerPrefs::SetInt("CountCharacterAlive", 6);
        PlayerPrefs::SetInt("TmpMoneySave", 40);
        LoadLevel();
        Step();
    }
};

TEST_F(ResumeOffer, ShowsTheQuestionWhereTheRunStopped) {
    InterruptedRun();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf()) << "over the title screen";
    EXPECT_EQ(popup->textLevel->text, "QUESTION\n3 / 5");
}

TEST_F(ResumeOffer, ContinueResumesTheRunOnTheGameplayScreen) {
    InterruptedRun();
    popup->Continue();
    EXPECT_FALSE(gm->Menu);
    // The saved coins return to the purse of the run, not to the player's own money, so they still
    // have to be earned by finishing.
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 40);
    EXPECT_TRUE(gameplay->gameObject()->activeSelf());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    EXPECT_EQ(Stored(GameManager_TRIV_V2::Key_GameStart), 1);
    // Reading -1 means the key was never written, whereas Play leaves 2 in it.
    EXPECT_EQ(Stored("CountGame"), -1) << "a resumed run is not a new game";
    RunFor(0.25f);
    // Question index 2 lights dots 0, 1 and 2 at full scale and leaves dots 3 and 4 at zero.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[static_cast<size_t>(i)]), i < 3 ? 1.0f : 0.0f)
            << "the questions already played and the one asked again, dot " << i;
}

TEST_F(ResumeOffer, GiveUpEndsTheSavedRun) {
    InterruptedRun();
    popup->GiveUp();
    // The flag is cleared at once, while the popup still needs a moment to close. Leaving during
    // that animation would not bring the run back.
    EXPECT_EQ(Stored(GameManager_TRIV_V2::Key_GameStart), 0);
    RunFor(0.3f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(menu->gameObject()->activeSelf());

    // A second load proves that the refusal is stored and does not just hide the popup in the
    // current scene.
    LoadLevel();
    Step();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "no offer once given up";
}

// ---- Tutorial ----

class Tutorial : public RunScreens {
protected:
    // The tutorial flag and the panel are checked after two frames, so the tests below all begin
    // from a panel known to be up, with no step chosen yet.
    void StartTutorial() {
        LoadLevel({.tutorial = true});
        Step(2);
        ASSERT_TRUE(lvl->tutorial);
        ASSERT_TRUE(tuto->gameObject()->activeSelf());
    }
    bool Shown(const Ref<GameObject>& g) const { return Active(g); }
};

TEST_F(Tutorial, StepsShowTheirGuidance) {
    StartTutorial();
    EXPECT_FALSE(Shown(tuto->part1) || Shown(tuto->part2) || Shown(tuto->part3) ||
                 Shown(tuto->part5_FinalScreen));
    // The reward button is ready before the end screen appears and Continue is hidden, which
    // leaves the reward as the first thing the player can press there.
    EXPECT_TRUE(Active(tuto->buttonReward));
    EXPECT_FALSE(Active(tuto->buttonContinue));

    // Steps are sent to the hud and show up on the tutorial panel. Each new step also has to hide
    // the guidance and click zone of the one before.
    hud->SetTutorial(1);
    EXPECT_TRUE(Shown(tuto->part1) && Shown(tuto->zoneClickPart1));
    hud->SetTutorial(2);
    EXPECT_FALSE(Shown(tuto->part1) || Shown(tuto->zoneClickPart1));
    EXPECT_TRUE(Shown(tuto->part2) && Shown(tuto->zoneClickPart2));
    hud->SetTutorial(3);
    EXPECT_TRUE(Shown(tuto->part3));
    EXPECT_FALSE(Shown(tuto->part2) || Shown(tuto->zoneClickPart2));
    hud->SetTutorial(7);  // not a step: nothing changes
    EXPECT_TRUE(Shown(tuto->part3));

    // The purse is filled before the last step because the end screen takes both its text and the
    // number of coins to move from it.
    gm->SetMoneyTMP(10);
    hud->SetTutorial(4);
    // The two waits close in on the delay from both sides: nothing at 0.9 s, the screen at 0.9 +
    // 0.15 = 1.05 s.
    RunFor(0.9f);
    EXPECT_FALSE(Shown(tuto->part5_FinalScreen)) << "the end screen waits timerBeforeEnd";
    RunFor(0.15f);
    EXPECT_TRUE(Shown(tuto->part5_FinalScreen));
    EXPECT_FALSE(Shown(tuto->part3));
    EXPECT_FALSE(gameplay->gameObject()->activeSelf());
    EXPECT_EQ(tuto->textGold->text, "10");
    EXPECT_EQ(tuto->countToGo, 10);
    EXPECT_TRUE(analytics.HasDesign("Version7:L_00000_Tuto:fourth Step"));
}

TEST_F(Tutorial, EndScreenMovesOneCoinPerFrameAfterTheWaitThenContinueRestarts) {
    StartTutorial();
    gm->SetMoneyTMP(10);
    // Called directly, this opens the end screen without the wait that step 4 puts before it.
    tuto->DisplayEndTuto();
    tuto->GetReward();
    // The reward is stored as pending world progress straight away, before any coin moves, for the
    // title screen's gauge to add later.
    EXPECT_EQ(Stored(MenuPanel_TRIV_V2::PP_progress_ToADD), 10);
    EXPECT_FALSE(Active(tuto->buttonReward));
    // The coins go through two waits in turn: first the chest opens and getGold is set, then
    // speedFill has to pass before the first coin leaves.
    RunFor(1.05f);
    EXPECT_TRUE(tuto->chestAnim->isOpen());
    EXPECT_TRUE(tuto->getGold);
    RunFor(0.4f);
    EXPECT_EQ(tuto->currentCount, 0) << "nothing moves before speedFill has passed";
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 10);

    int frames = 0;
    // Stepping until the first coin moves finds the exact frame without relying on rounded times.
    // The limit of 10 frames turns a transfer that never starts into a failed check instead of an
    // endless loop.
    while (tuto->currentCount == 0 && frames < 10) {
        Step();
        ++frames;
    }
    ASSERT_EQ(tuto->currentCount, 1);
    // Each frame takes one coin from the run's purse and adds it to the count, so the two always
    // sum to 10: at coin 3 the purse holds 7. Continue is checked before the step, so it must stay
    // hidden until the tenth coin has moved.
    for (int coin = 2; coin <= 10; ++coin) {
        EXPECT_FALSE(Active(tuto->buttonContinue));
        Step();
        EXPECT_EQ(tuto->currentCount, coin) << "one coin per frame";
        EXPECT_EQ(gm->TmpCurrentAMoundGold, 10 - coin);
        EXPECT_EQ(tuto->textGold->text, std::to_string(10 - coin));
    }
    EXPECT_FALSE(tuto->getGold);
    EXPECT_TRUE(Active(tuto->buttonContinue));
    EXPECT_EQ(gm->CurrentAmountGold, 10);
    EXPECT_EQ(Stored("Money"), 10);
    // Three more frames would raise the total to 13 if the transfer did not end with the purse.
    Step(3);
    EXPECT_EQ(gm->CurrentAmountGold, 10) << "the transfer stops at the purse";

    const int loads = engine().sceneLoadCount();
    tuto->Continue();
    Step();
    EXPECT_EQ(engine().sceneLoadCount(), loads + 1);
    EXPECT_FALSE(lvl->tutorial) << "the next scene is a normal level";
    EXPECT_TRUE(menu->gameObject()->activeSelf());
}

// No coin is set here, so the transfer has nothing to move. Continue must still appear, since no
// last coin will ever arrive to bring it up.
TEST_F(Tutorial, EmptyPurseShowsContinueOnceTheChestIsOpen) {
    StartTutorial();
    tuto->DisplayEndTuto();
    tuto->GetReward();
    RunFor(1.6f);
    EXPECT_TRUE(Active(tuto->buttonContinue));
    EXPECT_EQ(gm->CurrentAmountGold, 0);
}

// ---- Player statistics ----

TEST_F(TestWorld, PlayerStatisticsKeysAndTheClassementRule) {
    EXPECT_EQ(StatsPlayer_TRIV::name_Player(), "Player");
    EXPECT_EQ(StatsPlayer_TRIV::game_Played(), 0);
    EXPECT_FLOAT_EQ(StatsPlayer_TRIV::classementX(), 140866.0f);
    EXPECT_FLOAT_EQ(StatsPlayer_TRIV::classementY(), 140811.0f);
    EXPECT_EQ(StatsPlayer_TRIV::Score(), 0);

    // Values go in through the setters and are read back by the literal key. The key names are
    // part of the player's save: renaming one would lose what is already stored under the old
    // name.
    StatsPlayer_TRIV::Set_name_Player("Zoe");
    StatsPlayer_TRIV::Set_game_Played(4);
    StatsPlayer_TRIV::Set_win_Game(2);
    StatsPlayer_TRIV::Set_success_Question(9);
    StatsPlayer_TRIV::Set_fail_Question(3);
    EXPECT_EQ(PlayerPrefs::GetString("NamePlayer_Triv", ""), "Zoe");
    EXPECT_EQ(PlayerPrefs::GetInt("GamePlayed_TRIV", -1), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("WinGame_TRIV", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("QuestionSuccess_TRIV", -1), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("QuestionFail_TRIV", -1), 3);

    // The rows build on each other, so their order matters. An amount equal to or above the last
    // stored one lowers both values by 50: 140866 becomes 140816. A smaller amount leaves them
    // alone but is stored all the same, which is why the second 40 is compared with 40, not with
    // 100, and moves them again.
    struct Case {
        int earned;
        int x, y;
    } const cases[] = {
        {100, 140816, 140761},  // more than before: up the ranking
        {40, 140816, 140761},   // less: unchanged
        {40, 140766, 140711},   // the same amount counts as more
        {0, 140766, 140711},
    };
    for (const Case& c : cases) {
        StatsPlayer_TRIV::Set_money_Earn(c.earned);
        EXPECT_EQ(PlayerPrefs::GetInt("GoldEarn_TRIV", -1), c.earned);
        EXPECT_EQ(PlayerPrefs::GetInt("classementX", -1), c.x) << c.earned;
        EXPECT_EQ(PlayerPrefs::GetInt("classementY", -1), c.y) << c.earned;
    }
}

}  // namespace
