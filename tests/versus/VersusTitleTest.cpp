// The versus title screen's sheets: the shared statistics, the leaderboard and its novelty mark, the
// name typed into the profile's field, and the league emblems on the grade badges.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/GameSceneWorld.h"
#include "app/scenes/VersusScene.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorIcon.h"
#include "run/StatsPlayer_TRIV.h"
#include "versus/GameManager_TRIV_Multi.h"
#include "versus/LeagueManager_TRIV_Multi.h"
#include "versus/LevelManager_TRIV_Multi.h"
#include "versus/MenuPanel_TRIV_Multi.h"

namespace {
// Fixture for the title screen's sheets. TapField and Key send real input events, so the tests go
// through the same path as a player's touch and typing, and each ends with a frame in which the
// press has been released.
class VersusTitle : public GameSceneWorld {
protected:
    VersusTitle() { VersusScene::Register(engine()); }
    void LoadVersus() {
        // Marks the tutorial as played so that the title screen opens, unless the test has stored
        // its own value.
        if (!PlayerPrefs::HasKey(LevelManager_TRIV_V2::Key_IndexQuestion))
            PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
        engine().LoadSceneNow(VersusScene::kSceneName);
        Step();
    }
    MenuPanel_TRIV_Multi& menu() { return *engine().FindObjectOfType<MenuPanel_TRIV_Multi>(true); }
    GameManager_TRIV_Multi& vm() { return *GameManager_TRIV_Multi::instance.get(); }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : std::string("<none>"); }
    // The sheet's height within its parent is what its slide changes, so it tells an open sheet
    // from a closed one.
    float SheetY() { return menu().statsScreen->transform.localPosition.y; }
    // Press and release are sent in separate frames so that the field sees both. The point is
    // taken from the field's place on screen at that moment, so a sheet that is still sliding has
    // to come to rest first.
    void TapField() {
        const Vector2 at = menu().nameField->GetComponent<RectTransform>()->ScreenRect().center();
        Input::PointerDown(at);
        Step();
        Input::PointerUp(at);
        Step();
    }
    // The key is released after each press. Without that, repeated calls would look like one key
    // held down and not like several presses.
    void Key(const std::string& key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    }
};
}  // namespace

TEST_F(VersusTitle, TheStatisticsSheetDropsInWithTheSharedStatisticsAndGoesBack) {
    // Written before the load through the class shared by both modes. One win in 4 games gives
    // 25%, and 3 right against 1 wrong is 4 questions, so 75% and 25%.
    StatsPlayer_TRIV::Set_game_Played(4);
    StatsPlayer_TRIV::Set_win_Game(1);
    StatsPlayer_TRIV::Set_success_Question(3);
    StatsPlayer_TRIV::Set_fail_Question(1);
    StatsPlayer_TRIV::Set_money_Earn(250);
    LoadVersus();
    const float closed = SheetY();
    ASSERT_GT(closed, 0.0f);
    EXPECT_FLOAT_EQ(menu().posTop, closed);

    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kStatsButton));
    Step(3);
    EXPECT_EQ(TextOf(menu().gameStartedText), "4");
    EXPECT_EQ(TextOf(menu().winGameText), "1  (25%)");
    EXPECT_EQ(TextOf(menu().winQuestionText), "3  (75%)");
    EXPECT_EQ(TextOf(menu().failQuestionText), "1  (25%)");
    EXPECT_EQ(TextOf(menu().moneyEarnText), "250");
    // The slide takes timeDisplay, and the extra 0.1 covers its last frame. The open position is
    // the closed one mirrored around zero, hence the minus sign.
    RunFor(menu().timeDisplay + 0.1f);
    EXPECT_NEAR(SheetY(), -closed, 0.5f);

    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kCloseStatsButton));
    Step(3);
    RunFor(menu().timeDisplay + 0.1f);
    EXPECT_NEAR(SheetY(), closed, 0.5f);
}

