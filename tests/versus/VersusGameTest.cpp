// Versus games played on the real versus scene: scoring by survivors, the simulated opponent, the rating
// change and its keys, the search screen, the world bar's promotion and demotion.
#include <gtest/gtest.h>

#include "app/AnswerSignsOnScreen.h"
#include "app/GameSceneWorld.h"
#include "app/scenes/VersusScene.h"
#include "framework/UIController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorIcon.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "versus/BehaviourCoin_TRIV_Multi.h"
#include "versus/GameManager_TRIV_Multi.h"
#include "versus/GamePlayPanel_TRIV_Multi.h"
#include "versus/LeagueManager_TRIV_Multi.h"
#include "versus/LevelManager_TRIV_Multi.h"
#include "versus/MenuPanel_TRIV_Multi.h"
#include "versus/SearchPanel_TRIV_Multi.h"
#include "versus/SuccessPanel_TRIV_Multi.h"

namespace {
// Missing UI is read as "not shown": with no controller or no such panel the answer is false.
// RunUntil can therefore poll this while a scene is being replaced. The check is
// activeInHierarchy, so a panel under an inactive parent does not count as shown.
bool PanelShown(UIPanelName name) {
    const UIController* ui = UIController::Instance.get();
    const UIPanel* p = ui ? ui->GetPanel(name) : nullptr;
    return p && p->gameObject()->activeInHierarchy();
}
bool Shown(const Ref<GameObject>& g) {
    return g && g->activeInHierarchy();
}
// The default of -999 marks a key that was never written. Pref(key) == 0 therefore proves that the
// game stored a zero. Where a key may be absent, the tests call PlayerPrefs::GetInt with a default
// of 0 instead.
int Pref(const std::string& key) {
    return PlayerPrefs::GetInt(key, -999);
}

// Fixture for games on the versus scene. The accessors look their objects up at each call, because
// the game reloads its scene between games and a reference kept from before would belong to the
// old one. They dereference without a check, so a test must call LoadVersus first.
class Versus : public GameSceneWorld {
protected:
    // Registration has to come first, because LoadVersus and the title screens' buttons load the
    // scene by name.
    Versus() { VersusScene::Register(engine()); }

    // Loads the versus scene; without `tutorial` the store says the tutorial was played.
    void LoadVersus(bool tutorial = false) {
        // HasKey protects a value that the test stored itself before loading. With tutorial set to
        // true nothing is written, so the store stays without the key and the scene opens on the
        // tutorial.
        if (!tutorial && !PlayerPrefs::HasKey(LevelManager_TRIV_V2::Key_IndexQuestion))
            PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
        engine().LoadSceneNow(VersusScene::kSceneName);
        Step();
    }
    GameManager_TRIV_Multi& vm() { return *GameManager_TRIV_Multi::instance.get(); }
    LevelManager_TRIV_Multi& vlevel() { return *LevelManager_TRIV_Multi::instance.get(); }
    SuccessPanel_TRIV_Multi& result() { return *engine().FindObjectOfType<SuccessPanel_TRIV_Multi>(true); }
    MenuPanel_TRIV_Multi& menu() { return *engine().FindObjectOfType<MenuPanel_TRIV_Multi>(true); }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : std::string("<none>"); }

    // A series of `questions`, the opponent drawing exactly `opponentPoints` a question.
    void Configure(int questions, float opponentPoints) {
        // maxQuestion is a list, and a single entry gives a series of that length. Setting both
        // ends of the opponent's range to one value takes the chance out of the draw. Both belong
        // to objects of the loaded scene, so call this after LoadVersus and before StartGame.
        vlevel().maxQuestion = {questions};
        vm().rangeScoreOpponent[0] = vm().rangeScoreOpponent[1] = opponentPoints;
    }
    // The bot is chosen before the game starts, so that it answers from the first question. The
    // result is false when the result panel has not appeared within the limit of 120, so callers
    // wrap the call in ASSERT_TRUE.
    bool PlayWholeGame(PlayBot::Kind kind) {
        UseBot(kind);
        vm().StartGame();
        return RunUntil([&] { return PanelShown(UIPanelName::LEVEL_SUCCESS); }, 120);
    }
};
}  // namespace

