// The skin shop: the price ladder, the random unlock paid in diamonds, equipping and the badge.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "services/GameCenterRemoteSave.h"

namespace {

// Gives each test a shop of four items in which A is the free one, leaving B, C and D to be won.
// Diamonds and unlock flags sit in PlayerPrefs, so tests set up a situation by writing keys and
// check it by reading them back.
class Shop : public EconomyWorld {
protected:
    void SetUp() override { MakeShop({"A", "B", "C", "D"}); }
    // Pays for one random unlock and waits for its hops to end.
    void UnlockOne() {
        shop->TryUnlockRandom();
        // The extra 0.1 s carries the run past the last hop; until then CanInteract is false.
        RunFor(shop->RandomAnimationDuration + 0.1f);
    }
};

TEST_F(Shop, ThePriceLadderClimbsAndRepeatsItsLastPrice) {
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 1000);
    EXPECT_EQ(shop->UnlockedItems(), 1) << "the free item is unlocked from the start";
    // Three locked items meet a ladder of two prices, so the last one is charged twice: 1000 - 100
    // - 250 - 250 leaves 400.
    const int expected[] = {100, 250, 250};
    int balance = 1000;
    for (int price : expected) {
        EXPECT_EQ(shop->CurrentUnlockPrice(), price);
        UnlockOne();
        balance -= price;
        EXPECT_EQ(StoredDiamonds(), balance);
    }
    EXPECT_EQ(UnlockedCount(), 4);
    EXPECT_TRUE(shop->CanInteract);
}

TEST_F(Shop, TheUnlockedItemIsWornAndItsIdStored) {
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 100);
    UnlockOne();
    ASSERT_EQ(UnlockedCount(), 2);
    // The draw is random, so the winner is found by looking for the one unlocked item besides the
    // free A.
    const EquipableItem* won = nullptr;
    for (const EquipableItem* i : items)
        if (i->name() != "A" && i->IsUnlocked()) won = i;
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(shop->CurrentEquippedId(), won->name());
    EXPECT_EQ(shop->CurrentlyEquipped(), won);
}

TEST_F(Shop, TheDrawnItemIsStoredWithItsPriceBeforeTheHopsEnd) {
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 100);
    shop->TryUnlockRandom();
    EXPECT_FALSE(shop->CanInteract) << "the hops are running";
    // The next launch reads what a crash during the hops would leave.
    ReopenPrefs();
    int unlocked = 0;
    // Each flag reads 0 or 1, so the sum is the number of items won; A is left out because it was
    // never drawn.
    for (const char* name : {"B", "C", "D"}) unlocked += PlayerPrefs::GetInt(std::string("FT_") + name, 0);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(StoredDiamonds(), 0);
}

TEST_F(Shop, NotEnoughDiamondsOrNothingLeftChangesNothing) {
    // One diamond short of the first price of 100.
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 99);
    shop->TryUnlockRandom();
    EXPECT_EQ(UnlockedCount(), 1);
    EXPECT_EQ(StoredDiamonds(), 99);

    // Writing the flags is enough to own the items, which sets up a full collection without paying
    // for it.
    for (const char* name : {"B", "C", "D"}) PlayerPrefs::SetInt(std::string("FT_") + name, 1);
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 5000);
    shop->TryUnlockRandom();
    EXPECT_EQ(StoredDiamonds(), 5000) << "nothing is paid when every item is owned";
    Log::ClearSink();
    // Called directly, without the payment step of TryUnlockRandom(), to reach the message for an
    // empty draw.
    shop->UnlockRandomItem();
    EXPECT_TRUE(Log::Contains(ShopManager::kNoMoreItems));
    EXPECT_EQ(shop->GetRandomNotUnlockedItem(), nullptr);
    EXPECT_TRUE(Log::Contains(ShopManager::kNoMoreSkins));
}

