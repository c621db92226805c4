/*
 * Checks the idle-game components through the values they keep in PlayerPrefs and the objects they
 * switch on or off. Cash lives there as decimal text, and each upgradable keeps its level under a
 * key built from its object's name. Scene objects are made first, and Step() then runs their
 * start-up before the tests look at the result.
 */
#include "EconomyTestSupport.h"
#include "economy/IdleManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace {

class IdleWorld : public TestWorld {
public:
    // The event is static and outlives the test's objects, so handlers left on it would reach into
    // the next test.
    ~IdleWorld() override { IdleManager::OnCashUpdate.Clear(); }
};

TEST_F(IdleWorld, CashIsA64BitDecimalTextAndBadTextReadsZero) {
    auto* m = NewGameObject("Idle")->AddComponent<IdleManager>();
    EXPECT_EQ(m->CurrentCash(), 0);
    m->SetCurrentCash(9000000000LL);
    EXPECT_EQ(PlayerPrefs::GetString(IdleManager::kCashKey), "9000000000");
    EXPECT_EQ(m->CurrentCash(), 9000000000LL);
    // The last text has 20 digits, more than a signed 64-bit number holds (about 9.2e18), so
    // overflow also reads 0 rather than a clamped value.
    for (const char* bad : {"", "12x", "abc", "99999999999999999999"}) {
        PlayerPrefs::SetString(IdleManager::kCashKey, bad);
        EXPECT_EQ(m->CurrentCash(), 0) << bad;
    }
    EXPECT_EQ(m->CurrentEarnRate(), 0);
}

TEST_F(IdleWorld, ASecondManagerRemovesItself) {
    auto* first = NewGameObject("Idle")->AddComponent<IdleManager>();
    GameObject* second = NewGameObject("Idle 2");
    second->AddComponent<IdleManager>();
    // Taken before Step(), because the raw pointer may dangle once the object is destroyed; an
    // empty Ref counts as removed too.
    const Ref<GameObject> secondRef(second);
    Step();
    EXPECT_EQ(IdleManager::Instance.get(), first);
    EXPECT_TRUE(!secondRef || secondRef->IsPendingDestroy()) << "the second manager's object is gone";
}

TEST_F(IdleWorld, UpgradablesStartAtOneWhenUnlockedByDefaultAndShowTheirLock) {
    struct Case {
        bool byDefault;
        int stored;
        int level;
        bool unlocked;
    };
    const Case cases[] = {{true, 0, 1, true}, {false, 0, 0, false}, {false, 3, 3, true}};
    int i = 0;
    for (const Case& c : cases) {
        const std::string name = "Farm" + std::to_string(i++);
        // A stored 0 writes no key, so those two cases are first starts.
        if (c.stored) PlayerPrefs::SetInt("uniqueID" + name, c.stored);
        GameObject* g = NewGameObject(name);
        // Kept inactive until the fields are set, so activation starts the component with its lock
        // objects in place.
        g->SetActive(false);
        auto* u = g->AddComponent<IdleUpgradable>();
        u->UnlockedByDefault = c.byDefault;
        u->LockedGO = NewGameObject("Locked");
        u->UnlockedGO = NewGameObject("Unlocked");
        g->SetActive(true);
        Step();
        EXPECT_EQ(u->CurrentLevel(), c.level) << name;
        EXPECT_EQ(PlayerPrefs::GetInt("uniqueID" + name), c.level) << name;
        EXPECT_EQ(u->UnlockedGO->activeSelf(), c.unlocked) << name;
        EXPECT_EQ(u->LockedGO->activeSelf(), !c.unlocked) << name;
    }
}

TEST_F(IdleWorld, TheEarnRateDisplayShowsZeroPerSecond) {
    GameObject* g = NewGameObject("Rate");
    g->AddComponent<Text>();
    auto* d = g->AddComponent<IdleCurrentEarnRateDisplayer>();
    d->updateDisplayer();
    EXPECT_EQ(g->GetComponent<Text>()->text, "+$0/s");
}

}  // namespace