TEST_F(Versus, AWonGameScoresTheSurvivorsAndRaisesTheRating) {
    LoadVersus();
    ASSERT_TRUE(PanelShown(UIPanelName::TITLE_SCREEN));
    Configure(2, 4);
    // Equal ends fix the gain at exactly 25, which the rating checks below rely on.
    vm().coteWin[0] = vm().coteWin[1] = 25;
    ASSERT_TRUE(PlayWholeGame(PlayBot::Kind::Perfect));
    const int perfect = vm().PerfectBonus();
    // With a bonus of zero the totals below would match even if no bonus was ever added, so the
    // test stops here in that case.
    ASSERT_GT(perfect, 0);
    // Ten survivors and the perfect bonus in each of the two questions.
    EXPECT_EQ(vm().scoreGamePlayer, 2 * (10 + perfect));
    // Two questions at 4 points each, given by Configure(2, 4).
    EXPECT_EQ(vm().scoreOpponent, 8);
    EXPECT_EQ(TextOf(result().totalPlayer), std::to_string(2 * (10 + perfect)));
    EXPECT_EQ(TextOf(result().totalOpponent), "8");
    ASSERT_TRUE(vm().scoreText);
    EXPECT_EQ(vm().scoreText->text, std::to_string(2 * (10 + perfect)));  // the total over the crowd
    // The line for one question shows the ten survivors without the perfect bonus. Only the totals
    // include it, so the lines do not add up to the total.
    EXPECT_EQ(TextOf(result().listScorePlayer[0]), "10");
    EXPECT_EQ(TextOf(result().listScoreOpponent[1]), "4");
    EXPECT_TRUE(Shown(result().winBanner));
    EXPECT_FALSE(Shown(result().looseBanner));
    EXPECT_EQ(Pref("Player_Cote"), 25);
    // The change is stored apart from the rating itself. The title screen's world bar takes it
    // from this key on the next visit.
    EXPECT_EQ(Pref("PlayerPref_CurrentProgressWorld_ToADD_Multi"), 25);
    EXPECT_EQ(Pref("count_Game"), 1);
    EXPECT_EQ(Pref("games_Win"), 1);
    // A win need not create the loss counter, so it is read with a default of 0; Pref would give
    // -999 for a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("games_Loose", 0), 0);
    EXPECT_EQ(DesignEvents("Version1.0:Level:L_001:Start"), 1);
    EXPECT_EQ(DesignEvents("Version1.0:EndGame"), 1);
    // The versus mode pays no coins.
    EXPECT_EQ(Money(), 0);

    // Continue reloads the scene; the title screen then shows the new rating and record.
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kResultContinueButton));
    // The instance can be null during the reload, so it is tested before vm() dereferences it. The
    // successGame test tells the new manager from the one whose game has just ended.
    ASSERT_TRUE(RunUntil([&] {
        return GameManager_TRIV_Multi::instance && !vm().successGame && PanelShown(UIPanelName::TITLE_SCREEN);
    }));
    EXPECT_EQ(vm().CurrentCote, 25);
    // One win in one game gives 100%.
    EXPECT_EQ(TextOf(menu().winText), "1(100%)");
}

