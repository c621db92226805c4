// Save and resume of a run, rewards, jokers, the tutorial's steps, remote configuration and the
// gradual pacing of interstitials.
#include <gtest/gtest.h>

#include "RunCoreWorld.h"
#include "questions/GDPRManager.h"

namespace runcore {
namespace {

using RunEntry = RunCoreWorld;

// The counter starts at 38 and each question drawn adds one, so the third leaves it at 41 and
// comes from questions[40]. The save holds both counters one lower, 2 and 40, so that the draw on
// resuming lands on the interrupted question again.
TEST_F(RunEntry, ARunSavedAtItsThirdQuestionResumesOnThatQuestion) {
    PlayerPrefs::SetInt("indexQuestion", 38);
    Build(4, 5);
    Step();
    gm->StartGame(false);
    EXPECT_EQ(PlayerPrefs::GetInt("CountGame", 0), 2) << "a new run counts one more game";
    // Two more questions: the run saves at each question's title.
    for (int q = 2; q <= 3; ++q) {
        gm->ChooseQuestion(false);
        gm->DisplayQuestionTitle();
    }
    ASSERT_EQ(level->currentGameQuestionIndex, 3);
    ASSERT_EQ(PlayerPrefs::GetInt("indexQuestion", 0), 41);
    const int third = gm->currentQuestion->index;
    EXPECT_EQ(third, questions[40].index);
    EXPECT_EQ(PlayerPrefs::GetInt("SAVE_CurrentGameQuestionIndex", -1), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SAVE_GlobalQuestionIndex", -1), 40);
    EXPECT_EQ(PlayerPrefs::GetInt("CountCharacterAlive", -1), 4);

    // The same save with one character lost, one on a trap and a purse of 7.
    ShowAnswers();
    Destroy(gm->listCharacters.back()->gameObject());
    gm->listCharacters.pop_back();
    SendTo(0, 1);
    gm->SetMoneyTMP(7);
    gm->SaveDatas(false);
    // Those alive are counted in the spawn zone and on the traps together: 2 waiting and 1 sent
    // make 3. The one on the trap is also paid in advance, so the saved purse is 7 + 1 = 8.
    EXPECT_EQ(PlayerPrefs::GetInt("CountCharacterAlive", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TmpMoneySave", -1), 7 + 1 * gm->priceCharacter);
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart", 0), 1);

    // The app closes; the next launch offers the run and the player takes it.
    PlayerPrefs::Save();
    UnloadScene();
    // Opened again so that the next launch reads what was saved and not what was left in memory.
    ReopenPrefs();
    Build(4, 5);
    Step();
    EXPECT_TRUE(gm->Menu) << "title screen with the resume offer";
    // SetDatas restores the crowd of 3 and the purse of 8 while the title is still up;
    // StartGame(true) then resumes the question without counting a new game.
    gm->SetDatas();
    EXPECT_EQ(gm->listCharacters.size(), 3u);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 8);
    gm->StartGame(true);
    EXPECT_EQ(level->currentGameQuestionIndex, 3);
    EXPECT_EQ(gm->currentQuestion->index, third) << "the interrupted question is asked again";
    EXPECT_EQ(PlayerPrefs::GetInt("CountGame", 0), 2) << "a resumed run is not a new game";
}

TEST_F(RunEntry, ASavedRunAtTheLevelsQuestionCountOffersNoResume) {
    PlayerPrefs::SetInt("GameStart", 1);
    // The saved index equals the level's five questions. In the next test the index is 2 with
    // everything else the same, and there the purse is banked.
    PlayerPrefs::SetInt("SAVE_CurrentGameQuestionIndex", 5);
    PlayerPrefs::SetInt("CountCharacterAlive", 0);
    PlayerPrefs::SetInt("TmpMoneySave", 30);
    PlayerPrefs::SetInt("Money", 100);
    Build(4, 5);
    Step();
    EXPECT_EQ(gm->CurrentAmountGold, 100) << "nothing banked, nothing offered";
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart", 0), 1);
}

TEST_F(RunEntry, ALostRunsPurseIsBankedOnceAtTheNextStart) {
    PlayerPrefs::SetInt("GameStart", 1);
    PlayerPrefs::SetInt("SAVE_CurrentGameQuestionIndex", 2);
    PlayerPrefs::SetInt("CountCharacterAlive", 0);
    PlayerPrefs::SetInt("TmpMoneySave", 30);
    PlayerPrefs::SetInt("Money", 100);
    Build(4, 5);
    Step();
    // 100 in the money and 30 in the lost run's purse. The purse is set to 0 with the payment,
    // which keeps the second start below from paying again.
    EXPECT_EQ(gm->CurrentAmountGold, 130);
    EXPECT_EQ(gm->amountGoldText->text, "130");
    EXPECT_EQ(PlayerPrefs::GetInt("Money", 0), 130);
    EXPECT_EQ(PlayerPrefs::GetInt("TmpMoneySave", -1), 0) << "the banked purse is emptied";
    EXPECT_EQ(PlayerPrefs::GetInt("GameStart", 0), 1) << "the stored game flag is left as it was";
    // Starting the scene again (a relaunch on the title screen) must not pay the same purse twice.
    UnloadScene();
    Build(4, 5);
    Step();
    EXPECT_EQ(gm->CurrentAmountGold, 130);
    // The next game of that launch is not counted as a new one, as the flag still says a game runs.
    const int games = PlayerPrefs::GetInt("CountGame", 1);
    gm->StartGame(false);
    EXPECT_EQ(PlayerPrefs::GetInt("CountGame", 1), games);
}

TEST_F(RunEntry, GiveRewardPaysCoinsAndChestsIntoTheMoney) {
    Build();
    Step();
    PlayerPrefs::SetInt("Money", 0);
    gm->SetMoney(10);
    // The money column is a running total, so the order of the rows matters: 10 + 30 = 40, then +
    // 12 = 52, and the other types leave it at 52. The stored money must follow after each row.
    struct Case {
        TriviaRewardType type;
        int amount;
        int money;
    } const cases[] = {{TriviaRewardType::COINS, 30, 40},     {TriviaRewardType::CHEST, 12, 52},
                       {TriviaRewardType::NEXT_WORLD, 5, 52}, {TriviaRewardType::BONUS_LEVEL, 5, 52},
                       {TriviaRewardType::NONE, 5, 52},       {TriviaRewardType::DIAMONDS, 50, 52},
                       {TriviaRewardType::KEY, 1, 52},        {TriviaRewardType::JOKER_RALLY, 2, 52}};
    for (const Case& c : cases) {
        GameManager_TRIV_V2::GiveReward(c.type, c.amount);
        EXPECT_EQ(gm->CurrentAmountGold, c.money) << static_cast<int>(c.type);
        EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), c.money);
    }
}

TEST_F(RunEntry, MoneyStopsAtThe32BitBounds) {
    Build();
    Step();
    // 2147483000 + 1000 passes the largest 32-bit value, 2147483647; the sum has to stop there
    // instead of wrapping to a negative amount. The run's purse keeps the same bound.
    gm->SetMoney(2147483000);
    gm->AddMoney(1000);
    EXPECT_EQ(gm->CurrentAmountGold, 2147483647);
    gm->SetMoneyTMP(2147483000);
    gm->AddTMPMoney(1000, true, false);
    EXPECT_EQ(gm->TmpCurrentAMoundGold, 2147483647);
}

TEST_F(RunEntry, TheReviveJokerMakesTenCharactersOverNineTenthsOfASecond) {
    Build(3);
    Step();
    StartPlaying();
    std::vector<float> madeAt;
    size_t before = gm->listCharacters.size();
    const float start = Time::time;
    ASSERT_TRUE(gm->Joker_Revive());
    for (int f = 0; f < 90; ++f) {
        Step();
        // The inner loop notes each new character on its own, even when two arrive in one frame.
        for (; before < gm->listCharacters.size(); ++before) madeAt.push_back(Time::time - start);
    }
    ASSERT_EQ(madeAt.size(), 10u);
    // Ten characters have nine gaps of 0.1 s between them, hence 0.9 s from the first to the last.
    EXPECT_NEAR(madeAt.back() - madeAt.front(), 0.9f, kFrame + 1e-4f);
    for (size_t i = 1; i < madeAt.size(); ++i) EXPECT_NEAR(madeAt[i] - madeAt[i - 1], 0.1f, kFrame + 1e-4f);
    EXPECT_EQ(LivingCharacters(), 13);

    // With the spawn zone empty the joker does nothing and is not used.
    SendTo(0, 13);
    EXPECT_FALSE(gm->Joker_Revive());
    RunFor(1.0f);
    EXPECT_TRUE(gm->listCharacters.empty() || gm->trapOpenning);
}

TEST_F(RunEntry, CharactersArrivingDuringTheValidationWaitHoldTheTrapsBack) {
    Build(2);
    Step();
    StartPlaying();
    SendTo(RightIndex(), 1);
    // The revive joker with one character left; that one goes at once, and the emptied zone starts the
    // wait before the first bonus character is made.
    ASSERT_TRUE(gm->Joker_Revive());
    // Clears the delay between sends, so the first call below sends the last character at once and
    // the second finds nobody left and starts the wait.
    gm->ReInitTimerSendPlayer();
    gm->SendPlayerOnTrap(Trap(RightIndex()));
    gm->SendPlayerOnTrap(Trap(RightIndex()));
    ASSERT_TRUE(gm->startCounterEnd);
    // Longer than the 1.5 s wait, and the ten bonus characters arrive meanwhile, which drops the
    // wait.
    RunFor(2.0f);
    EXPECT_EQ(gm->listCharacters.size(), 10u);
    EXPECT_FALSE(gm->trapOpenning) << "the spawn zone is not empty";
    EXPECT_FALSE(gm->startCounterEnd);
    // Sending them all opens the traps as usual, and every character comes back and pays.
    SendTo(RightIndex(), static_cast<int>(gm->listCharacters.size()));
    Press(ScreenOfTrap(RightIndex()));
    Step(2);
    Release(ScreenOfTrap(RightIndex()));
    RunFor(1.6f);
    EXPECT_TRUE(gm->trapOpenning);
    // 2.5 s until the traps close, 12 returns a tenth of a second apart and half a second for the
    // last coin come to about 4.2 s.
    RunFor(4.5f);
    EXPECT_EQ(level->currentGameQuestionIndex, 2) << "the last coin started the next question";
}

TEST_F(RunEntry, TheSkipJokerDrawsAnotherQuestionWithoutAdvancingTheLevel) {
    Build(3, 3);
    Step();
    StartPlaying();
    const int skipped = gm->currentQuestion->index;
    SendTo(0, 2);
    ASSERT_TRUE(gm->Joker_SkipQuestion());
    EXPECT_EQ(gm->listCharacters.size(), 3u) << "the crowd is called back";
    // A skip changes the question but not the index, and the skipped question is still reported as
    // a Success.
    EXPECT_EQ(level->currentGameQuestionIndex, 1);
    EXPECT_NE(gm->currentQuestion->index, skipped);
    EXPECT_TRUE(events.HasDesign("Version2.0:Q_" + GameManager_TRIV_V2::Pad3(skipped) + ":Success"));
    // Until the new answers are up no character can be sent.
    EXPECT_FALSE(gm->canReply);
    Press(ScreenOfTrap(0));
    Step(10);
    Release(ScreenOfTrap(0));
    Step();
    EXPECT_TRUE(gm->listCharactersOnTraps.empty());
    ShowAnswers();
}

TEST_F(RunEntry, TheTutorialAcceptsTheFirstTrapThenTheSecond) {
    Build(7, 3, false);
    Step();
    ASSERT_TRUE(level->tutorial);
    EXPECT_TRUE(Log::Contains(
        "------------------------------- TUTORIAL START ----------------------------------------"));
    EXPECT_EQ(events.designs.front(), "Version2.0:L_00000_Tuto:Start");
    EXPECT_FALSE(gm->Menu);
    ASSERT_EQ(Platform(), PlatformWith(2)) << "the tutorial question has two answers";
    ShowAnswers();
    EXPECT_TRUE(events.HasDesign("Version2.0:L_00000_Tuto:First Step"));
    EXPECT_EQ(level->tutoState, 1);

    // Step 1: only the first trap.
    Press(ScreenOfTrap(1));
    Step(30);
    Release(ScreenOfTrap(1));
    Step();
    EXPECT_TRUE(gm->listCharactersOnTraps.empty());
    SendTo(0, 4);
    EXPECT_EQ(level->tutoState, 2) << "step 2 begins when 3 of 7 remain";
    EXPECT_EQ(events.CountDesign("Version2.0:L_00000_Tuto:Second Step"), 1);
    EXPECT_EQ(gm->listCharacters.size(), 3u);

    // Step 2: only the second trap.
    Press(ScreenOfTrap(0));
    Step(30);
    Release(ScreenOfTrap(0));
    Step();
    EXPECT_EQ(Trap(0)->listPlayerOnTrap.size(), 4u);
    SendTo(1, 3);
    EXPECT_EQ(Trap(1)->listPlayerOnTrap.size(), 3u);
    Press(ScreenOfTrap(1));
    // The finger stays down past the validation wait of 1.5 s, so the traps open and the third
    // step begins.
    RunFor(1.6f);
    Release(ScreenOfTrap(1));
    EXPECT_TRUE(events.HasDesign("Version2.0:L_00000_Tuto:Third Step"));
    EXPECT_EQ(level->tutoState, 3);
    RunFor(3.5f);
    EXPECT_EQ(level->tutoState, 4) << "the crowd is back";
    EXPECT_EQ(level->currentGameQuestionIndex, 0) << "no next question in the tutorial";
}

TEST_F(RunEntry, TheRemoteInterstitialVariantIsParsedByItsExactName) {
    // The names Gradual and None are matched exactly, and the number 2 is also taken as Gradual.
    // Another spelling, an unknown name, no value or a configuration that is not ready gives One
    // and the Fail event.
    struct Case {
        bool ready;
        const char* value;  // null: no value under the key
        GameManager_TRIV_V2::typeADInter variant;
        const char* event;
    } const cases[] = {
        {true, "Gradual", GameManager_TRIV_V2::typeADInter::Gradual, "Version2.0:A/BTesting:Gradual"},
        {true, "None", GameManager_TRIV_V2::typeADInter::None, "Version2.0:A/BTesting:None"},
        {true, "2", GameManager_TRIV_V2::typeADInter::Gradual, "Version2.0:A/BTesting:Gradual"},
        {true, "gradual", GameManager_TRIV_V2::typeADInter::One, "Version2.0:A/BTesting:Fail"},
        {true, "Two", GameManager_TRIV_V2::typeADInter::One, "Version2.0:A/BTesting:Fail"},
        {true, nullptr, GameManager_TRIV_V2::typeADInter::One, "Version2.0:A/BTesting:Fail"},
        {false, "Gradual", GameManager_TRIV_V2::typeADInter::One, "Version2.0:A/BTesting:Fail"},
    };
    Build();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        // Set to None before each delivery, so that One in the failing rows must come from the
        // handler and cannot be left from the row before.
        GameManager_TRIV_V2::adInter = GameManager_TRIV_V2::typeADInter::None;
        events.designs.clear();
        Log::ClearSink();
        std::map<std::string, std::string> values;
        if (c.value) values["AD_Inter_ABT"] = c.value;
        analytics().DeliverRemoteConfigs(values, c.ready);
        EXPECT_EQ(GameManager_TRIV_V2::adInter, c.variant);
        EXPECT_EQ(events.designs, std::vector<std::string>{c.event});
        EXPECT_EQ(Log::Contains("Remote Config Not Ready"), !c.ready);
    }
    // The controller stops listening when its scene goes.
    const size_t listening = analytics().remoteConfigsListenerCount();
    UnloadScene();
    // A listener left behind would be called on a controller that is gone at the next delivery.
    EXPECT_EQ(analytics().remoteConfigsListenerCount(), listening - 1);
}

TEST_F(RunEntry, GradualPacingAllowsTheFirstInterstitialAfterTwentyOccasions) {
    PlayerPrefs::SetInt("Key_Gradual_Current", 18);
    Build(3, 5);
    Step();
    EXPECT_EQ(gm->gradualMaxCount, 20);
    EXPECT_EQ(gm->GradualCurrentCount, 18);
    // From 18 the first call makes 19 and the second 20, which reaches the maximum, but the index
    // is still 1. Once it is 2 the next call answers true, stores the start flag and sets the
    // count back to 0.
    level->currentGameQuestionIndex = 1;
    EXPECT_FALSE(gm->CheckGradualADInter());
    EXPECT_EQ(PlayerPrefs::GetInt("Key_Gradual_Current", 0), 19);
    EXPECT_FALSE(gm->CheckGradualADInter())
        << "20 occasions, but the level has not reached its second question";
    level->currentGameQuestionIndex = 2;
    EXPECT_TRUE(gm->CheckGradualADInter());
    EXPECT_EQ(PlayerPrefs::GetInt("Key_Gradual_Start", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Key_Gradual_Count", 0), 99999);
    EXPECT_EQ(gm->GradualCurrentCount, 0);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(gm->CheckGradualADInter()) << "one per level scene";

    // Later scenes: a random step of 2 to 9 occasions.
    for (int scene = 0; scene < 20; ++scene) {
        UnloadScene();
        Build(3, 5);
        Step();
        EXPECT_GE(gm->gradualMaxCount, 2);
        EXPECT_LE(gm->gradualMaxCount, 9);
        EXPECT_EQ(gm->GradualCurrentCount, 0);
    }
}

}  // namespace
}  // namespace runcore

namespace runcore {
namespace {

// The country lookup's consent-given event shows the tutorial question again, and only while the run
// controller lives.
TEST_F(RunEntry, ConsentGivenShowsTheTutorialQuestionAgain) {
    Build(7, 3, false);
    Step();
    ASSERT_TRUE(level->tutorial);
    ShowAnswers();
    // Counted before the event and compared as a difference, because the tutorial question has
    // already been shown by then.
    const int shownBefore = events.CountDesign("Version2.0:Q_000:Show");
    GDPRManager::OnConsentGivenEvent.Raise();
    ShowAnswers();
    EXPECT_EQ(events.CountDesign("Version2.0:Q_000:Show"), shownBefore + 1);

    Destroy(gm->gameObject());
    // The step lets the destruction finish, so the next raise comes when the controller is really
    // gone; it must have removed its listener by then.
    Step();
    GDPRManager::OnConsentGivenEvent.Raise();  // no listener left to call into a dead controller
    Step();
}

}  // namespace
}  // namespace runcore
