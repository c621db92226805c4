/*
 * Checks what the rewarded offers hand out: jokers, diamonds, a free upgrade step and the tripled
 * idle coins. Two tests call CollectReward directly, while the free upgrade goes through the
 * monetization manager and a played ad. Results are read from the stored prefs and from the run's
 * gold. Offers that touch the run need BuildWithUpgrades first, since it creates both the run and
 * the upgrade manager.
 */
#include <functional>

#include "ProgressionWorld.h"
#include "economy/CurrencyManager.h"
#include "platform/services/AdNetwork.h"
#include "progression/Joker.h"
#include "progression/JokerManager.h"
#include "progression/RB_FreeJoker.h"
#include "progression/RB_FreeUpgrade.h"
#include "progression/RB_PopupDiamonds.h"
#include "progression/RB_PopupJokerHint.h"
#include "progression/RB_PopupJokerRally.h"
#include "progression/RB_PopupJokerSkip.h"
#include "progression/RB_TripleIdleReward.h"
#include "progression/UB_CharacterCount.h"
#include "services/MonetizationManager.h"

namespace {

class GrantWorld : public ProgressionWorld {
public:
    // JokerKey gives the object its name here and is also the pref that Count reads.
    void MakeJokers() {
        auto* m = NewGameObject("Jokers")->AddComponent<JokerManager>();
        for (const JokerName name : {JokerName::SKIP, JokerName::REVIVE, JokerName::HINT}) {
            Joker* j = NewGameObject(JokerKey(name))->AddComponent<Joker>();
            j->Name = name;
            m->AvailableJokers.emplace_back(j);
        }
    }
    // A joker without a stored count reads as the starting count, the 3 seen in the table below.
    static int Count(JokerName n) { return PlayerPrefs::GetInt(JokerKey(n), Joker::kStartingCount); }
};

TEST_F(GrantWorld, EachJokerAndDiamondOfferGrantsItsAmount) {
    BuildWithUpgrades(0);
    MakeJokers();
    // Stored before the CurrencyManager exists, so that it starts out from 10 diamonds.
    PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, 10);
    NewGameObject("Diamonds")->AddComponent<CurrencyManager>();
    struct Case {
        std::function<RewardedButton*()> make;
        int skip, rally, hint, diamonds;
    };
    // The expected counts add up from row to row, so the order matters. Each popup adds 5 of its
    // own joker (3 to 8), the free joker adds 3 of each (8 to 11), and the last offer adds 300
    // diamonds to the 10.
    const Case cases[] = {
        {[] { return NewGameObject("b")->AddComponent<RB_PopupJokerSkip>(); }, 8, 3, 3, 10},
        {[] { return NewGameObject("b")->AddComponent<RB_PopupJokerRally>(); }, 8, 8, 3, 10},
        {[] { return NewGameObject("b")->AddComponent<RB_PopupJokerHint>(); }, 8, 8, 8, 10},
        {[] { return NewGameObject("b")->AddComponent<RB_FreeJoker>(); }, 11, 11, 11, 10},
        {[] { return NewGameObject("b")->AddComponent<RB_PopupDiamonds>(); }, 11, 11, 11, 310},
    };
    for (const Case& c : cases) {
        c.make()->CollectReward();
        EXPECT_EQ(Count(JokerName::SKIP), c.skip);
        EXPECT_EQ(Count(JokerName::REVIVE), c.rally);
        EXPECT_EQ(Count(JokerName::HINT), c.hint);
        EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey, 0), c.diamonds);
    }
}

TEST_F(GrantWorld, AWatchedFreeUpgradeAdGrantsOneStepWithNoCoins) {
    MakeRewardedAdsReady();
    MonetizationManager& mm = CreateMonetizationManager();
    UpgradeManager_TRIV_V2* upgrades = BuildWithUpgrades(0);
    auto* count = NewGameObject("CountButton")->AddComponent<UB_CharacterCount>();
    GameObject* holder = NewGameObject("FreeUpgrade");
    // The holder stays inactive until ParentUpgrade is set; an offer that wakes without it logs
    // the error checked in the next test.
    holder->SetActive(false);
    auto* offer = holder->AddComponent<RB_FreeUpgrade>();
    offer->ParentUpgrade = count;
    holder->SetActive(true);
    RunFor(0.6f);
    ASSERT_TRUE(mm.isRewardedAdAvailable());
    mm.ShowRewarded(offer->placementId, offer);
    // Long enough for the ad to play out and the reward to arrive.
    RunFor(10.0f);
    EXPECT_EQ(upgrades->currentIndexCount, 1);
    EXPECT_EQ(gm->CurrentAmountGold, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(UpgradeManager_TRIV_V2::kCountCharacter, 0), upgrades->BeginCountCharacter + 1);
}

TEST_F(GrantWorld, AFreeUpgradeOfferWithoutItsButtonSaysSo) {
    NewGameObject("Offer")->AddComponent<RB_FreeUpgrade>();
    EXPECT_EQ(CountErrorsStartingWith(RB_FreeUpgrade::kNoParent), 1);
}

TEST_F(GrantWorld, TheTripleIdleOfferPaysThreeTimesTheIdleReward) {
    UpgradeManager_TRIV_V2* upgrades = BuildWithUpgrades(0);
    WallClock::Advance(10);
    // Ten seconds at 200 coins make 2000, worked out here before the offer collects it as 6000.
    upgrades->GetAmountIDLEReward();
    NewGameObject("Triple")->AddComponent<RB_TripleIdleReward>()->CollectReward();
    EXPECT_EQ(gm->CurrentAmountGold, 3 * 200 * 10);
}

}  // namespace
