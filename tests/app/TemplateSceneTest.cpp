/*
 * Drives the template scene through its named buttons, as a player would, and checks the outcome
 * in the hub's openScreen, the stored PlayerPrefs values and the cash held by UpgradeManager. A
 * test first writes the saved values or ad state it needs, then loads the scene, because the
 * checks rely on what the scene reads at its start. Presses run a few frames, and longer waits let
 * slides, ads and counters finish before a check. Tests about a later visit relaunch the game and
 * load the scene again, so only stored state links the two visits.
 */
#include <cmath>
#include <map>

#include "GameSceneWorld.h"
#include "app/PlayInput.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/TemplateScene.h"
#include "economy/CashDisplayer.h"
#include "economy/Challenge.h"
#include "economy/ChallengeDisplayer.h"
#include "economy/DailyChallengeManager.h"
#include "economy/LotteryManager.h"
#include "economy/UIPanelLootBox.h"
#include "economy/UpgradeManager.h"
#include "framework/ToggleSettingsMenu.h"
#include "framework/UITabManager.h"
#include "framework/UserConfig.h"
#include "platform/core/Clock.h"
#include "platform/ui/PageView.h"
#include "platform/ui/Text.h"
#include "questions/ToggleLanguage.h"
#include "run/LevelManager.h"
#include "services/HouseAdScreen.h"

namespace {

class TemplateSceneWorld : public GameSceneWorld {
public:
    // The base constructor cannot reach this class's override of AfterRelaunch, since a virtual
    // call there resolves to the base version. Calling it here registers the scenes for the first
    // launch too, not just after a Relaunch.
    TemplateSceneWorld() { AfterRelaunch(); }
    void AfterRelaunch() override {
        GameSceneWorld::AfterRelaunch();
        // LoadTemplate and the game's own buttons switch scenes by name, so the scenes have to be
        // registered before any test body runs.
        GameScenes::RegisterAll(engine());
    }
    // OnCashUpdate is static and outlives the test. Clearing it keeps listeners that belong to
    // this test's scene from being called by the next one.
    ~TemplateSceneWorld() override { UpgradeManager::OnCashUpdate.Clear(); }

    void LoadTemplate() {
        engine().LoadSceneNow(TemplateScene::kSceneName);
        Step(2);
    }
    // Dereferences the hub without a check, so it may be called only while the template scene is
    // loaded.
    TemplateHub& hub() { return *TemplateHub::Instance.get(); }
    // Returns false at once, with no frame run, when the click fails. After a click three frames
    // pass, so callers see its effect without stepping themselves; animations still need a RunFor.
    bool Press(const std::string& name) {
        if (!Click(name)) return false;
        Step(3);
        return true;
    }
};

TEST_F(TemplateSceneWorld, TheGamesSettingsPopupLeadsToTheTemplateScene) {
    Load();
    ASSERT_TRUE(ClickWhenShown(GameCanvas::kSettingsButton));
    RunFor(1);  // the popup has grown to its size
    ASSERT_TRUE(ClickWhenShown("Template Button", 3));
    ASSERT_TRUE(RunUntil([&] { return engine().activeScene() == TemplateScene::kSceneName; }, 2));
    Step(2);
    EXPECT_TRUE(PlayInput::FindButton("Template Play"));
    ASSERT_TRUE(Press("Template Back"));
    // Leaving is checked as a round trip: the active scene has to become the game scene again,
    // where the test began.
    EXPECT_TRUE(RunUntil([&] { return engine().activeScene() == GameScene::kSceneName; }, 2));
}

TEST_F(TemplateSceneWorld, EveryScreenOpensFromItsButtonAndClosesAgain) {
    LoadTemplate();
    // The loot box closes by its own taps (its own test below).
    for (const char* screen : {"offline", "challenges", "wheel", "slots", "shop"}) {
        ASSERT_TRUE(Press(std::string("Template Open ") + screen)) << screen;
        EXPECT_EQ(hub().openScreen, screen);
        // Opening is checked with activeInHierarchy, which also needs every parent active. Closing
        // is checked with activeSelf, which shows that the screen itself was switched off.
        EXPECT_TRUE(hub().screens[screen]->activeInHierarchy());
        RunFor(0.3f);
        EXPECT_FALSE(PlayInput::FindButton("Template Play")) << "the screen covers the main screen: " << screen;
        ASSERT_TRUE(Press(std::string("Template Close ") + screen)) << screen;
        EXPECT_TRUE(hub().openScreen.empty());
        EXPECT_FALSE(hub().screens[screen]->activeSelf());
    }
}

TEST_F(TemplateSceneWorld, TheLootBoxOpensAfterTapsPaysAndClosesWithATap) {
    LoadTemplate();
    ASSERT_TRUE(Press("Template Open loot"));
    UIPanelLootBox* box = hub().lootBox.get();
    int taps = 0;
    // The limit of 10 ends the loop if the box never opens; the upper bound of 5 below then fails
    // instead of the test hanging.
    while (!box->opened && taps < 10) {
        ASSERT_TRUE(Press("Template Loot Tap"));
        ++taps;
    }
    EXPECT_GE(taps, 3);
    EXPECT_LE(taps, 5);
    // The test starts without cash, so the whole balance has to be the box's reward.
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), box->lastReward);
    RunFor(1.1f);
    ASSERT_TRUE(Press("Template Loot Reward"));
    EXPECT_TRUE(hub().openScreen.empty());
}

