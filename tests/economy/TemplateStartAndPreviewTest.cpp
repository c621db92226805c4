// The idle template's start-up count and star check, the prize wheel's won-item preview, the daily
// challenge card, the idle cash counter and the shop's buy-or-equip ad button.
#include <gtest/gtest.h>

#include "EconomyTestSupport.h"
#include "economy/CashDisplayer.h"
#include "economy/Challenge.h"
#include "economy/ChallengeDisplayer.h"
#include "economy/ChallengeManager.h"
#include "economy/CustomizationBuyEquipButton.h"
#include "economy/CustomizationManager.h"
#include "economy/DailyChallengeManager.h"
#include "economy/LotteryManager.h"
#include "economy/UpgradeManager.h"
#include "platform/core/Clock.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Base for the template tests. It owns no shop until MakeShop is called, and Ball may be used only
// after that.
class TemplateWorld : public TestWorld {
public:
    // The cash event is shared by the whole class, so its handlers are dropped here, before the
    // next test builds new listeners.
    ~TemplateWorld() override { UpgradeManager::OnCashUpdate.Clear(); }

    // A shop of one star group: a free ball, one of 100 stars and one of 300.
    CustomizationManager* MakeShop() {
        GameObject* root = NewGameObject("Shop");
        // The root stays inactive until the items, prices and group list are filled in, so the
        // shop is switched on with complete data.
        root->SetActive(false);
        balls = NewGameObject("Balls", &root->transform)->AddComponent<CustomizationGroup>();
        // The group ID is the first half of each item's storage key: Gold in this group is saved
        // as "Balls_Gold".
        balls->UniqueGroupID = "Balls";
        balls->typeGroup = UnlockType::UNLOCK_STARS;
        for (const auto& [name, price] :
             {std::pair<const char*, int>{"Plain", 0}, {"Gold", 100}, {"Ruby", 300}}) {
            auto* item = NewGameObject(name, &balls->transform())->AddComponent<CI_SwitchObject>();
            item->PriceOrLevel = price;
            // The order is relied on by the tests: Ball(0) is the free one, Ball(1) costs 100
            // stars and Ball(2) costs 300.
            balls->AvailableItems.emplace_back(item);
        }
        auto* shop = root->AddComponent<CustomizationManager>();
        shop->AvailableGroups = {Group{"BALLS", nullptr, {balls}, ""}};
        root->SetActive(true);
        return shop;
    }
    CustomItem* Ball(size_t i) const { return balls->AvailableItems[i].get(); }

    CustomizationGroup* balls = nullptr;
};

// ---------------------------------------------------------------- start-up of the template manager

TEST_F(TemplateWorld, EachStartCountsAGameAndTheCountIsStoredWhenTheManagerGoes) {
    // The count is followed from 4: the first frame makes it 5, the direct call to
    // TryToDisplayLimited 6, and the manager after the relaunch 7.
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentGameNumber, 4);
    auto* manager = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    EXPECT_EQ(PlayerPrefs::GetInt(UpgradeManager::Key_CurrentGameNumber), 4) << "read before the first frame";
    Step();
    EXPECT_EQ(manager->currentGameNumber, 5);
    manager->TryToDisplayLimited();
    EXPECT_EQ(manager->currentGameNumber, 6);
    // The new count is held in the manager and reaches storage when the manager goes, so storage
    // is read only after the destroy and a step.
    Destroy(manager->gameObject());
    Step();
    EXPECT_EQ(PlayerPrefs::GetInt(UpgradeManager::Key_CurrentGameNumber), 6);
    // The next manager has to pick up the stored 6 and count itself on top. A count that lived
    // only in memory would start again from an older value.
    Relaunch();
    NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    Step();
    EXPECT_EQ(UpgradeManager::Instance->currentGameNumber, 7);
}

// With 120 in cash the 100-star ball is reached and the 300-star one is not. The check runs in the
// first frame, so Gold is still locked before the step, and the cash stays whole because stars are
// a threshold and not a price.
TEST_F(TemplateWorld, StarItemsTheCashReachesAreUnlockedAtTheStart) {
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 120);
    NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    MakeShop();
    EXPECT_FALSE(Ball(1)->Owned());
    Step();
    EXPECT_TRUE(Ball(1)->Owned());
    EXPECT_EQ(PlayerPrefs::GetInt("Balls_Gold"), 1);
    EXPECT_FALSE(Ball(2)->Owned());
    EXPECT_EQ(UpgradeManager::Instance->CurrentCash(), 120) << "stars are not spent";
}