TEST_F(Versus, WhenEveryCharacterFallsTheOpponentDrawsAndTheCrowdIsRefilled) {
    // Stored before the load, so that the scene starts from a rating of 20, less than the 30 about
    // to be lost.
    PlayerPrefs::SetInt("Player_Cote", 20);
    LoadVersus();
    Configure(2, 5);
    vm().coteLoose[0] = vm().coteLoose[1] = -30;
    ASSERT_TRUE(PlayWholeGame(PlayBot::Kind::Wrong));
    // Wrong answers leave no survivors in either question, so there are neither coins nor a
    // perfect bonus. The opponent still gets 5 for each question, 10 in all.
    EXPECT_EQ(vm().scoreGamePlayer, 0);
    EXPECT_EQ(vm().scoreOpponent, 10);
    EXPECT_EQ(vlevel().currentGameQuestionIndex, 2);  // the second question was asked with a new crowd
    EXPECT_EQ(TextOf(result().listScorePlayer[0]), "0");
    EXPECT_EQ(TextOf(result().listScoreOpponent[0]), "5");
    EXPECT_TRUE(Shown(result().looseBanner));
    EXPECT_TRUE(Shown(result().crownOpponent));
    EXPECT_FALSE(Shown(result().crownPlayer));
    // A loss of 30 from 20 stops at zero and shows -20.
    EXPECT_EQ(Pref("Player_Cote"), 0);
    EXPECT_EQ(Pref("PlayerPref_CurrentProgressWorld_ToADD_Multi"), -20);
    // The label shows the change that was really applied, 0 - 20, and not the 30 points drawn from
    // the loss range.
    EXPECT_EQ(TextOf(result().coteChangeText), "-20");
    EXPECT_EQ(result().coteChangeText->color, SuccessPanel_TRIV_Multi::kLossColor);
    EXPECT_EQ(Pref("games_Loose"), 1);
}

TEST_F(Versus, ThePerfectBonusComesAtOnceAndTheCoinsLater) {
    LoadVersus();
    Configure(3, 2);
    UseBot(PlayBot::Kind::Perfect);
    vm().StartGame();
    // The run stops at the moment the traps open, before the survivors' coins have landed. Only
    // the perfect bonus is in the real score at this point.
    ASSERT_TRUE(RunUntil([&] { return vm().trapOpenning; }, 30));
    EXPECT_EQ(vm().scoreGamePlayer, vm().PerfectBonus());
    // The temporary total runs ahead of the coins. It is already 11 while scoreGamePlayer holds
    // only the bonus. OpponentScore compares against this value, as the next test shows.
    EXPECT_EQ(vm().tmpScorePlayer, 11);
    EXPECT_EQ(vm().countPerfect, 1);
    // When the second question starts, the ten coins of the first have all been counted, each
    // adding one point. The bonus must not have been added again.
    ASSERT_TRUE(RunUntil([&] { return vlevel().currentGameQuestionIndex == 2; }, 30));
    EXPECT_EQ(vm().scoreGamePlayer, vm().PerfectBonus() + 10);
    // The opponent drew once, at the first coin.
    EXPECT_EQ(vm().scoreOpponent, 2);
}

TEST_F(Versus, TheOpponentsPointsAvoidTheCrowdSizeAndALevelFinish) {
    LoadVersus();
    struct Case {
        float points;
        bool lastQuestion;
        int opponentBefore, playerExpected, drawn;
    };
    // A draw equal to the crowd size goes from 10 to 11. Before the last question 4 + 3 = 7 may
    // equal the player's 7. On the last question it may not, so the draw becomes 4 and the totals
    // end at 8 against 7. With 0 + 3 = 3 against 7 there is no tie, and the draw stays at 3.
    for (const Case c : {Case{10, false, 0, 0, 11},  // the crowd size is moved to one more
                         Case{3, false, 4, 7, 3},    // a level total is fine before the last question
                         Case{3, true, 4, 7, 4},     // but not on the last one
                         Case{3, true, 0, 7, 3}}) {
        vm().rangeScoreOpponent[0] = vm().rangeScoreOpponent[1] = c.points;
        // The flag and both scores are set by hand, so each case reaches OpponentScore directly
        // without a game being played.
        vlevel().isLastQuestion = c.lastQuestion;
        vm().scoreOpponent = c.opponentBefore;
        vm().tmpScorePlayer = c.playerExpected;
        vm().OpponentScore();
        EXPECT_EQ(vm().scoreOpponent - c.opponentBefore, c.drawn) << c.points << " last " << c.lastQuestion;
        // Each draw leaves firstTime false, and nothing here sets it again, yet the later cases
        // still draw. OpponentScore itself therefore does not stop a second draw; keeping to one
        // draw a question is up to its callers.
        EXPECT_FALSE(vm().firstTime);
    }
}