TEST_F(TemplateSceneWorld, TheShopsTabBarTurnsItsPages) {
    LoadTemplate();
    ASSERT_TRUE(Press("Template Open shop"));
    UITabManager* tabs = engine().FindObjectOfType<UITabManager>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->pageView->currentPage(), 0);
    ASSERT_TRUE(Press("Template Tab 1"));
    RunFor(0.5f);
    EXPECT_EQ(tabs->pageView->currentPage(), 1);
    // Both tabs are checked because the highlight must leave the old tab as well as reach the new
    // one.
    EXPECT_TRUE(tabs->AvailableTabButtons[1]->SelectedBackground->activeSelf());
    EXPECT_FALSE(tabs->AvailableTabButtons[0]->SelectedBackground->activeSelf());
    // A free item of the shown page equips at a tap.
    ASSERT_TRUE(Press("None"));
    // The default of -9 tells a stored 0, the equipped free item, from a key that was never
    // written.
    EXPECT_EQ(PlayerPrefs::GetInt("Trails", -9), 0);
}

TEST_F(TemplateSceneWorld, TheCornerGearSlidesTheSettingsMenuAndItsSwitchesWork) {
    LoadTemplate();
    ToggleSettingsMenu* menu = engine().FindObjectOfType<ToggleSettingsMenu>();
    ASSERT_TRUE(menu);
    EXPECT_FLOAT_EQ(menu->MENU_GO->transform.localPosition.x, menu->ClosedOffset);  // off the screen while closed
    ASSERT_TRUE(Press("Template Settings"));
    RunFor(0.5f);
    EXPECT_TRUE(menu->MenuOpen);
    // The slide is animated, so its end is compared within half a unit rather than exactly.
    EXPECT_NEAR(menu->MENU_GO->transform.localPosition.x, 0, 0.5f);
    // Comparing with the value read beforehand proves the switch flips the setting, whatever it
    // starts as.
    const bool before = UserConfig::SoundFX();
    ASSERT_TRUE(Press("Template Sound"));
    EXPECT_NE(UserConfig::SoundFX(), before);
    ASSERT_TRUE(Press("Template Settings"));
    RunFor(0.5f);
    EXPECT_FALSE(menu->MenuOpen);
    EXPECT_NEAR(menu->MENU_GO->transform.localPosition.x, menu->ClosedOffset, 0.5f);
}

TEST_F(TemplateSceneWorld, OfflineEarningsAreWaitingAtTheNextLaunch) {
    PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 3);
    PlayerPrefs::SetInt("Key_Offline", 1);
    LoadTemplate();
    EXPECT_TRUE(hub().openScreen.empty());  // nothing earned yet
    Relaunch();
    // The clock moves after the relaunch and before the scene loads, so the 1800 s fall between
    // the two visits and count as time away.
    WallClock::Advance(1800);
    LoadTemplate();
    // An assertion rather than an expectation, since the amount and the collect button below
    // belong to this screen.
    ASSERT_EQ(hub().openScreen, "offline");
    // 1.5 x level 1 x 2 per second x 1800 s.
    EXPECT_EQ(engine().Find("Template Offline Amount")->GetComponent<Text>()->text, "<size=150> $</size>5400");
    ASSERT_TRUE(Press("Template Collect"));
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 5400);
    EXPECT_TRUE(hub().openScreen.empty());
}