// ---------------------------------------------------------------- the won-item preview

class PreviewWorld : public TemplateWorld {
public:
    // Builds the shop and then a lottery, wired while its holder is inactive. Passing false leaves
    // the panel and the preview parent null, for the test of the error path.
    void Make(bool withPanel = true) {
        MakeShop();
        GameObject* holder = NewGameObject("Lottery");
        holder->SetActive(false);
        lottery = holder->AddComponent<LotteryManager>();
        if (withPanel) {
            lottery->PreviewItemPanel = NewGameObject("Preview Panel");
            lottery->CIPreviewParent = NewGameObject("Preview Parent", &lottery->PreviewItemPanel->transform);
        }
        holder->SetActive(true);
        // Only Ruby gets a look here, made afresh on each call. Tests that watch the preview
        // therefore win Ball(2).
        Ball(2)->PreviewObject = [] { return NewGameObject("Ruby Look"); };
        // Lets the lottery start, which is what closes the panel before a test wins anything.
        Step();
    }
    LotteryManager* lottery = nullptr;
};

TEST_F(PreviewWorld, AWonItemIsUnlockedAndItsLookGrowsAndSpinsOnThePanel) {
    Make();
    EXPECT_FALSE(lottery->PreviewItemPanel->activeSelf()) << "closed at the wheel's start";
    lottery->DisplayWonItem(Ball(2));
    EXPECT_TRUE(lottery->PreviewItemPanel->activeSelf());
    EXPECT_TRUE(Ball(2)->Owned());
    ASSERT_EQ(lottery->previewCopies.size(), 1u);
    GameObject* look = lottery->previewCopies[0].get();
    EXPECT_EQ(look->transform.parent(), &lottery->CIPreviewParent->transform);
    // The look begins at scale zero and must have grown to 3 by 2.1 seconds, the sum of the two
    // runs below.
    EXPECT_EQ(look->transform.localScale, Vector3::zero());
    RunFor(1.0f);
    const Quaternion turned = look->transform.localRotation;
    RunFor(1.1f);
    EXPECT_NEAR(look->transform.localScale.x, 3.0f, 1e-3f);
    // Two samples 1.1 seconds apart must differ in at least one component, which shows that the
    // look turns while it grows.
    const Quaternion later = look->transform.localRotation;
    EXPECT_FALSE(later.x == turned.x && later.y == turned.y && later.z == turned.z && later.w == turned.w)
        << "it keeps spinning";
    // By now the growth is over, so a tween still running on the look at 6.1 seconds is the spin.
    RunFor(4.0f);
    EXPECT_TRUE(Tween::IsTweening(look)) << "for ever";
}

// A close after 0.5 seconds is ignored; the next one, at 1.1 seconds, is past the first second and
// takes effect.
TEST_F(PreviewWorld, ThePreviewStaysItsFirstSecondThenClosesAndDropsTheLook) {
    Make();
    lottery->DisplayWonItem(Ball(2));
    // A Ref turns false once its object is destroyed, so the drop can be tested after the close,
    // which a raw pointer would not allow.
    Ref<GameObject> look = lottery->previewCopies[0];
    RunFor(0.5f);
    lottery->ClosePreview();
    EXPECT_TRUE(lottery->PreviewItemPanel->activeSelf());
    EXPECT_TRUE(look);
    RunFor(0.6f);
    lottery->ClosePreview();
    Step();
    EXPECT_FALSE(lottery->PreviewItemPanel->activeSelf());
    EXPECT_FALSE(look);
    EXPECT_TRUE(lottery->previewCopies.empty());
}

// Unlocking must not depend on the preview: the missing panel is logged once and the item is owned
// all the same.
TEST_F(PreviewWorld, APreviewWithoutItsPanelSaysSoAndStillUnlocks) {
    Make(false);
    lottery->DisplayWonItem(Ball(1));
    EXPECT_EQ(CountErrorsStartingWith(LotteryManager::kNoPreviewPanel), 1);
    EXPECT_TRUE(Ball(1)->Owned());
}