TEST_F(Versus, TheRatingChangeFollowsTheResultAndNeverGoesBelowZero) {
    LoadVersus();
    struct Case {
        int player, opponent, cote;
        float win, loss;
        int after, wins, losses;
    };
    // Each case gives the two totals, the rating before, the fixed win and loss amounts, and the
    // expected rating and counters. For example 100 + 30 = 130 for a win and 100 - 20 = 80 for a
    // loss. A loss of 30 from 20 stops at 0.
    for (const Case c :
         {Case{12, 8, 100, 30, -20, 130, 1, 0}, Case{8, 12, 100, 30, -20, 80, 0, 1},
          Case{10, 10, 100, 30, -20, 100, 0, 0},  // equal totals: no change, neither counted
          Case{0, 9, 20, 30, -30, 0, 0, 1},
          Case{0, 9, 100, 30, 25, 75, 0, 1}}) {  // a loss range written as positive still lowers
        // GainCote adds to these counters, so they go back to zero for each case. Writing them
        // also creates the keys, which lets Pref return 0 for a result that was not counted.
        PlayerPrefs::SetInt("games_Win", 0);
        PlayerPrefs::SetInt("games_Loose", 0);
        // Set in memory only: GainCote works from CurrentCote and then writes the new rating to
        // the store.
        vm().CurrentCote = c.cote;
        vm().coteWin[0] = vm().coteWin[1] = c.win;
        vm().coteLoose[0] = vm().coteLoose[1] = c.loss;
        vm().GainCote(c.player, c.opponent);
        EXPECT_EQ(vm().CurrentCote, c.after) << c.player << "-" << c.opponent;
        EXPECT_EQ(Pref("Player_Cote"), c.after);
        // The stored change is the new rating minus the old one, so the stop at zero is included:
        // 0 - 20 = -20 in the fourth case. It replaces the previous value. After +30 in the first
        // case, the second leaves -20 and not 10.
        EXPECT_EQ(Pref("PlayerPref_CurrentProgressWorld_ToADD_Multi"), c.after - c.cote);
        EXPECT_EQ(Pref("games_Win"), c.wins);
        EXPECT_EQ(Pref("games_Loose"), c.losses);
    }
}

TEST_F(Versus, EqualTotalsShowBothCrownsAndTheWinBannerAndStillCountAGame) {
    LoadVersus();
    vm().CurrentCote = 50;
    // The totals are set directly, so Success can be tested on a tie without playing to one.
    vm().scoreGamePlayer = vm().scoreOpponent = 7;
    vm().Success();
    // Without a guard against repeated calls, count_Game below would be 2.
    vm().Success();  // a second call changes nothing
    // The result panel opens only after delaySuccess, so the run goes half a second past it.
    RunFor(vm().delaySuccess + 0.5f);
    EXPECT_TRUE(PanelShown(UIPanelName::LEVEL_SUCCESS));
    EXPECT_TRUE(Shown(result().crownPlayer));
    EXPECT_TRUE(Shown(result().crownOpponent));
    EXPECT_TRUE(Shown(result().winBanner));
    EXPECT_FALSE(Shown(result().looseBanner));
    EXPECT_EQ(Pref("count_Game"), 1);
    // The 50 was set only in memory, so finding it in the store shows that a tie still writes the
    // rating.
    EXPECT_EQ(PlayerPrefs::GetInt("Player_Cote", 0), 50);
    // A tie may leave both counters unwritten, hence the default of 0 for each. The sum is zero
    // only if neither a win nor a loss was counted.
    EXPECT_EQ(PlayerPrefs::GetInt("games_Win", 0) + PlayerPrefs::GetInt("games_Loose", 0), 0);
    EXPECT_EQ(TextOf(result().coteText), "50");
}