TEST_F(TemplateSceneWorld, TheBotCollectsBuysOpensSpinsAndClaims) {
    PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 3);
    PlayerPrefs::SetInt("Key_Offline", 1);
    LoadTemplate();
    Relaunch();
    // At the rate of the offline test, 1.5 x 1 x 2 x 3600 s gives 10800 to collect, which leaves
    // the bot plenty to spend on upgrades.
    WallClock::Advance(3600);
    LoadTemplate();
    UseBot(PlayBot::Kind::Perfect);
    RunFor(60);
    // Key_Offline was stored as 1 above, so the sum has to exceed 1 to prove that the bot bought
    // something.
    EXPECT_GT(PlayerPrefs::GetInt("Key_Speed") + PlayerPrefs::GetInt("Key_Power") + PlayerPrefs::GetInt("Key_Offline"), 1);
    EXPECT_GT(LevelManager::Instance->CurrentLevelIndex, 6);
    EXPECT_TRUE(PlayerPrefs::HasKey(LotteryManager::kAlreadyPlayed));
    EXPECT_EQ(PlayerPrefs::GetInt(LotteryManager::kFirstWon), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(DailyChallengeManager::Key_NextChallengeTime));  // a daily gift was claimed
    EXPECT_GT(PlayerPrefs::GetInt("Key_Complete3Levels_status_"), 0);
}

TEST_F(TemplateSceneWorld, TheStartOfferPaysAQuarterOfTwoUpgradePricesForAWatchedAd) {
    // Set before the scene loads, because the start offer is shown only while an ad is ready.
    MakeRewardedAdsReady();
    LoadTemplate();
    RunFor(0.6f);
    ASSERT_TRUE(PlayInput::FindButton("Template Start Cash")) << "shown while an ad is ready";
    // A quarter of Speed's 10 and of Power's 15.
    EXPECT_EQ(engine().Find("Template Start Cash")->transform.Find("Label")->gameObject()->GetComponent<Text>()->text, "+$6.25");
    ASSERT_TRUE(Press("Template Start Cash"));
    RunFor(10);
    // 10 / 4 + 15 / 4 = 6.25 is what the label promises, but the balance is whole: the fraction is
    // dropped and 6 is paid.
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 6);
    // The balance changes at once while the displayed counter rolls towards it, so the display
    // gets more time before its value is compared.
    RunFor(1.5f);
    EXPECT_EQ(engine().Find("Template Cash")->GetComponentInChildren<IdleCashDisplayer>()->oldcash, 6) << "the counter rolled there";
}

TEST_F(TemplateSceneWorld, TheDailyCardSlidesAsideAndBackAtItsTitle) {
    LoadTemplate();
    ASSERT_TRUE(Press("Template Open challenges"));
    DailyChallengeDisplayer* card = DailyChallengeDisplayer::Instance.get();
    ASSERT_TRUE(card);
    ASSERT_TRUE(Press("Template Daily Toggle"));
    RunFor(0.6f);
    EXPECT_FALSE(card->expanded);
    // The card rests 1100 units to the side when folded, and its Claim button can then no longer
    // be found.
    EXPECT_NEAR(card->transform().localPosition.x, 1100, 0.5f);
    EXPECT_FALSE(PlayInput::FindButton("Template Claim"));
    ASSERT_TRUE(Press("Template Daily Toggle"));
    RunFor(0.6f);
    EXPECT_TRUE(card->expanded);
    EXPECT_NEAR(card->transform().localPosition.x, 0, 0.5f);
}

TEST_F(TemplateSceneWorld, EachStartCountsAGameAndHandsOverTheStarItemsTheCashReaches) {
    // 150 lies between the two thresholds, 100 and 300, so one load shows both an item handed over
    // and one held back.
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 150);
    LoadTemplate();
    EXPECT_EQ(PlayerPrefs::GetInt("Balls_Gold"), 1) << "100 stars, reached";
    EXPECT_EQ(PlayerPrefs::GetInt("Balls_Ruby"), 0) << "300 stars, not yet";
    // The star items are given, not sold: reaching 100 leaves the balance of 150 untouched.
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 150);
    EXPECT_EQ(UpgradeManager::Instance->currentGameNumber, 1);
    Relaunch();
    LoadTemplate();
    // The count survives the relaunch, so the second load continues from 1 instead of starting
    // again.
    EXPECT_EQ(UpgradeManager::Instance->currentGameNumber, 2);
}