// ---------------------------------------------------------------- the daily challenge card

class DailyCardWorld : public TestWorld {
public:
    // Builds the challenge manager, one daily challenge and the card with its texts and state
    // objects, then steps once so they start. A test that needs a known time must fix the clock
    // before calling this.
    void Build() {
        GameObject* root = NewGameObject("Challenges");
        AddConfigured<ChallengeManager>(root, [](ChallengeManager&) {});
        GameObject* dailyRoot = NewGameObject("Daily");
        auto* d = NewGameObject("DailyA", &dailyRoot->transform)->AddComponent<Challenge_CompleteXLevels>();
        d->Target = 2;
        // With a single candidate in the list, the daily pick can only be DailyA, so the texts are
        // known in advance.
        daily = AddConfigured<DailyChallengeManager>(
            dailyRoot, [&](DailyChallengeManager& m) { m.AvailableChallenges = {d}; });
        GameObject* card = NewGameObject("Card");
        open = NewGameObject("Open");
        closed = NewGameObject("Closed");
        // Open stays at x = 0 and closed lies at 1100, so X() alone tells which place the card has
        // reached.
        closed->transform.localPosition = {1100, 0, 0};
        inProgress = NewGameObject("In Progress");
        completed = NewGameObject("Completed");
        claimed = NewGameObject("Claimed");
        display = AddConfigured<DailyChallengeDisplayer>(card, [&](DailyChallengeDisplayer& c) {
            c.ChallengeDescription = NewGameObject("Description")->AddComponent<Text>();
            c.ChallengeProgressFill = NewGameObject("Fill")->AddComponent<Image>();
            c.ChallengeProgressText = NewGameObject("Progress")->AddComponent<Text>();
            c.TimeUntilNextChallengeDisplayer = NewGameObject("Timer")->AddComponent<Text>();
            c.IN_PROGRESS_GO = inProgress;
            c.COMPLETED_GO = completed;
            c.CLAIMED_GO = claimed;
            c.OpenPosition = open;
            c.ClosedPosition = closed;
        });
        Step();
    }
    float X() const { return display->transform().localPosition.x; }
    DailyChallengeManager* daily = nullptr;
    DailyChallengeDisplayer* display = nullptr;
    GameObject *open = nullptr, *closed = nullptr, *inProgress = nullptr, *completed = nullptr,
               *claimed = nullptr;
};

TEST_F(DailyCardWorld, TheCardFollowsTheDailyChallengeThroughItsStates) {
    // The fixed clock makes the countdown exact, since running frames does not move it; only
    // WallClock::Advance does.
    WallClock::SetFixed(2026, 12, 23, 10, 0, 0);
    Build();
    EXPECT_EQ(display->ChallengeDescription->text, "Complete 2 level(s)");
    EXPECT_EQ(display->ChallengeProgressText->text, "0/2");
    EXPECT_TRUE(inProgress->activeSelf());
    EXPECT_FALSE(completed->activeSelf());
    EXPECT_FALSE(claimed->activeSelf());
    ChallengeManager::Instance->DispatchChallengeEvent("levelUp", 0);
    // The card picks up changes on its own refresh and not at the event itself, so each check
    // waits one refresh period. One of two levels gives "1/2" and a fill of 0.5.
    RunFor(DailyChallengeDisplayer::kRefreshSeconds);
    EXPECT_EQ(display->ChallengeProgressText->text, "1/2");
    EXPECT_FLOAT_EQ(display->ChallengeProgressFill->fillAmount, 0.5f);
    ChallengeManager::Instance->DispatchChallengeEvent("levelUp", 0);
    RunFor(DailyChallengeDisplayer::kRefreshSeconds);
    EXPECT_FALSE(inProgress->activeSelf());
    EXPECT_TRUE(completed->activeSelf());
    ASSERT_TRUE(daily->TryClaimGift());
    RunFor(DailyChallengeDisplayer::kRefreshSeconds);
    EXPECT_TRUE(claimed->activeSelf());
    EXPECT_FALSE(completed->activeSelf());
    EXPECT_EQ(display->TimeUntilNextChallengeDisplayer->text, "03:00:00");
    // 03:00:00 less 61 seconds is 02:58:59, which carries through the seconds, the minutes and the
    // hours.
    WallClock::Advance(61);
    RunFor(DailyChallengeDisplayer::kRefreshSeconds);
    EXPECT_EQ(display->TimeUntilNextChallengeDisplayer->text, "02:58:59");
}

