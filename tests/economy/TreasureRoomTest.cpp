// The treasure room: one chest hides a skin the player lacks, the others diamonds; each opening spends
// one key and pays in the same write.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "economy/TR_Chest.h"
#include "economy/TR_ChestManager.h"
#include "platform/core/Random.h"

namespace {

class TreasureRoom : public EconomyWorld {
protected:
    // Sets up the keys first, then a room whose chests are all listed before the build ends, so
    // the contents are shared out over the full set. The last step lets that happen, and the chest
    // types can be read only after it.
    void MakeRoom(int chestCount, int storedKeys) {
        MakeKeys(storedKeys);
        engine().BeginBuild();
        room = NewGameObject("Chests")->AddComponent<TR_ChestManager>();
        room->_possibleMoneyAmoutInChests = {40, 70};
        for (int i = 0; i < chestCount; ++i) {
            GameObject* g = NewGameObject("Chest " + std::to_string(i));
            auto* chest = g->AddComponent<TR_Chest>();
            chest->_chestVisual = NewGameObject("Body", &g->transform);
            chest->_chestUpObject = NewGameObject("Lid", &g->transform);
            room->_allChests.emplace_back(chest);
            chests.push_back(chest);
        }
        engine().EndBuild();
        // The key manager does not know the room. It asks through this callback whether a
        // more-keys offer still makes sense.
        keys->AnyChestClosed = [this] { return !room->AllChestsAreUnlocked(); };
        Step();
    }
    // Action only starts the opening; the key is spent and the content paid during the half second
    // that follows.
    void Open(TR_Chest* chest) {
        chest->Action();
        RunFor(0.5f);
    }
    int SkinChests() const {
        int n = 0;
        for (const TR_Chest* c : chests) n += c->GetChestType() == ChestType::Skin ? 1 : 0;
        return n;
    }

    TR_ChestManager* room = nullptr;
    std::vector<TR_Chest*> chests;
};

TEST_F(TreasureRoom, ThreeKeysOpenThreeChestsEachPayingItsContent) {
    MakeShop({"A", "B", "C"});
    MakeRoom(3, 3);
    ASSERT_EQ(SkinChests(), 1);
    // Added up before any chest is opened, because the contents are random and the stored total
    // can only be compared with what these chests held.
    int diamonds = 0;
    for (TR_Chest* c : chests)
        if (c->GetChestType() == ChestType::Money) {
            EXPECT_TRUE(c->_moneyAmount == 40 || c->_moneyAmount == 70);
            diamonds += c->_moneyAmount;
        }
    for (int i = 0; i < 3; ++i) {
        Open(chests[static_cast<size_t>(i)]);
        EXPECT_EQ(keys->CurrentKeyNumber(), 2 - i);
        EXPECT_TRUE(chests[static_cast<size_t>(i)]->HasBeenRecolted());
    }
    EXPECT_TRUE(room->AllChestsAreUnlocked());
    EXPECT_FALSE(keys->MoreKeyRBParent->activeSelf()) << "every chest is open: no more-keys offer";
    ReopenPrefs();
    EXPECT_EQ(StoredDiamonds(), diamonds);
    EXPECT_EQ(TR_KeyManager::StoredKeys(), 0);
    // The shop starts with one skin counted as unlocked, so one chest brings the count to two.
    EXPECT_EQ(UnlockedCount(), 2) << "the skin chest unlocked one skin";
}

TEST_F(TreasureRoom, TheSkinChestNeverHoldsAnOwnedSkin) {
    engine().RegisterScene("empty", [] {});
    for (int round = 0; round < 20; ++round) {
        // Twenty seeds vary the draw. B and D are stored as owned and A counts as owned from the
        // start, so C is the only skin that may appear.
        Random::InitState(static_cast<uint32_t>(round));
        MakeShop({"A", "B", "C", "D"});
        PlayerPrefs::SetInt("FT_B", 1);
        PlayerPrefs::SetInt("FT_D", 1);
        MakeRoom(3, 3);
        for (const TR_Chest* c : chests)
            if (c->GetChestType() == ChestType::Skin) {
                ASSERT_NE(c->_skinToUnlock.get(), nullptr);
                EXPECT_EQ(c->_skinToUnlock->name(), "C") << "round " << round;
            }
        EXPECT_EQ(SkinChests(), 1);
        PlayerPrefs::DeleteAll();
        engine().LoadSceneNow("empty");
        // These lists point into the scene that was just replaced, and MakeShop and MakeRoom would
        // add the next round's objects behind the dead ones.
        items.clear();
        chests.clear();
    }
}

TEST_F(TreasureRoom, WithEverySkinOwnedEveryChestHoldsDiamonds) {
    MakeShop({"A", "B"});
    // Only B needs storing, since the first skin counts as owned already. With nothing left to
    // win, no skin chest is made.
    PlayerPrefs::SetInt("FT_B", 1);
    MakeRoom(3, 3);
    EXPECT_EQ(SkinChests(), 0);
    EXPECT_FALSE(static_cast<bool>(room->bestRewardGO)) << "no best reward is shown";
}

TEST_F(TreasureRoom, AnOpenedChestSpendsNoSecondKeyAndNoKeyOpensNothing) {
    MakeRoom(4, 3);
    Open(chests[0]);
    // The second opening of the same chest must leave the count at 2, so the next two chests take
    // the last keys and the fourth finds none.
    Open(chests[0]);
    EXPECT_EQ(keys->CurrentKeyNumber(), 2);
    Open(chests[1]);
    Open(chests[2]);
    EXPECT_EQ(keys->CurrentKeyNumber(), 0);
    EXPECT_TRUE(keys->MoreKeyRBParent->activeSelf()) << "a chest is still closed";
    // A snapshot, since the amounts are random; the refused chest must not change it.
    const int diamonds = StoredDiamonds();
    Open(chests[3]);
    EXPECT_FALSE(chests[3]->HasBeenRecolted());
    EXPECT_EQ(StoredDiamonds(), diamonds);
    keys->AddKey(3);  // the rewarded more-keys offer
    EXPECT_EQ(keys->CurrentKeyNumber(), 3);
    Open(chests[3]);
    EXPECT_TRUE(chests[3]->HasBeenRecolted());
    EXPECT_EQ(keys->CurrentKeyNumber(), 2);
}

TEST_F(TreasureRoom, LeavingDuringTheSpinKeepsTheKeyAndPaysNothing) {
    MakeRoom(3, 3);
    chests[0]->Action();
    // One step is far less than the opening takes. Storage must still hold 3 keys and no diamonds,
    // so a player who leaves now loses nothing.
    Step();
    ReopenPrefs();
    EXPECT_EQ(TR_KeyManager::StoredKeys(), 3);
    EXPECT_EQ(StoredDiamonds(), 0);
}

}  // namespace