TEST_F(Versus, TheSearchFindsANamedOpponentNearThePlayersRatingAndStartsTheGame) {
    PlayerPrefs::SetInt("Player_Cote", 100);
    LoadVersus();
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kSearchButton));
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::LOADING); }, 2));
    auto* search = engine().FindObjectOfType<SearchPanel_TRIV_Multi>(true);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(Shown(search->searchingGroup));
    // rfind with position 0 matches at the start of the text only, so whatever follows these words
    // on the label is left free.
    EXPECT_EQ(search->searchingText->text.rfind("Searching\nfor opponents", 0), 0u);
    // timerSearch[1] is the upper end of the search time, so one second more covers the longest
    // search.
    ASSERT_TRUE(RunUntil([&] { return Shown(search->foundGroup); }, vm().timerSearch[1] + 1));
    EXPECT_FALSE(search->opponentName.empty());
    // The opponent's rating lies within 250 below and 249 above the player's, and never below
    // zero. For a player at 100 the lower end would be -150, so it becomes 0, and the upper end is
    // 349.
    EXPECT_GE(search->opponentCote, 100 - 250 < 0 ? 0 : 100 - 250);
    EXPECT_LE(search->opponentCote, 100 + 249);
    for (const Ref<Text>& label : search->listOpponentName) EXPECT_EQ(TextOf(label), search->opponentName);
    // Finding an opponent does not start the game yet. Menu stays true until timerBeforeStartGame
    // has passed, which leaves the found opponent on screen for a while.
    EXPECT_TRUE(vm().Menu);
    ASSERT_TRUE(RunUntil([&] { return !vm().Menu; }, search->timerBeforeStartGame + 0.5f));
    EXPECT_TRUE(PanelShown(UIPanelName::GAMEPLAY));
}

TEST_F(Versus, ACancelledSearchGoesBackToTheTitleAndStartsNothing) {
    LoadVersus();
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kSearchButton));
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kCancelSearchButton, 1));
    // This runs past the longest possible search, so a search that had survived the cancel would
    // have found its opponent by now and left the title screen.
    RunFor(vm().timerSearch[1] + 3);
    EXPECT_TRUE(PanelShown(UIPanelName::TITLE_SCREEN));
    EXPECT_FALSE(PanelShown(UIPanelName::LOADING));
    EXPECT_TRUE(vm().Menu);
    EXPECT_EQ(DesignEvents("Version1.0:Level:L_001:Start"), 0);
}

TEST_F(Versus, ARatingBelowTheWorldsLowerBoundMovesBackExactlyOneWorld) {
    // World 2 runs from 300 to 600 in the shipped league table.
    PlayerPrefs::SetInt("LM_CurrentLevel_Multi", 2);
    // The pending change takes the bar from 310 to 280, which is under the world's lower bound of
    // 300.
    PlayerPrefs::SetInt("PlayerPref_CurrentProgressWorld_Multi", 310);
    PlayerPrefs::SetInt("PlayerPref_CurrentProgressWorld_ToADD_Multi", -30);
    LoadVersus();
    // Counted after the first load, so the wait below ends only on the reload caused by the move
    // to the other world.
    const int loads = engine().sceneLoadCount();
    ASSERT_TRUE(RunUntil([&] { return engine().sceneLoadCount() > loads; }, 3));
    Step();
    EXPECT_EQ(Pref("LM_CurrentLevel_Multi"), 1);
    EXPECT_EQ(Pref("PlayerPref_CurrentProgressWorld_Multi"), 280);
    // The pending change is cleared once it has been added. If it stayed, the reloaded scene would
    // take off another 30 and show 250.
    EXPECT_EQ(Pref("PlayerPref_CurrentProgressWorld_ToADD_Multi"), 0);
    // World 1 takes it without moving again.
    RunFor(2);
    EXPECT_EQ(Pref("LM_CurrentLevel_Multi"), 1);
    EXPECT_EQ(TextOf(menu().textProgress), "280 / 300");
}