TEST_F(Shop, TheHopCountdownStartsAtTwiceTheLockedItemsUpToTen) {
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 100000);
    shop->TryUnlockRandom();
    // Twice the locked items: 2 * 3 = 6 here and 2 * 2 = 4 on the next unlock. The count is read
    // before any time runs, because it goes down with the hops.
    EXPECT_EQ(shop->randomMoves, 6) << "three locked items";
    // Lets the hops finish; the shop takes no new unlock while they run.
    RunFor(2);
    shop->TryUnlockRandom();
    EXPECT_EQ(shop->randomMoves, 4) << "two locked items";
    RunFor(2);
    shop->RandomMovesBeforeUnlocking = 3;
    // The last locked item is unlocked at once, with no hops.
    shop->TryUnlockRandom();
    // Checked without running any time, which shows that the last unlock did not start the hops.
    EXPECT_TRUE(shop->CanInteract);
    EXPECT_EQ(UnlockedCount(), 4);
}

TEST_F(Shop, TheBadgeCountsTheUnlocksTheDiamondsPayFor) {
    GameObject* dot = NewGameObject("Dot");
    auto* text = NewGameObject("Dot Text")->AddComponent<Text>();
    shop->NotificationDotGO = dot;
    shop->NotificationDotText = text;
    // At the current price of 100, 450 diamonds give 4.
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 450);
    shop->UpdateNotificationDot();
    EXPECT_TRUE(dot->activeSelf());
    EXPECT_EQ(text->text, "4");
    // One below the price, so the count is 0: the dot is hidden and its text emptied, leaving no
    // old number behind.
    PlayerPrefs::SetInt(DiamondPurse::CurrencyAmountKey, 99);
    shop->UpdateNotificationDot();
    EXPECT_FALSE(dot->activeSelf());
    EXPECT_EQ(text->text, "");
}

TEST_F(Shop, TheExclusiveSkinIsWornAsNoShopItemAndAnUnknownIdFallsBackToTheFirst) {
    shop->SetExclusItem();
    // This id is a case of its own: it matches no item and yields null, whereas another unmatched
    // id, such as the one stored below, yields the first item.
    EXPECT_EQ(PlayerPrefs::GetString(ShopManager::Key_CustomCarID), "Exclus");
    EXPECT_EQ(shop->CurrentlyEquipped(), nullptr);
    PlayerPrefs::SetString(ShopManager::Key_CustomCarID, "Gone");
    EXPECT_EQ(shop->CurrentlyEquipped(), items.front());
}

TEST_F(Shop, ALockedItemCannotBeWorn) {
    items[2]->Action();
    EXPECT_EQ(shop->CurrentEquippedId(), "A");
    // The item reads its flag when used, so the same object can be worn as soon as the key is
    // written.
    PlayerPrefs::SetInt("FT_C", 1);
    items[2]->Action();
    EXPECT_EQ(shop->CurrentEquippedId(), "C");
}

TEST_F(EconomyWorld, TwoItemsWithOneNameLogTheDuplicateOnce) {
    // Cleared before the shop is built, because the check for equal names reports during that
    // set-up.
    Log::ClearSink();
    MakeShop({"A", "B", "A"});
    int duplicates = 0;
    // Compares the whole line, so the separate message naming the id is not counted as a second
    // report.
    for (const LogLine& l : Log::Lines()) duplicates += l.text == ShopManager::kDuplicateIds ? 1 : 0;
    EXPECT_EQ(duplicates, 1);
    EXPECT_TRUE(Log::Contains(ShopManager::kCheckThisId + "A"));
}

}  // namespace

namespace {
TEST_F(EconomyWorld, TheCloudSaveReadsTheItemsInListOrderAndUnlocksByName) {
    MakeShop({"A", "B", "C"});
    // The hook is set while the shop is built; an unset one must stop the test before it is
    // called.
    ASSERT_TRUE(GameCenterRemoteSave::ShopItems);
    EXPECT_EQ(GameCenterRemoteSave::ShopItems(), (std::vector<std::string>{"A", "B", "C"}));
    GameCenterRemoteSave::UnlockShopItem("C");
    GameCenterRemoteSave::UnlockShopItem("Nobody");
    EXPECT_TRUE(items[2]->IsUnlocked());
    EXPECT_FALSE(items[1]->IsUnlocked());
    EXPECT_FALSE(PlayerPrefs::HasKey("FT_Nobody")) << "a name the shop does not sell unlocks nothing";
    // Reloads the preferences from storage, so the flag read next must have been saved by
    // UnlockShopItem() itself.
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("FT_C", 0), 1) << "kept at once";
}
}  // namespace
