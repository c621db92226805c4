/*
 * Takes an upgrade from price lookup to purchase: the level picks the price, the price comes out
 * of the cash in UpgradeManager, and the new level is stored under "Key_" plus the upgrade's name.
 * Tests that buy never link the two by hand; the manager is found through its shared Instance.
 * Stored cash and levels are set before the objects that load them exist, and a Step lets those
 * objects start before the first purchase. The failure paths cover short cash, the offer of a cash
 * ad and two upgrades sharing one name.
 */
#include "EconomyTestSupport.h"
#include "economy/Upgrade.h"
#include "economy/UpgradeManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace {

class UpgradeWorld : public TestWorld {
public:
    ~UpgradeWorld() override {
        UpgradeManager::OnCashUpdate.Clear();
        // onOfferCash is static and may hold a lambda that refers to a local counter of the
        // finished test, so leaving it set would let a later test call into a dead variable.
        Upgrade::onOfferCash = nullptr;
    }
    // Builds an upgrade with its own cost, level and name texts as children. By default the prices
    // are 10, 20 and 40, then 25 more per level, with 5 percent per level. Names are not checked
    // here, so the duplicate test can repeat one.
    Upgrade* Make(const std::string& name, std::vector<int> prices = {10, 20, 40}, int bump = 25, float percent = 5) {
        GameObject* g = NewGameObject(name);
        auto* cost = NewGameObject("Cost", &g->transform)->AddComponent<Text>();
        auto* level = NewGameObject("Level", &g->transform)->AddComponent<Text>();
        auto* label = NewGameObject("Name", &g->transform)->AddComponent<Text>();
        return AddConfigured<Upgrade>(g, [&](Upgrade& u) {
            u.UpgradeName = name;
            u.PriceMap = prices;
            u.MaxPriceBumpPerLevel = bump;
            u.PercentageIncreasePerLevel = percent;
            u.ButtonGO = g;
            u.UpradeCostDisplayer = cost;
            u.CurrentLevelDisplayer = level;
            u.UpgradeNameDisplayer = label;
        });
    }
};

TEST_F(UpgradeWorld, PricesFollowTheListThenGrowByTheBump) {
    Upgrade* u = Make("Speed");
    // Level 2 is the last one in the list. After it each level adds 25, so level 3 costs 40 + 25 =
    // 65 and level 10 costs 40 + 8 * 25 = 240.
    const std::pair<int, int> cases[] = {{0, 10}, {1, 20}, {2, 40}, {3, 65}, {4, 90}, {10, 240}};
    for (const auto& [level, price] : cases) EXPECT_EQ(u->PriceAt(level), price) << level;
}

TEST_F(UpgradeWorld, ButtonShowsNameCostAndPercentage) {
    // At level 4 the cost is 40 + 2 * 25 = 90 and the percentage is 100 + 4 * 5 = 120.
    PlayerPrefs::SetInt("Key_Speed", 4);
    Upgrade* u = Make("Speed");
    Step();
    EXPECT_EQ(u->UpgradeNameDisplayer->text, "Speed");
    EXPECT_EQ(u->UpradeCostDisplayer->text, "90 $");
    EXPECT_EQ(u->CurrentLevelDisplayer->text, "120<size=50>%</size>");
}

TEST_F(UpgradeWorld, BuyingSpendsTheCostRaisesAndStoresTheLevel) {
    // 35 pays for exactly two levels: 35 - 10 - 20 leaves 5, which is short of the next price of
    // 40.
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 35);
    NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    Upgrade* u = Make("Speed");
    int calls = 0;
    u->CallOnUpgrade = [&] { ++calls; };
    Step();
    u->TryUpgrade();
    u->TryUpgrade();
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 5);
    EXPECT_EQ(u->CurrentLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("Key_Speed"), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(u->UpradeCostDisplayer->text, "40 $");
    // Too little cash: nothing is spent, the cost flashes red, and comes back after the shake.
    u->TryUpgrade();
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 5);
    EXPECT_EQ(u->CurrentLevel(), 2);
    EXPECT_EQ(u->UpradeCostDisplayer->color.r, 1.0f);
    EXPECT_EQ(u->UpradeCostDisplayer->color.g, 0.0f);
    RunFor(0.5f);
    // Green is the channel to watch, since red is 1 in both the flash and the normal colour.
    EXPECT_EQ(u->UpradeCostDisplayer->color.g, 1.0f);
}

// The store is empty, so even the first price of 10 is out of reach. The first try has no
// advertising manager and must offer nothing; the second comes after an ad is ready.
TEST_F(UpgradeWorld, ShortCashOffersTheCashPanelOnlyWhenAnAdIsReady) {
    NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    Upgrade* u = Make("Speed");
    int offers = 0;
    Upgrade::onOfferCash = [&] { ++offers; };
    Step();
    u->TryUpgrade();
    EXPECT_EQ(offers, 0);
    MakeRewardedAdsReady();
    CreateMonetizationManager();
    RunFor(0.2f);
    u->TryUpgrade();
    EXPECT_EQ(offers, 1);
}

TEST_F(UpgradeWorld, TwoUpgradesWithOneNameAreReported) {
    Make("Speed");
    Make("Speed");
    Make("Power");
    Step();
    EXPECT_EQ(CountErrorsStartingWith(Upgrade::kDuplicateName + "Speed"), 1);
    // Counting by the bare prefix as well proves that the pair gives one report in total and that
    // Power gives none.
    EXPECT_EQ(CountErrorsStartingWith(Upgrade::kDuplicateName), 1);
}

TEST_F(UpgradeWorld, ALevelUpSendsTheExperienceLevelProgressionEvent) {
    // The event must name level 7, the one stored before the purchase, padded to two digits.
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentXPLevel, 7);
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 100);
    NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    Upgrade* u = Make("Speed");
    Step();
    u->TryUpgrade();
    bool found = false;
    // Other events may be recorded as well, so the list is searched for the match and not read at
    // a fixed place.
    for (const AnalyticsEvent& e : analytics().events)
        if (e.kind == AnalyticsEventKind::Progression && e.progression01 == "XP_Level_07" &&
            e.status == ProgressionStatus::Complete)
            found = true;
    EXPECT_TRUE(found);
}

}  // namespace
