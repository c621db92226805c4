// Treasure keys: credited up to the maximum, spent one a chest, stored on every change.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "platform/core/Log.h"

namespace {

// The refused flag stands for the logged error and not for a shortened credit: 2 + 3 is cut to 3
// without an error, while adding to a full 3 logs one.
struct AddCase {
    int stored;
    int add;
    int expected;
    bool refused;
};

class KeyAdding : public EconomyWorld, public ::testing::WithParamInterface<AddCase> {};

TEST_P(KeyAdding, AddsUpToTheMaximumAndRefusesAtAFullRoad) {
    const AddCase c = GetParam();
    MakeKeys(c.stored);
    // Cleared after the setup, so only what AddKey writes can satisfy the log check.
    Log::ClearSink();
    keys->AddKey(c.add);
    EXPECT_EQ(keys->CurrentKeyNumber(), c.expected);
    EXPECT_EQ(Log::Contains(TR_KeyManager::kAddAtMaxError), c.refused);
    ReopenPrefs();
    // The fallback of -1 matches no expected count, so a key that was never written cannot pass as
    // a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt(TR_KeyManager::CURRENT_TREASURE_KEY_NUMBER_KEY, -1), c.expected)
        << "the count reaches storage at once";
}

INSTANTIATE_TEST_SUITE_P(Table, KeyAdding,
                         ::testing::Values(AddCase{2, 3, 3, false}, AddCase{3, 3, 3, true},
                                           AddCase{0, 1, 1, false}, AddCase{1, 1, 2, false}));

TEST_F(EconomyWorld, SpendingAtZeroIsRefusedAndShowsTheMoreKeysOffer) {
    MakeKeys(1);
    bool chestsClosed = true;
    keys->AnyChestClosed = [&] { return chestsClosed; };
    EXPECT_TRUE(keys->UseKey());
    EXPECT_TRUE(keys->MoreKeyRBParent->activeSelf()) << "no key left and a chest still closed";
    // Hidden by hand so that the refused UseKey below has to show the offer again by itself.
    keys->MoreKeyRBParent->SetActive(false);
    Log::ClearSink();
    EXPECT_FALSE(keys->UseKey());
    EXPECT_EQ(keys->CurrentKeyNumber(), 0);
    EXPECT_TRUE(Log::Contains(TR_KeyManager::kUseAtZeroError));
    EXPECT_TRUE(keys->MoreKeyRBParent->activeSelf());
    keys->AddKey(3);
    EXPECT_EQ(keys->CurrentKeyNumber(), 3);
    EXPECT_FALSE(keys->MoreKeyRBParent->activeSelf()) << "keys granted hide the offer";
}

// AnyChestClosed answers false here, so running out of keys alone is not enough to bring up the
// offer.
TEST_F(EconomyWorld, TheLastKeyWithEveryChestOpenShowsNoOffer) {
    MakeKeys(1);
    keys->AnyChestClosed = [] { return false; };
    EXPECT_TRUE(keys->UseKey());
    EXPECT_FALSE(keys->MoreKeyRBParent->activeSelf());
    EXPECT_FALSE(keys->HasKeyLeft());
}

// Goes through the static calls with no manager made: 1 key, then 5 more cut to the maximum of 3.
// A further key is refused with the error and the count stays.
TEST_F(EconomyWorld, KeysWonWhereNoKeyManagerLivesAreStoredUpToTheMaximum) {
    TR_KeyManager::AddStoredKeys(1);
    TR_KeyManager::AddStoredKeys(5);
    ReopenPrefs();
    EXPECT_EQ(TR_KeyManager::StoredKeys(), 3);
    Log::ClearSink();
    TR_KeyManager::AddStoredKeys(1);
    EXPECT_TRUE(Log::Contains(TR_KeyManager::kAddAtMaxError));
    EXPECT_EQ(TR_KeyManager::StoredKeys(), 3);
}

TEST_F(EconomyWorld, AFullRoadOpensTheTreasureRoomScene) {
    bool built = false;
    // The scene must be registered before OpenChestRoom asks for it by name; the callback shows
    // that it was really built.
    engine().RegisterScene("treasure", [&] { built = true; });
    MakeKeys(3);
    EXPECT_TRUE(keys->canOpenChestRoom());
    keys->OpenChestRoom();
    Step();
    EXPECT_TRUE(built);
    EXPECT_EQ(engine().activeScene(), "treasure");
    // Entering the room costs nothing. Keys are spent chest by chest.
    EXPECT_EQ(TR_KeyManager::StoredKeys(), 3);
}

}  // namespace