TEST_F(VersusTitle, WithNoGamePlayedEveryStatisticsLineReadsZero) {
    LoadVersus();
    // With no games and no questions both divisions would be by zero, so each line has to fall
    // back to 0%.
    menu().DisplayStats(true);
    EXPECT_EQ(TextOf(menu().gameStartedText), "0");
    EXPECT_EQ(TextOf(menu().winGameText), "0  (0%)");
    EXPECT_EQ(TextOf(menu().winQuestionText), "0  (0%)");
    EXPECT_EQ(TextOf(menu().failQuestionText), "0  (0%)");
    EXPECT_EQ(TextOf(menu().moneyEarnText), "0");
}

TEST_F(VersusTitle, TheLeaderboardPlacesThePlayerAmongNeighboursAndItsMarkShowsOnce) {
    PlayerPrefs::SetInt(GameManager_TRIV_Multi::kPlayerCote, 20);
    LoadVersus();
    ASSERT_TRUE(menu().newInfo);
    EXPECT_TRUE(menu().newInfo->activeInHierarchy());
    // The key is written as soon as the mark has been shown, before the leaderboard is opened.
    // That is what keeps the mark away on the later visit at the end of this test.
    EXPECT_EQ(PlayerPrefs::GetInt(MenuPanel_TRIV_Multi::kNewLeaderBoard, 0), 1);
    EXPECT_FALSE(menu().leaderBoardWindows->activeInHierarchy());

    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kLeaderBoardButton));
    Step(3);
    EXPECT_TRUE(menu().leaderBoardWindows->activeInHierarchy());
    EXPECT_FALSE(menu().newInfo->activeSelf());
    // A reference into the current menu, so it is used only up to the second LoadVersus below.
    const auto& rows = menu().leaderRows;
    const int n = menu().countPlayerBeforeAfter;
    // There are n neighbours on each side of the player, who therefore stands in row n, counted
    // from 0.
    ASSERT_EQ(rows.size(), static_cast<size_t>(2 * n + 1));
    const int rank = static_cast<int>(StatsPlayer_TRIV::classementX());
    EXPECT_EQ(TextOf(rows[static_cast<size_t>(n)].name), StatsPlayer_TRIV::name_Player());
    EXPECT_EQ(TextOf(rows[static_cast<size_t>(n)].cote), "20");
    // playerData has to be the very label in the player's row, not another one with the same text.
    EXPECT_EQ(menu().playerData.get(), rows[static_cast<size_t>(n)].name.get());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Ranks rise by one from row to row around the player's own. With n = 3 and rank 50, for
        // example, the rows would run from 47 to 53.
        EXPECT_EQ(TextOf(rows[i].rank), std::to_string(rank - n + static_cast<int>(i)));
        EXPECT_FALSE(TextOf(rows[i].name).empty());
        const int cote = std::stoi(TextOf(rows[i].cote));
        EXPECT_GE(cote, 0);
        if (i > 0) {
            // Ratings may be equal but must not rise further down, or a worse rank would show a
            // better rating.
            EXPECT_LE(cote, std::stoi(TextOf(rows[i - 1].cote))) << "row " << i;
        }
    }
    // Reopened, the same neighbours.
    const std::string above = TextOf(rows[0].name);
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kCloseLeaderBoardButton));
    Step(3);
    EXPECT_FALSE(menu().leaderBoardWindows->activeInHierarchy());
    menu().DisplayLeaderBoard(true);
    EXPECT_EQ(TextOf(rows[0].name), above);

    LoadVersus();  // a later visit: no mark
    EXPECT_FALSE(menu().newInfo->activeSelf());
}

TEST_F(VersusTitle, ANameTypedInTheProfileIsKeptEverywhere) {
    LoadVersus();
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kProfileButton));
    Step(3);
    // Gives the profile sheet time to settle, since TapField aims at the field's place on screen.
    RunFor(0.6f);
    TapField();
    ASSERT_TRUE(menu().nameField->isFocused());
    // The default name has six letters, so six presses empty the field.
    for (int i = 0; i < 6; ++i) Key("backspace");                  // "Player"
    // The three Japanese characters take three bytes each in UTF-8, so this also shows that typing
    // works with characters longer than one byte.
    Input::TypeText("\xE3\x82\xAF\xE3\x82\xA4\xE3\x82\xBA King");  // クイズ King
    Step();
    // Return confirms the name. The same text must then reach the store, the shared statistics and
    // each name label on the title screen.
    Key("return");
    const std::string name = "\xE3\x82\xAF\xE3\x82\xA4\xE3\x82\xBA King";
    EXPECT_EQ(PlayerPrefs::GetString(GameManager_TRIV_Multi::kPlayerName, ""), name);
    EXPECT_EQ(StatsPlayer_TRIV::name_Player(), name);  // the leaderboard's name
    for (const Ref<Text>& t : menu().listNameText) EXPECT_EQ(TextOf(t), name);

    LoadVersus();  // the next visit reads it back
    EXPECT_EQ(menu().nameField->text(), name);
    EXPECT_EQ(TextOf(menu().titleName), name);
}

