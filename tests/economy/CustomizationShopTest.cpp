/*
 * Exercises the customization shop through its items: a query or a tap on an item decides
 * ownership, stores it, switches the equipped look and refreshes the shop's counter or
 * description. The fixture builds two groups of three items, which depend on UpgradeManager for
 * stars and on LevelManager for the level, so Build creates those two first. Stars work as a
 * threshold to reach, not as a price that is paid.
 */
#include "EconomyTestSupport.h"
#include "economy/CustomizationManager.h"
#include "economy/UpgradeManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "run/LevelManager.h"

namespace {

class ShopWorld : public TestWorld {
public:
    // The event is static and outlives the fixture, so its subscribers are dropped here; otherwise
    // the next test's cash updates would still call into this test's shop.
    ~ShopWorld() override { UpgradeManager::OnCashUpdate.Clear(); }

    CustomizationManager* shop = nullptr;
    CustomizationGroup* balls = nullptr;
    CustomizationGroup* trails = nullptr;
    Text* counter = nullptr;
    Text* desc = nullptr;

    // The order of calls fixes the item's index, which ItemOf uses and which the group stores as
    // its choice. The name matters too: ownership is saved under the group id and item name, as in
    // "Balls_Plain".
    CI_SwitchObject* Item(CustomizationGroup* g, const std::string& name, UnlockType type, int price) {
        GameObject* go = NewGameObject(name, &g->transform());
        auto* item = go->AddComponent<CI_SwitchObject>();
        item->UnlockCondition = type;
        item->PriceOrLevel = price;
        item->TargetObject = NewGameObject(name + " Look", &go->transform);
        g->AvailableItems.emplace_back(item);
        return item;
    }

    // Balls: free, 100 stars, level 5; trails: free, 50 stars, an ad.
    void Build(int stars = 0, int level = 1) {
        PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 0);
        NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
        NewGameObject("LevelManager")->AddComponent<LevelManager>();
        LevelManager::Instance->CurrentLevelIndex = level;
        GameObject* root = NewGameObject("Shop");
        // The root stays inactive until groups, items, counter and description are all linked, so
        // that nothing below it wakes half configured.
        root->SetActive(false);
        balls = NewGameObject("Balls", &root->transform)->AddComponent<CustomizationGroup>();
        balls->UniqueGroupID = "Balls";
        Item(balls, "Plain", UnlockType::UNLOCK_STARS, 0);
        Item(balls, "Gold", UnlockType::UNLOCK_STARS, 100);
        Item(balls, "Star", UnlockType::REACH_LEVEL, 5);
        trails = NewGameObject("Trails", &root->transform)->AddComponent<CustomizationGroup>();
        trails->UniqueGroupID = "Trails";
        Item(trails, "None", UnlockType::UNLOCK_STARS, 0);
        Item(trails, "Fire", UnlockType::UNLOCK_STARS, 50);
        Item(trails, "Rainbow", UnlockType::WATCH_REWARDED, 0);
        counter = NewGameObject("Counter", &root->transform)->AddComponent<Text>();
        desc = NewGameObject("Desc", &root->transform)->AddComponent<Text>();
        shop = root->AddComponent<CustomizationManager>();
        shop->AvailableGroups = {Group{"BALLS", nullptr, {balls}, "Pick a ball"},
                                 Group{"TRAILS", nullptr, {trails}, "Pick a trail"}};
        shop->counterSkin = {counter};
        shop->description = desc;
        root->SetActive(true);
        Step();
        // The stars arrive after the cash store's start-up check (which unlocks what they reach), so
        // each test's own taps and queries decide what unlocks.
        PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, stars);
    }
    CustomItem* ItemOf(CustomizationGroup* g, size_t i) { return g->AvailableItems[i].get(); }
};

