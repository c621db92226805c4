/*
 * Runs the ready-made rewarded buttons through a watched ad and checks what each one pays, logs
 * and leaves on screen. The fixture uses the recording ad service, where the tests themselves
 * declare an ad ready and send its notifications. Ready has to come first, because it creates the
 * manager whose unit id Watch needs. The last two tests look at appearance alone and need no
 * manager.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestWorld.h"
#include "economy/CurrencyManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "services/MonetizationManager.h"
#include "services/RB_FreeCash.h"
#include "services/RB_FreeCurrency.h"
#include "services/RB_RewardMultiplier.h"

namespace {

class GenericButtons : public TestWorld {
protected:
    MonetizationManager* Ready() {
        MonetizationManager* mm = &CreateMonetizationManager();
        // Initialisation is completed by hand, and only then is an ad declared ready for the
        // manager's own unit id.
        ads().CompleteInitialize(false);
        ads().SetReady(AdFormat::Rewarded, mm->RewardedAdUnitID(), true);
        // These tests look at the reward steps alone, without the half-second refresh in between.
        mm->CancelInvoke("UpdateAllRewardedButtonStates");
        return mm;
    }
    // Plays one ad from start to finish: show, reward, hidden. The two frames at the end give the
    // manager time to settle the ad, since the payment is not made inside the notification.
    void Watch(MonetizationManager* mm, RewardedButton* button) {
        button->ShowRewardedVideo(button->placementId);
        // Shown again while the ad plays, so the reward step's own effect on it is what the test sees.
        button->gameObject()->SetActive(true);
        ads().Emit(AdNotificationKind::Rewarded, AdFormat::Rewarded, mm->RewardedAdUnitID());
        ads().Emit(AdNotificationKind::Hidden, AdFormat::Rewarded, mm->RewardedAdUnitID());
        Step(2);
    }
};

TEST_F(GenericButtons, EachButtonPaysItsOwnRewardWhenWatched) {
    struct Case {
        const char* name;
        std::function<RewardedButton*(GameObject*)> make;
        int diamonds;
        // Watch switches the button back on during the ad, so false here means that the reward
        // step itself hid it.
        bool visibleAfter;
        std::string log;  // empty: no line expected
    };
    const std::vector<Case> cases = {
        {"free cash",
         [](GameObject* g) -> RewardedButton* {
             auto* b = g->AddComponent<RB_FreeCash>();
             // A chance of 100 takes the random draw out of the test, so the button is certain to
             // appear.
             b->ChanceToAppear = 100;
             return b;
         },
         20, false, ""},
        {"free currency", [](GameObject* g) -> RewardedButton* { return g->AddComponent<RB_FreeCurrency>(); },
         100, false, ""},
        {"multiplier placeholder",
         [](GameObject* g) -> RewardedButton* { return g->AddComponent<RB_RewardMultiplier>(); }, 0, true,
         RB_RewardMultiplier::kNoBehaviour},
    };
    MonetizationManager* mm = Ready();
    auto* diamonds = engine().CreateGameObject("Diamonds")->AddComponent<CurrencyManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One currency manager serves all the cases and its total keeps growing, so each payment
        // is measured as a difference.
        const int before = diamonds->totalCurrency;
        // Emptying the log first keeps a line from an earlier case from satisfying this one.
        Log::ClearSink();
        // Showing an ad uses it up, so the next case needs a new one declared ready before its
        // button starts.
        ads().SetReady(AdFormat::Rewarded, mm->RewardedAdUnitID(), true);
        engine().BeginBuild();
        RewardedButton* button = c.make(engine().CreateGameObject(c.name));
        engine().EndBuild();
        Step();
        ASSERT_TRUE(button->gameObject()->activeSelf());
        Watch(mm, button);
        EXPECT_EQ(diamonds->totalCurrency - before, c.diamonds);
        EXPECT_EQ(button->gameObject()->activeSelf(), c.visibleAfter);
        if (!c.log.empty()) {
            EXPECT_TRUE(Log::Contains(c.log));
        }
        Destroy(button->gameObject());
        Step();
    }
}

TEST_F(GenericButtons, FreeCashAppearsOnlyWithinItsChance) {
    struct Case {
        float chance;
        bool shown;
    };
    // Only the two ends of the range give a certain result: 0 must hide the button and 100 must
    // show it, with no draw left to chance.
    for (const Case c : {Case{0.0f, false}, Case{100.0f, true}}) {
        SCOPED_TRACE(c.chance);
        GameObject* g = engine().CreateGameObject("Free Cash");
        engine().BeginBuild();
        g->AddComponent<RB_FreeCash>()->ChanceToAppear = c.chance;
        engine().EndBuild();
        Step();
        EXPECT_EQ(g->activeSelf(), c.shown);
    }
}

TEST_F(GenericButtons, FreeCurrencyWritesItsAmount) {
    GameObject* g = engine().CreateGameObject("Free Currency");
    auto* label = engine().CreateGameObject("Label")->AddComponent<Text>();
    engine().BeginBuild();
    auto* b = g->AddComponent<RB_FreeCurrency>();
    b->CoinRewardAmount = 250;
    // Amount and label are both set before the build ends, so the text written on the first frame
    // already uses 250 and not the component's default.
    b->label = label;
    engine().EndBuild();
    Step();
    EXPECT_EQ(label->text, "+250");
}

}  // namespace