TEST_F(VersusTitle, EmptyAndOverLongNamesAreRefusedAndTheKeptOneShown) {
    LoadVersus();
    vm().SetNewName("Sam");
    menu().DisplayInfosPlayer(true);
    RunFor(0.6f);
    TapField();
    // Put in directly and then saved with the button, so the refusal is tested on the sheet's own
    // path and not only through SetNewName.
    menu().nameField->SetText("   ");
    ASSERT_TRUE(ClickWhenShown(VersusCanvas::kSaveNameButton));
    Step(3);
    EXPECT_EQ(vm().PlayerName, "Sam");
    // The field goes back to the kept name, so it does not go on showing a name that was refused.
    EXPECT_EQ(menu().nameField->text(), "Sam");
    for (const Ref<Text>& t : menu().listNameText) EXPECT_EQ(TextOf(t), "Sam");

    // The field stops at the limit; a longer name given from code is refused.
    TapField();
    Input::TypeText(std::string(30, 'x'));
    Step();
    // The limit counts characters and not bytes: of the 30 typed only as many as kNameMaxLength
    // allows are left in the field.
    EXPECT_EQ(InputField::CharacterCount(menu().nameField->text()), GameManager_TRIV_Multi::kNameMaxLength);
    // One character over the limit. A name from code does not pass through the field, so
    // SetNewName has to check the length itself, and it refuses the name rather than cutting it.
    vm().SetNewName(std::string(GameManager_TRIV_Multi::kNameMaxLength + 1, 'y'));
    EXPECT_EQ(vm().PlayerName, "Sam");
    EXPECT_EQ(PlayerPrefs::GetString(GameManager_TRIV_Multi::kPlayerName, ""), "Sam");
}

TEST_F(VersusTitle, EachLeagueShowsItsOwnEmblemOnEveryBadge) {
    LoadVersus();
    LeagueManager_TRIV_Multi& league = *LeagueManager_TRIV_Multi::instance.get();
    ASSERT_GE(league.listLeague.size(), 2u);
    ASSERT_FALSE(league.listImageGrade.empty());
    std::set<IconKind> seen;
    // Each league starts where the one before it ends, so `low` moves from limit to limit and
    // always holds the lowest rating of the league under test.
    int low = 0;
    for (const LeagueManager_TRIV_Multi::League& l : league.listLeague) {
        league.SetGrade(low);
        ASSERT_NE(l.icon_League, IconKind::None) << l.name_League;
        for (const Ref<Image>& badge : league.listImageGrade) {
            // The emblem is a child of the badge, and the search includes inactive objects. A
            // hidden emblem is therefore found here and then fails the activeSelf check.
            const VectorIcon* emblem = badge->gameObject()->GetComponentInChildren<VectorIcon>(true);
            ASSERT_NE(emblem, nullptr);
            EXPECT_EQ(emblem->icon, l.icon_League) << l.name_League;
            EXPECT_TRUE(emblem->gameObject()->activeSelf());
            EXPECT_EQ(badge->color.a, 0.0f);  // no tinted disc behind the emblem
        }
        seen.insert(l.icon_League);
        low = l.limite_Cote;
    }
    // A set keeps equal values once, so the sizes match only when no two leagues share an emblem.
    EXPECT_EQ(seen.size(), league.listLeague.size());  // one distinct emblem per league
    // The next league's emblem beside the player's.
    league.SetGrade(0);
    const VectorIcon* next = league.nextGrade->gameObject()->GetComponentInChildren<VectorIcon>(true);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->icon, league.listLeague[1].icon_League);
}
