/*
 * Checks when a popup may be shown, which one is picked, and how it grows and shrinks on screen.
 * The pacing answer combines stored launch numbers, the level counter's fields and the level
 * manager's index, so the fixture creates all three parties and the tests write those values
 * directly. Showing a popup writes the launch and level back, which feeds the next pacing answer.
 * Animation tests step frames to look at the middle and the end of a tween.
 */
#include "FrameworkTestSupport.h"
#include "framework/LevelCount.h"
#include "framework/PopupManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "run/LevelManager.h"

namespace {

class PopupWorld : public TestWorld {
public:
    PopupWorld() {
        counter = NewGameObject("LevelCount")->AddComponent<LevelCount>();
        manager = NewGameObject("PopupManager")->AddComponent<PopupManager>();
        levels = NewGameObject("LevelManager")->AddComponent<LevelManager>();
    }

    Popup* AddPopup(const std::string& name, bool useRewarded) {
        GameObject* g = NewGameObject(name);
        Popup* p = g->AddComponent<Popup>();
        p->UseRewarded = useRewarded;
        // Switched off before it is listed, so a popup found active later was shown by the
        // manager. The list keeps the order of the calls.
        g->SetActive(false);
        manager->_popups.emplace_back(p);
        return p;
    }

    LevelCount* counter = nullptr;
    PopupManager* manager = nullptr;
    LevelManager* levels = nullptr;
};

// One row of pacing state with the answer it must give. The last field tells the two kinds of
// refusal apart: too few launches or levels writes the kReturningFalse line, while a popup too
// close to the previous one is refused without it.
struct PacingCase {
    const char* what;
    int session;            // "CurrentSessionKey"
    int lastSessionShown;   // "LastTimePopuShown"
    int consecutiveLevels;  // levels started in this run
    int level;              // the run's level index
    int lastLevelShown;
    bool shownThisRun;
    bool onlyOnePerSession;
    bool expected;
    bool returningFalse;
};

TEST_F(PopupWorld, PacingFollowsLaunchesAndLevels) {
    // min 2 launches, first popup after more than 2 levels, 3 levels and 1 launch between popups.
    const PacingCase cases[] = {
        {"first launch", 1, 0, 5, 20, 0, false, false, false, true},
        {"not enough levels this run", 2, 0, 2, 20, 0, false, false, false, true},
        {"second launch, third level", 2, 0, 3, 20, 0, false, false, true, false},
        {"same launch, 1 level after", 3, 3, 6, 11, 10, true, false, false, false},
        {"same launch, 2 levels after", 3, 3, 6, 12, 10, true, false, false, false},
        {"same launch, 3 levels after", 3, 3, 6, 13, 10, true, false, true, false},
        {"one popup per run", 3, 3, 6, 13, 10, true, true, false, false},
        {"next launch after 1", 4, 3, 3, 20, 0, false, false, true, false},
        {"stored launch ahead of this one", 2, 5, 3, 20, 0, false, false, true, false},
    };
    // Rows 2 and 3 show that the level minimum is strict: 2 levels are refused, 3 pass. Within one
    // launch the level gap decides: after a popup at level 10, levels 11 and 12 are refused and 13
    // = 10 + 3 passes. In a later launch the launch gap counts too: 4 = 3 + 1 passes.
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each row, or a line logged by an earlier row would still be found.
        Log::ClearSink();
        PlayerPrefs::SetInt(LevelCount::kCurrentSessionKey, c.session);
        PlayerPrefs::SetInt(PopupManager::kLastTimePopuShown, c.lastSessionShown);
        counter->_currentConsecutiveLevel = c.consecutiveLevels;
        counter->_lastLevelPopupWasShown = c.lastLevelShown;
        counter->_hasShownPopup = c.shownThisRun;
        manager->_onlyOnePerSession = c.onlyOnePerSession;
        manager->_minSessionsBeforeShowingPopup = 2;
        manager->_gamesUntilFirstPopup = 2;
        manager->_gamesBetweenPopup = 3;
        manager->_sessionsBetweenPopup = 1;
        levels->CurrentLevelIndex = c.level;
        EXPECT_EQ(manager->CanShowPopup(), c.expected);
        EXPECT_EQ(Log::Contains(PopupManager::kReturningFalse), c.returningFalse);
    }
}

TEST_F(PopupWorld, ALaterLaunchWaitsForTheLaunchesBetweenPopups) {
    manager->_onlyOnePerSession = false;
    manager->_sessionsBetweenPopup = 3;
    manager->_gamesUntilFirstPopup = 0;
    counter->_currentConsecutiveLevel = 1;
    levels->CurrentLevelIndex = 50;
    PlayerPrefs::SetInt(PopupManager::kLastTimePopuShown, 4);
    // Launch 4 is the one that showed the last popup, so the launch gap does not apply to it.
    // Launches 5 and 6 fall short of 4 + 3, and 7 reaches it.
    const std::pair<int, bool> launches[] = {{4, true}, {5, false}, {6, false}, {7, true}};
    for (const auto& [session, expected] : launches) {
        PlayerPrefs::SetInt(LevelCount::kCurrentSessionKey, session);
        EXPECT_EQ(manager->CanShowPopup(), expected) << "launch " << session;
    }
}