// No test step touches an item before these checks: starting the shop is enough to store the free
// ones. Two of the six items are free, hence "2/6".
TEST_F(ShopWorld, FreeItemsAreOwnedAndStoredOnFirstQueryAndTheFirstIsEquipped) {
    Build();
    EXPECT_EQ(PlayerPrefs::GetInt("Balls_Plain"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Trails_None"), 1);
    EXPECT_FALSE(ItemOf(balls, 1)->Owned());
    EXPECT_FALSE(ItemOf(trails, 2)->Owned());  // a free rewarded item still needs its ad
    EXPECT_TRUE(ItemOf(balls, 0)->Equipped());
    EXPECT_EQ(counter->text, "2/6");
}

TEST_F(ShopWorld, StarItemsUnlockAndEquipWithoutSpendingStars) {
    Build(120);
    ItemOf(balls, 1)->Action();
    EXPECT_TRUE(ItemOf(balls, 1)->Owned());
    EXPECT_TRUE(ItemOf(balls, 1)->Equipped());
    // 120 stars meet the 100 needed, and the balance is still 120 afterwards.
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 120);
    // Equipping is exclusive within the group: the new look goes on and the previous one goes off.
    EXPECT_TRUE(static_cast<CI_SwitchObject*>(ItemOf(balls, 1))->TargetObject->activeSelf());
    EXPECT_FALSE(static_cast<CI_SwitchObject*>(ItemOf(balls, 0))->TargetObject->activeSelf());
    EXPECT_EQ(counter->text, "3/6");
}

TEST_F(ShopWorld, TooFewStarsOrTooLowALevelOnlyTellsWhatIsNeeded) {
    Build(20, 3);
    // A tap on a locked item whose condition is not met (20 of 100 stars, level 3 of 5) leads to
    // no change beyond the description text.
    ItemOf(balls, 1)->Action();
    EXPECT_EQ(desc->text, "Get 100 stars");
    ItemOf(balls, 2)->Action();
    EXPECT_EQ(desc->text, "Reach Level 5");
    EXPECT_FALSE(ItemOf(balls, 1)->Owned());
    EXPECT_FALSE(ItemOf(balls, 2)->Owned());
}

TEST_F(ShopWorld, ALevelItemUnlocksOnDisplayOnceItsLevelIsPassed) {
    // Level 6 is past the required 5, and the item is owned without a tap.
    Build(0, 6);
    EXPECT_TRUE(ItemOf(balls, 2)->Owned());
    EXPECT_EQ(PlayerPrefs::GetInt("Balls_Star"), 1);
}

TEST_F(ShopWorld, EquippingInAnotherGroupClearsThePreviousGroupsChoice) {
    Build(200);
    ItemOf(balls, 1)->Action();
    // The group id itself is the key for the index of the equipped item, and -1 means none. The
    // default of -9 keeps a missing key from being taken for either.
    EXPECT_EQ(PlayerPrefs::GetInt("Balls", -9), 1);
    ItemOf(trails, 1)->Action();
    EXPECT_EQ(PlayerPrefs::GetInt("Balls", -9), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Trails", -9), 1);
    // Despite its name, this field holds the id of whichever group was equipped last.
    EXPECT_EQ(shop->currentIDBall, "Trails");
}

TEST_F(ShopWorld, TheNewBadgeFlagsAnAffordableStarItem) {
    Build(60);
    GameObject* badge = NewGameObject("New");
    // The badge is linked after the shop has started, so it needs an explicit update to take its
    // state.
    shop->NEW_NotificationGO = badge;
    shop->updateShopItems();
    EXPECT_TRUE(badge->activeSelf());  // Fire costs 50
    // Once Fire is owned, the only star item left is Gold, and 60 stars do not reach 100.
    ItemOf(trails, 1)->Action();
    shop->updateShopItems();
    EXPECT_FALSE(badge->activeSelf());  // Gold costs 100
}

TEST_F(ShopWorld, QueriesFindLevelAndRewardItems) {
    Build(500);
    // The lookup wants the exact level: 5 finds the item, while 4 finds nothing rather than the
    // next one up.
    EXPECT_EQ(shop->NewSkinWithLevel(5), ItemOf(balls, 2));
    EXPECT_EQ(shop->NewSkinWithLevel(4), nullptr);
    // Unlocks every star item within reach in one pass, without a tap; 500 stars cover both 50 and
    // 100.
    shop->CheckStarSkins();
    EXPECT_TRUE(ItemOf(balls, 1)->Owned());
    EXPECT_TRUE(ItemOf(trails, 1)->Owned());
    // "Balls" is already the id of a group, so the check refuses it and logs the clash.
    EXPECT_FALSE(shop->CheckIdValid("Balls"));
    EXPECT_TRUE(Log::Contains(CustomizationManager::kIdInUse));
}

TEST_F(ShopWorld, TabsWrapAroundBothWays) {
    Build();
    std::vector<int> shown;
    shop->onTabShown = [&](int i) { shown.push_back(i); };
    // With two tabs and the first one shown at the start, going right gives 1, then wraps to 0,
    // and going left from 0 wraps to 1.
    shop->GoRightShop();
    shop->GoRightShop();
    shop->GoLeftShop();
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1}));
}

}  // namespace