TEST_F(Versus, AFullBarKeepsTheLeaguePopUpAndItsControlMovesUpOneWorld) {
    PlayerPrefs::SetInt("PlayerPref_CurrentProgressWorld_Multi", 300);
    // World 1 ends at 300, so the bar is already full when this gain of 25 arrives.
    PlayerPrefs::SetInt("PlayerPref_CurrentProgressWorld_ToADD_Multi", 25);
    LoadVersus();
    RunFor(1);
    EXPECT_TRUE(menu().leaguePopUpOpen());
    // Its badge and name are the league reached, the second one.
    const LeagueManager_TRIV_Multi& league = *LeagueManager_TRIV_Multi::instance.get();
    // The test reads listLeague[1] below, so a shorter table has to stop it here.
    ASSERT_GE(league.listLeague.size(), 2u);
    EXPECT_EQ(league.listTextGrade.back()->text, "SILVER");
    const VectorIcon* emblem =
        league.listImageGrade.back()->gameObject()->GetComponentInChildren<VectorIcon>(true);
    ASSERT_NE(emblem, nullptr);
    EXPECT_EQ(emblem->icon, league.listLeague[1].icon_League);
    // The change is not added while the bar is full.
    EXPECT_EQ(Pref("PlayerPref_CurrentProgressWorld_Multi"), 300);
    // The pending 25 is dropped rather than kept for the next world, so the bar starts there at
    // 300 and not at 325.
    EXPECT_EQ(Pref("PlayerPref_CurrentProgressWorld_ToADD_Multi"), 0);
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kNextWorldButton));
    ASSERT_TRUE(RunUntil([&] { return vlevel().CurrentLevelIndex == 2; }, 3));
    RunFor(1);
    EXPECT_EQ(Pref("LM_CurrentLevel_Multi"), 2);
    EXPECT_FALSE(menu().leaguePopUpOpen());
    // The points carry over: the 300 that ended the first world is also the lower bound of the
    // second.
    EXPECT_EQ(TextOf(menu().textProgress), "300 / 600");
}

TEST_F(Versus, BeyondTheLastLeagueTheBarHasNoEnd) {
    PlayerPrefs::SetInt("LM_CurrentLevel_Multi", 7);
    // World 7 has no upper limit in the league table, so the label puts the infinity mark where
    // the other worlds show their end. From a thousand on the number is shortened, 1900 becoming
    // 1.90K.
    PlayerPrefs::SetInt("PlayerPref_CurrentProgressWorld_Multi", 1900);
    LoadVersus();
    RunFor(1);
    EXPECT_EQ(TextOf(menu().textProgress), "1.90K" + MenuPanel_TRIV_Multi::kInfinite);
    EXPECT_FALSE(menu().leaguePopUpOpen());
}

TEST_F(Versus, AnEmptyNameIsRefusedAndTheStoredOneKept) {
    LoadVersus();
    vm().SetNewName("QuizKing");
    EXPECT_EQ(PlayerPrefs::GetString("Player_Name", ""), "QuizKing");
    // A name made only of spaces counts as empty. The refusal must leave both the stored name and
    // PlayerName as they were.
    vm().SetNewName("   ");
    EXPECT_EQ(PlayerPrefs::GetString("Player_Name", ""), "QuizKing");
    EXPECT_EQ(vm().PlayerName, "QuizKing");
}

TEST_F(Versus, TheTutorialRunsItsStepsAndEndsOnItsFinalScreen) {
    LoadVersus(/*tutorial=*/true);
    ASSERT_TRUE(vlevel().tutorial);
    EXPECT_TRUE(PanelShown(UIPanelName::TUTO));
    UseBot(PlayBot::Kind::Perfect);
    // The bot plays through the tutorial's steps while this waits up to 60 for the final screen's
    // button. Each of the three step events must have been sent exactly once by then.
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kTutoContinueButton, 60));
    EXPECT_EQ(DesignEvents("Version1.0:L_00000_Tuto:Second Step"), 1);
    EXPECT_EQ(DesignEvents("Version1.0:L_00000_Tuto:Third Step"), 1);
    EXPECT_EQ(DesignEvents("Version1.0:L_00000_Tuto:fourth Step"), 1);
    EXPECT_FALSE(PanelShown(UIPanelName::GAMEPLAY));
    // Continue reloads the scene. The instance is tested first because it can be null on the way,
    // and the new level manager then reads the tutorial as played.
    ASSERT_TRUE(RunUntil([&] { return GameManager_TRIV_Multi::instance && !vlevel().tutorial; }, 3));
    Step();
    EXPECT_TRUE(PanelShown(UIPanelName::TITLE_SCREEN));
}