TEST_F(PopupWorld, WithoutALevelManagerTheRunIsOnItsFirstLevel) {
    manager->_onlyOnePerSession = false;
    manager->_minSessionsBeforeShowingPopup = 0;
    manager->_gamesUntilFirstPopup = 0;
    manager->_gamesBetweenPopup = 2;
    counter->_lastLevelPopupWasShown = 0;
    // With no level manager the index counts as 1. A gap of 2 then refuses, and a gap of 1 allows,
    // since 1 reaches 1 + 0.
    engine().DestroyImmediate(levels->gameObject());
    EXPECT_FALSE(manager->CanShowPopup());  // level 1 < 2 + 0
    manager->_gamesBetweenPopup = 1;
    EXPECT_TRUE(manager->CanShowPopup());
}

TEST_F(PopupWorld, ShowingGrowsThePopupAndRecordsWhen) {
    manager->_popupScaleTime = 0.3f;
    Popup* offer = AddPopup("Offer", false);
    PlayerPrefs::SetInt(LevelCount::kCurrentSessionKey, 6);
    levels->CurrentLevelIndex = 9;
    manager->ShowPopup();

    EXPECT_EQ(manager->_activePopup.get(), offer);
    EXPECT_TRUE(offer->gameObject()->activeSelf());
    // No frame has run yet: the popup is active but still has no size. The launch and level are
    // recorded in the same call, not when the growth ends.
    EXPECT_EQ(offer->transform().localScale, Vector3::zero());
    EXPECT_EQ(PlayerPrefs::GetInt(PopupManager::kLastTimePopuShown, 0), 6);
    EXPECT_TRUE(counter->_hasShownPopup);
    EXPECT_EQ(counter->_lastLevelPopupWasShown, 9);

    float largest = 0;
    // 0.3 s is 18 frames at 60 per second. The peak is tracked frame by frame because the
    // overshoot is over by the last one, where the scale is exactly 1.
    for (int i = 0; i < 18; ++i) {
        Step();
        largest = std::max(largest, offer->transform().localScale.x);
    }
    EXPECT_GT(largest, 1.01f);  // the out-back curve overshoots
    EXPECT_FLOAT_EQ(offer->transform().localScale.x, 1.0f);
}

TEST_F(PopupWorld, HidingShrinksThenHidesAndClears) {
    manager->_popupUnscaleTime = 0.2f;
    Popup* offer = AddPopup("Offer", false);
    manager->ShowPopup();
    Step(30);
    manager->HidePopup();
    // The 0.2 s shrink takes 12 frames. After 6 the popup is still active and still the current
    // one; 7 more pass the end, and only then is it switched off and cleared.
    Step(6);
    EXPECT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_EQ(manager->_activePopup.get(), offer);
    Step(7);
    EXPECT_FALSE(offer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(offer->transform().localScale.x, 0.0f);
    EXPECT_EQ(manager->_activePopup.get(), nullptr);
    manager->HidePopup();  // nothing on screen: nothing happens
    EXPECT_FALSE(Tween::IsTweening(offer->gameObject()));
}

TEST_F(PopupWorld, ShownAgainWhileClosingStaysOnScreen) {
    Popup* offer = AddPopup("Offer", false);
    manager->ShowPopup();
    Step(30);
    manager->HidePopup();
    Step(3);
    // The shrink is 3 frames old here. Were it left running, its end would switch the popup off
    // and clear the active one, so showing must cancel it. The 40 frames give such a leftover time
    // to do its harm.
    manager->ShowPopup();
    Step(40);
    EXPECT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(offer->transform().localScale.x, 1.0f);
    EXPECT_EQ(manager->_activePopup.get(), offer);
}

TEST_F(PopupWorld, WithoutARewardedAdOnlyTheFirstPlainPopupIsShown) {
    AddPopup("Rewarded", true);
    Popup* plain = AddPopup("Plain", false);
    AddPopup("Plain2", false);
    // Repeated because the choice can vary from call to call; a single pass could hit the right
    // popup by luck.
    for (int i = 0; i < 10; ++i) {
        manager->ShowPopup();
        EXPECT_EQ(manager->_activePopup.get(), plain);
    }
}

TEST_F(PopupWorld, WithARewardedAdAnyPopupMayBeShown) {
    ServiceSettings settings;
    settings.rewardedAdUnitId = "rewarded-unit";
    Services::SetSettings(settings);
    ads().SetReady(AdFormat::Rewarded, "rewarded-unit", true);
    // Braces evaluate from left to right, so index k here is also the position in the manager's
    // list.
    const std::vector<Popup*> popups{AddPopup("Rewarded", true), AddPopup("Plain", false),
                                     AddPopup("Rewarded2", true)};
    std::vector<int> seen(popups.size(), 0);
    for (int i = 0; i < 90; ++i) {
        manager->ShowPopup();
        for (size_t k = 0; k < popups.size(); ++k)
            if (manager->_activePopup.get() == popups[k]) ++seen[k];
    }
    // An even choice gives each popup about 30 of the 90 calls; 15 leaves room for chance. The sum
    // shows that every call activated one of the three.
    for (size_t k = 0; k < popups.size(); ++k) EXPECT_GT(seen[k], 15) << "popup " << k;
    EXPECT_EQ(seen[0] + seen[1] + seen[2], 90);
}

TEST_F(PopupWorld, NoPlainPopupWithoutARewardedAdIsLogged) {
    Popup* rewarded = AddPopup("Rewarded", true);
    manager->ShowPopup();
    EXPECT_EQ(CountErrors(PopupManager::kNoPopupWithoutRewarded), 1);
    EXPECT_FALSE(rewarded->gameObject()->activeSelf());
    EXPECT_EQ(manager->_activePopup.get(), nullptr);
    // A failed attempt leaves the counter unmarked, so it does not use up the popup of this run.
    EXPECT_FALSE(counter->_hasShownPopup);
}

}  // namespace
