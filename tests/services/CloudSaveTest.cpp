/*
 * Follows the diamonds balance and the unlocked shop items into a cloud payload and back out
 * again. The fixture swaps the shop for a fixed list of five names and records what gets unlocked,
 * so positions in a payload can be checked by name. A typical test stores a balance, launches the
 * save component, lets the delayed fetch answer, then compares bytes, balance or log lines. Both
 * hooks are static, so they are shared by the whole program and are cleared when the fixture goes.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "economy/CurrencyManager.h"
#include "platform/core/PlayerPrefs.h"
#include "services/Btn_CloudSave.h"
#include "services/GameCenterRemoteSave.h"

namespace {

class CloudSaveTest : public TestWorld {
protected:
    CloudSaveTest() {
        // The order of this list matters: a payload refers to an item by its index, so Cap is 0,
        // Crown 1, Horns 2, Halo 3 and Bag 4.
        GameCenterRemoteSave::ShopItems = [] {
            return std::vector<std::string>{"Cap", "Crown", "Horns", "Halo", "Bag"};
        };
        // Stands in for the shop by setting the item's FT_ flag, and also notes the name so that a
        // test can tell a new unlock from an item that was already owned.
        GameCenterRemoteSave::UnlockShopItem = [this](const std::string& name) {
            unlocked.push_back(name);
            PlayerPrefs::SetInt("FT_" + name, 1);
        };
    }
    // The hooks outlive the fixture and one of them captures its address, so they have to be
    // cleared before that address becomes invalid.
    ~CloudSaveTest() override {
        GameCenterRemoteSave::ShopItems = nullptr;
        GameCenterRemoteSave::UnlockShopItem = nullptr;
    }
    // The balance is stored before the component is created, so the manager starts from it. Each
    // call adds another manager object.
    CurrencyManager* Diamonds(int balance) {
        PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, balance);
        return engine().CreateGameObject("Diamonds")->AddComponent<CurrencyManager>();
    }
    // A launch with cloud saving switched on: logged in, and the fetch 2 s later has answered.
    GameCenterRemoteSave* Launch(bool switchedOn = true) {
        PlayerPrefs::SetInt(GameCenterRemoteSave::kActivatedKey, switchedOn ? 1 : 0);
        auto* save = engine().CreateGameObject("Cloud Save")->AddComponent<GameCenterRemoteSave>();
        RunFor(2.2f);
        return save;
    }
    std::vector<std::string> unlocked;
};

TEST_F(CloudSaveTest, PayloadIsTheBalanceLittleEndianThenTheUnlockedPositions) {
    Diamonds(1000);
    PlayerPrefs::SetInt("FT_Cap", 1);
    PlayerPrefs::SetInt("FT_Halo", 1);
    PlayerPrefs::SetInt("FT_Crown", 0);
    auto* save = engine().CreateGameObject("Cloud Save")->AddComponent<GameCenterRemoteSave>();
    // 1000 is 0x03E8, so the low byte E8 comes first, then 03 and two zero bytes. Cap and Halo
    // follow as positions 0 and 3. Crown has a stored flag of 0 and therefore counts as locked.
    EXPECT_EQ(save->FetchToSaveData(), (SaveBytes{0xE8, 0x03, 0x00, 0x00, 0x00, 0x03}));
}

TEST_F(CloudSaveTest, LoadingAPayloadSetsTheBalanceAndOnlyEverUnlocks) {
    struct Case {
        const char* name;
        int local;
        SaveBytes payload;
        int balance;
        std::vector<std::string> unlocked;
    };
    // 2C 01 00 00 reads as 0x012C, which is 300. In the third case position 0 is Cap, already
    // unlocked, so only 1 (Crown) and 4 (Bag) are reported. In the fourth, 9 lies beyond the five
    // names and is skipped, yet the 2 after it still unlocks Horns.
    const std::vector<Case> cases = {
        {"four bytes: currency only", 10, {0x2C, 0x01, 0x00, 0x00}, 300, {}},
        {"a lower cloud balance removes diamonds", 500, {0x64, 0x00, 0x00, 0x00}, 100, {}},
        {"items by position, already unlocked ones kept",
         0,
         {0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04},
         5,
         {"Crown", "Bag"}},
        {"a position past the shop's list is skipped", 0, {0x00, 0x00, 0x00, 0x00, 0x09, 0x02}, 0, {"Horns"}},
        {"a payload too short changes nothing", 42, {0x01, 0x02}, 42, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record and the stored flags carry over between cases, so both are reset here and
        // only Cap is unlocked again.
        unlocked.clear();
        for (const char* item : {"Cap", "Crown", "Horns", "Halo", "Bag"})
            PlayerPrefs::DeleteKey(std::string("FT_") + item);
        PlayerPrefs::SetInt("FT_Cap", 1);
        CurrencyManager* diamonds = Diamonds(c.local);
        auto* save = engine().CreateGameObject("Cloud Save")->AddComponent<GameCenterRemoteSave>();
        save->LoadSave(c.payload);
        EXPECT_EQ(diamonds->totalCurrency, c.balance);
        EXPECT_EQ(unlocked, c.unlocked);
        // Cap must stay unlocked even in the cases whose payload does not list it, since loading
        // adds items and takes none away.
        EXPECT_EQ(PlayerPrefs::GetInt("FT_Cap", 0), 1);
        Destroy(save->gameObject());
        Destroy(diamonds->gameObject());
        // A frame passes after the two Destroy calls, so the next case does not meet the old save
        // object or the old balance.
        Step();
    }
}

TEST_F(CloudSaveTest, TheFetchAppliesTheGamesSaveAndDeletesEveryOther) {
    CurrencyManager* diamonds = Diamonds(7);
    // The payload holds 1000 diamonds and position 2, Horns. The other save holds a balance of 1,
    // which must not reach the diamonds.
    cloudSave().Put("Quizzaro_TestSave", {0xE8, 0x03, 0x00, 0x00, 0x02});
    cloudSave().Put("Old_Save", {0x01, 0x00, 0x00, 0x00});
    GameCenterRemoteSave* save = Launch();
    Step(3);
    EXPECT_TRUE(save->loginSuccessful);
    EXPECT_TRUE(save->saveFetchSucceed);
    EXPECT_FALSE(save->loadingInProgress);
    EXPECT_EQ(diamonds->totalCurrency, 1000);
    EXPECT_EQ(unlocked, std::vector<std::string>{"Horns"});
    EXPECT_EQ(cloudSave().saves.count("Old_Save"), 0u);
    EXPECT_EQ(cloudSave().saves.count("Quizzaro_TestSave"), 1u);
    EXPECT_TRUE(Log::Contains("Game Center Remote Save : 2 Saves found"));
}

TEST_F(CloudSaveTest, SavingWritesThePayloadOnlyWhenSwitchedOnLoggedInAndFetched) {
    Diamonds(1000);
    PlayerPrefs::SetInt("FT_Halo", 1);
    // The first launch covers two of the refusals: the switch being off, then the switch being on
    // without a completed fetch.
    GameCenterRemoteSave* off = Launch(false);
    off->Save();
    Step(3);
    EXPECT_EQ(cloudSave().saves.count("Quizzaro_TestSave"), 0u) << "switched off";
    off->SwitchRemoteSave();  // on after the fetch window: nothing fetched, so nothing saved this launch
    EXPECT_EQ(PlayerPrefs::GetInt(GameCenterRemoteSave::kActivatedKey, 0), 1);
    off->Save();
    Step(3);
    EXPECT_EQ(cloudSave().saves.count("Quizzaro_TestSave"), 0u);
    // The first save component is removed before the second launch, so only one is alive when
    // saving is tried with all conditions met.
    Destroy(off->gameObject());
    Step();

    GameCenterRemoteSave* on = Launch(true);
    on->Save();
    Step(3);
    ASSERT_EQ(cloudSave().saves.count("Quizzaro_TestSave"), 1u);
    // The same 1000 as little-endian bytes, followed by position 3 for Halo.
    EXPECT_EQ(cloudSave().saves["Quizzaro_TestSave"], (SaveBytes{0xE8, 0x03, 0x00, 0x00, 0x03}));
    EXPECT_TRUE(Log::Contains("Game Center Remote Save : Save succeed"));
}

TEST_F(CloudSaveTest, AFailedDeleteCancelsTheSave) {
    Diamonds(5);
    cloudSave().Put("Quizzaro_TestSave", {0x05, 0x00, 0x00, 0x00});
    GameCenterRemoteSave* save = Launch();
    Step(3);
    // The failure is armed only after the launch fetch has finished, so it hits the delete that
    // Save makes before writing.
    cloudSave().failNextDelete = true;
    Diamonds(99);
    save->Save();
    Step(3);
    EXPECT_TRUE(Log::Contains("Game Center Remote Save : Error while deleting save game : False"));
    // The old payload with 5 diamonds survives, because the new balance of 99 is not written once
    // the delete has failed.
    EXPECT_EQ(cloudSave().saves["Quizzaro_TestSave"], (SaveBytes{0x05, 0x00, 0x00, 0x00}));
}

TEST_F(CloudSaveTest, TheDesktopCloudSaveKeepsTheDiamondsFromOneLaunchToTheNext) {
    // The store is a local object passed by address, so it has to stay alive for as long as the
    // services use it.
    LocalCloudSave local(dataDir() / LocalCloudSave::kFolderName);
    Services::SetCloudSave(&local);
    CurrencyManager* diamonds = Diamonds(250);
    GameCenterRemoteSave* first = Launch();
    Step(3);
    ASSERT_TRUE(first->loginSuccessful);
    first->Save();
    Step(4);
    EXPECT_TRUE(std::filesystem::exists(local.folder() / "Quizzaro_TestSave.sav"));
    Destroy(first->gameObject());
    Destroy(diamonds->gameObject());
    Step();

    // Another device's balance of 0 locally: the cloud's 250 comes back.
    LocalCloudSave nextLaunch(dataDir() / LocalCloudSave::kFolderName);
    // A second store object on the same folder shares no memory with the first, so the 250 can
    // only come back through the saved file.
    Services::SetCloudSave(&nextLaunch);
    CurrencyManager* fresh = Diamonds(0);
    Launch();
    Step(4);
    EXPECT_EQ(fresh->totalCurrency, 250);
}

TEST_F(CloudSaveTest, TheSettingsSwitchShowsAndFlipsTheState) {
    GameCenterRemoteSave* save = Launch(false);
    GameObject* on = engine().CreateGameObject("On");
    GameObject* off = engine().CreateGameObject("Off");
    auto* button = engine().CreateGameObject("Cloud Button")->AddComponent<Btn_CloudSave>();
    button->hasRemoteSave = on;
    button->hasNotRemoteSave = off;
    Step();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    // No frame passes between this call and the checks below, so the button has to update its own
    // pictures at once.
    button->SwitchCloudSaveState();
    EXPECT_TRUE(save->hasRemoteSaveActivated);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    save->SwitchRemoteSave();  // switched elsewhere: the picture follows at the next frame
    Step();
    EXPECT_FALSE(on->activeSelf());
}

}  // namespace