TEST_F(Versus, TheMainRunsLevelNeitherSetsTheWorldNorMovesWithIt) {
    // Level 12 of the main run with a full first world: the versus world is still the first, and the
    // promotion in the versus mode leaves the main run's level alone.
    PlayerPrefs::SetInt("LM_CurrentLevel", 12);
    PlayerPrefs::SetInt("Player_Cote", 300);
    PlayerPrefs::SetInt("PlayerPref_CurrentProgressWorld_Multi", 300);
    LoadVersus();
    RunFor(1);
    EXPECT_EQ(vlevel().CurrentLevelIndex, 1);
    EXPECT_EQ(TextOf(menu().textProgress), "300 / 300");
    EXPECT_EQ(Pref("LM_CurrentLevel"), 12);
    // Called directly rather than through the pop-up's button, since only its effect on the two
    // level keys matters here.
    menu().PassNextWorld();
    RunFor(1);
    EXPECT_EQ(TextOf(menu().textProgress), "300 / 600");
    EXPECT_EQ(Pref("LM_CurrentLevel_Multi"), 2);
    EXPECT_EQ(Pref("LM_CurrentLevel"), 12);
}

TEST_F(Versus, AfterAQuestionWithNoSurvivorTheOpponentStillDrawsInTheNextOne) {
    LoadVersus();
    Configure(2, 5);
    UseBot(PlayBot::Kind::Wrong);
    vm().StartGame();
    // The first question has been lost and the crowd renewed when the index reaches 2. The
    // opponent's 5 points are already in, although no coin ever landed.
    ASSERT_TRUE(RunUntil([&] { return vlevel().currentGameQuestionIndex == 2; }, 60));
    EXPECT_EQ(vm().scoreOpponent, 5);
    // The bot is changed in the middle of the game, so the second question ends with the whole
    // crowd alive and the draw comes from the coins instead.
    UseBot(PlayBot::Kind::Perfect);
    ASSERT_TRUE(RunUntil([&] { return PanelShown(UIPanelName::LEVEL_SUCCESS); }, 60));
    // One draw a question: at the traps' opening in the first, at the first coin in the second.
    EXPECT_EQ(vm().scoreOpponent, 10);
    EXPECT_EQ(TextOf(result().listScoreOpponent[1]), "5");
    EXPECT_EQ(TextOf(result().listScorePlayer[1]), "10");
    // Only the second question scores for the player: ten survivors and one perfect bonus.
    EXPECT_EQ(vm().scoreGamePlayer, 10 + vm().PerfectBonus());
}

TEST_F(Versus, AReturningCharactersCoinFliesToTheScoreBeforeItCounts) {
    LoadVersus();
    ASSERT_FALSE(vm().listCharacters.empty());
    CharactereScript_TRIV_V2* character = vm().listCharacters.front().get();
    // The character holds its coin by a more general type, so the cast also proves that the scene
    // gave it the versus coin.
    auto* coin = dynamic_cast<BehaviourCoin_TRIV_Multi*>(character->scriptCoin.get());
    ASSERT_NE(coin, nullptr);
    // Starts one coin by hand, with no question played, so the score can only change through this
    // coin.
    character->GainMoney();
    // Up, a spin, then the flight: the point counts when the coin reaches the score.
    const float flight = BehaviourCoin_TRIV_Multi::kRiseTime + BehaviourCoin_TRIV_Multi::kSpinTime +
                         BehaviourCoin_TRIV_Multi::kFlyDelay + BehaviourCoin_TRIV_Multi::kFlyTime;
    // The check falls 0.2 before the landing, and the later run of 0.4 ends 0.2 after it. Both
    // margins leave room for the length of a frame.
    RunFor(flight - 0.2f);
    EXPECT_EQ(vm().scoreGamePlayer, 0);
    const Vector3 target = vm().posScore->transform.position();
    const Vector3 at = coin->transform().position();
    // The coin must be nearer to the score than its character is, which shows that it really
    // travels and does not just wait out the time.
    EXPECT_LT((at - target).Magnitude(), (character->transform().position() - target).Magnitude());
    RunFor(0.4f);
    EXPECT_EQ(vm().scoreGamePlayer, 1);
    // Back on its character, hidden until the next return.
    EXPECT_EQ(coin->transform().parent(), &character->transform());
    EXPECT_EQ(coin->transform().localScale, Vector3::zero());
}