TEST_F(DailyCardWorld, TheCardSlidesBetweenItsPlaces) {
    Build();
    EXPECT_TRUE(display->expanded);
    // The expanded flag flips at once while the position takes AnimationDuration to follow, so X()
    // is read only after that time and a small margin.
    display->ToggleState();
    EXPECT_FALSE(display->expanded);
    RunFor(display->AnimationDuration + 0.05f);
    EXPECT_NEAR(X(), 1100, 0.5f);
    display->ToggleState();
    RunFor(display->AnimationDuration + 0.05f);
    EXPECT_TRUE(display->expanded);
    EXPECT_NEAR(X(), 0, 0.5f);
}

TEST_F(DailyCardWorld, AShortShowOpensACollapsedCardThenClosesItAgain) {
    Build();
    display->ShowTemporarily();  // already open: nothing to do
    // Waits longer than a temporary show lasts, to prove that a card already open was not given a
    // timer that closes it.
    RunFor(display->TemporaryDisplayTime + 1);
    EXPECT_TRUE(display->expanded);
    display->Collapse();
    RunFor(1);
    display->ShowTemporarily();
    RunFor(display->AnimationDuration + 0.05f);
    EXPECT_TRUE(display->expanded);
    EXPECT_NEAR(X(), 0, 0.5f);
    // Together with the run above, the whole display time has now passed since the show. The flag
    // has turned, but the slide back still needs its own AnimationDuration.
    RunFor(display->TemporaryDisplayTime);
    EXPECT_FALSE(display->expanded);
    RunFor(display->AnimationDuration + 0.05f);
    EXPECT_NEAR(X(), 1100, 0.5f);
}

// The first collapse would come at 0.5 seconds; the second, asked for at 0.3, comes at 1.3. The
// card must still be open at 0.8 and be closed at 1.4.
TEST_F(DailyCardWorld, ALaterDelayedCollapseReplacesTheOneWaiting) {
    Build();
    display->DelayedCollapse(0.5f);
    RunFor(0.3f);
    display->DelayedCollapse(1.0f);
    RunFor(0.5f);
    EXPECT_TRUE(display->expanded) << "the first collapse was replaced";
    RunFor(0.6f);
    EXPECT_FALSE(display->expanded);
}

// ---------------------------------------------------------------- small pieces

TEST_F(TemplateWorld, TheIdleCashCounterRollsToEachNewAmount) {
    GameObject* g = NewGameObject("Idle Cash");
    Text* text = g->AddComponent<Text>();
    AddConfigured<IdleCashDisplayer>(g, [](IdleCashDisplayer& d) { d.TextPrefix = "$"; });
    // The counter is made before the store it shows, so it must cope with the store arriving later
    // and still read "$0" after the first step.
    auto* store = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    Step();
    EXPECT_EQ(text->text, "$0");
    store->AddCash(75);
    // The number rolls up over time, so the final text is checked only after the roll has had 1.5
    // seconds to end.
    RunFor(1.5f);
    EXPECT_EQ(text->text, "$75");
}

TEST_F(TemplateWorld, TheBuyOrEquipAdButtonHidesItsLoadingMarkWhenMade) {
    GameObject* loading = NewGameObject("Loading");
    auto* b = AddConfigured<CustomizationBuyEquipButton>(
        NewGameObject("Buy Equip"), [&](CustomizationBuyEquipButton& c) { c.LoadingReward = loading; });
    // Checked without a step, because the mark has to be hidden while the button is being made.
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(CustomizationBuyEquipButton::Instance.get(), b);
    Destroy(b->gameObject());
    Step();
    // Instance must let go of the destroyed button, or later code would reach a dead object
    // through it.
    EXPECT_FALSE(CustomizationBuyEquipButton::Instance);
}

}  // namespace