TEST_F(TemplateSceneWorld, AnUpgradeOutOfReachProposesTheCashOfferWhichPaysForAWatchedAd) {
    MakeRewardedAdsReady();
    LoadTemplate();
    RunFor(0.6f);
    ASSERT_TRUE(Press("Template Upgrade Speed"));  // 10 $ with no cash
    ASSERT_EQ(hub().openScreen, "offer");
    ASSERT_TRUE(Press("Template Offer Cash"));
    RunFor(10);
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 50);
    EXPECT_TRUE(hub().openScreen.empty()) << "the offer closes once paid";
    // Closed before the ad's end: the offer closes and pays nothing.
    UpgradeManager::Instance->RemoveCash(50);
    RunFor(0.6f);
    ASSERT_TRUE(Press("Template Upgrade Speed"));
    ASSERT_EQ(hub().openScreen, "offer");
    ASSERT_TRUE(Press("Template Offer Cash"));
    // One second leaves the ad unfinished, unlike the 10 s above, so the close button counts as
    // giving up the reward.
    RunFor(1);
    ASSERT_TRUE(Press(HouseAdScreen::kCloseButton));
    RunFor(0.2f);
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 0);
    EXPECT_TRUE(hub().openScreen.empty());
}

TEST_F(TemplateSceneWorld, WithNoAdReadyAnUpgradeOutOfReachOnlyShakes) {
    MakeRewardedAdsNeverReady();
    LoadTemplate();
    RunFor(0.6f);
    // The same press, 10 against no cash, opens the offer when an ad is ready; here no screen may
    // open.
    ASSERT_TRUE(Press("Template Upgrade Speed"));
    EXPECT_TRUE(hub().openScreen.empty());
}

// The upgrade names and the challenge descriptions read in the player's language, the numbers in place,
// after a purchase too.
TEST_F(TemplateSceneWorld, UpgradeNamesAndChallengeDescriptionsAreInThePlayersLanguage) {
    // One row per language with the texts expected on screen. The daily challenge has two accepted
    // texts, since either target, 2 or 4 levels, may be the current one.
    struct Case {
        int language;  // the language button's stored number
        const char* speed;
        const char* complete3;
        const char* reach5;
        const char* daily2;
        const char* daily4;
    };
    const Case cases[] = {
        {7, "Скорость", "Пройдите уровней: 3", "Достигните уровня 5", "Пройдите уровней: 2",
         "Пройдите уровней: 4"},
        {5, "スピード", "レベルを3回クリア", "レベル5に到達", "レベルを2回クリア", "レベルを4回クリア"},
        {2, "Velocidad", "Completa 3 nivel(es)", "Alcanza el nivel 5", "Completa 2 nivel(es)",
         "Completa 4 nivel(es)"},
        {0, "Speed", "Complete 3 level(s)", "Reach Level 5", "Complete 2 level(s)", "Complete 4 level(s)"},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's purchase and balance. Without it Key_Speed would not start at
        // 0, and the check for 1 after buying would fail from the second language on.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(ToggleLanguage::kIsSetInSettings, 1);
        PlayerPrefs::SetInt(ToggleLanguage::kLanguageKey, c.language);
        // Enough for Speed's price of 10, so the press below buys the upgrade instead of opening
        // the cash offer.
        PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 100);
        LoadTemplate();
        GameObject* button = Find("Template Upgrade Speed");
        ASSERT_NE(button, nullptr);
        // The button holds several texts, so the right one is picked by its object's name. The
        // pointer is kept to read the same label again after the purchase.
        Text* name = nullptr;
        for (Text* t : button->GetComponentsInChildren<Text>())
            if (t->gameObject()->name == "Name") name = t;
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text, c.speed) << c.language;
        ASSERT_TRUE(Press("Template Upgrade Speed"));
        EXPECT_EQ(PlayerPrefs::GetInt("Key_Speed"), 1) << "bought";
        EXPECT_EQ(name->text, c.speed) << c.language << " after the purchase";

        // Keyed by challenge name, so the order of the rows does not matter. A challenge without a
        // row reads as an empty string below and fails the comparison instead of crashing.
        std::map<std::string, std::string> shown;
        for (const TemplateHub::ChallengeRow& row : hub().rows)
            if (row.challenge && row.description) shown[row.challenge->name()] = row.description->text;
        EXPECT_EQ(shown["Complete3Levels"], c.complete3) << c.language;
        EXPECT_EQ(shown["ReachLevel5"], c.reach5) << c.language;
        ASSERT_TRUE(Press("Template Open challenges"));
        RunFor(0.5f);  // the daily card refreshes every quarter of a second
        const DailyChallengeDisplayer* daily = DailyChallengeDisplayer::Instance.get();
        ASSERT_TRUE(daily && daily->ChallengeDescription);
        const std::string dailyText = daily->ChallengeDescription->text;
        EXPECT_TRUE(dailyText == c.daily2 || dailyText == c.daily4) << c.language << ": " << dailyText;
    }
}
}  // namespace