TEST_F(Versus, TheTitleScreensOpenTheVersusSceneAndLeadBack) {
    // The test starts in the main game's scene, so it covers the way in as well as the way back.
    Load();  // the main game's title screen
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kVersusButton));
    ASSERT_TRUE(RunUntil([&] { return engine().activeScene() == VersusScene::kSceneName; }, 3));
    Step();
    EXPECT_TRUE(PanelShown(UIPanelName::TITLE_SCREEN));
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kBackButton));
    ASSERT_TRUE(RunUntil([&] { return engine().activeScene() == GameScene::kSceneName; }, 3));
}

TEST_F(Versus, TheMarkersCountTheSeriesAndTheOpponentsScoreCountsUp) {
    LoadVersus();
    Configure(3, 4);
    vm().StartGame();
    auto* play = engine().FindObjectOfType<GamePlayPanel_TRIV_Multi>(true);
    ASSERT_NE(play, nullptr);
    int shown = 0;
    // The list may hold more markers than the series has questions, so only the visible ones are
    // counted.
    for (const Ref<GameObject>& m : play->listQuestionMarkers) shown += Shown(m) ? 1 : 0;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(play->currentMarker, 0);
    EXPECT_EQ(play->listQuestionMarkers[0]->GetComponent<Image>()->color, play->passedQuestionColor);

    play->SetScoreOpponent(20);
    // The number climbs from 0 to 20 over about a second. Halfway it must lie strictly between the
    // two, and after 1.1 in all it must have reached 20.
    RunFor(0.5f);
    const int halfway = std::stoi(play->scoreOpponentText->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 20);
    RunFor(0.6f);
    EXPECT_EQ(play->scoreOpponentText->text, "20");
}

TEST_F(Versus, TheCrowdNeverCoversTheAnswersAndTheScoreStandsWholeOnScreen) {
    OffscreenRenderer ruler(1080, 1920);  // lays the answers out with the game's fonts, at 1080x1920
    ASSERT_TRUE(ruler.ok());
    LoadVersus();
    Configure(3, 4);
    UseBot(PlayBot::Kind::Perfect);
    vm().StartGame();
    // Measuring starts only when a platform is in place and answers are accepted, since before
    // that there are no answers in play to compare with the crowd.
    ASSERT_TRUE(RunUntil([&] { return vm().currentPlatform.get() != nullptr && vm().canReply; }, 30));
    RunFor(1.5f);  // the camera's tilt at the start is over
    ASSERT_TRUE(vm().scoreText);
    const Transform& score = vm().scoreText->transform();
    // Half a character's height up and down from the centre gives the top and bottom edges of the
    // score's line. Both have to fall inside the 1080x1920 screen, as the centre alone could be
    // visible with the digits cut off.
    const float half = 0.5f * vm().scoreText->characterSize;
    for (const Vector3& p : {score.position() + score.up() * half, score.position() - score.up() * half}) {
        const Vector2 at = AnswerSigns::OnScreen(p);
        EXPECT_TRUE(at.x > 0 && at.x < 1080 && at.y > 0 && at.y < 1920)
            << "the score's line on screen, at (" << at.x << ", " << at.y << ")";
    }
    const AnswerSigns::CrowdSeen seen = AnswerSigns::ExpectTheCrowdNeverCoversTheAnswers(*this, vm(), ruler, 3, 120);
    // These counts make sure the check had something to look at, because a run that saw no crowd
    // would pass without proving anything. More than 30 frames with ten characters each gives the
    // 300 heads.
    EXPECT_EQ(seen.questions, 3);
    EXPECT_GT(seen.frames, 30);
    EXPECT_GT(seen.heads, 300);
}
