/*
 * Drives the rating prompt through its manager and through the check component, then reads the
 * outcome from popupShown(), two stored preferences and the recording browser. A test builds the
 * manager first, plants a current level, then adds a check and runs a frame. The manager, the
 * level and the preferences live on between those steps, so a test with several rows has to put
 * them back itself.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "run/LevelManager.h"
#include "services/AndroidRatingManager.h"
#include "services/RatingCheck.h"

namespace {

class RatingTest : public TestWorld {
protected:
    // The address is assigned between BeginBuild and EndBuild, so the component already holds it
    // when the build ends.
    AndroidRatingManager* Manager(const std::string& url = "https://store.example/quizcrowd") {
        GameObject* g = engine().CreateGameObject("Rating Manager");
        engine().BeginBuild();
        auto* m = g->AddComponent<AndroidRatingManager>();
        m->PlayStoreURL = url;
        engine().EndBuild();
        return m;
    }
    // Instance is set by hand, so the latest call decides the level even though earlier "Levels"
    // objects stay in the engine.
    void Level(int index) {
        auto* levels = engine().CreateGameObject("Levels")->AddComponent<LevelManager>();
        levels->CurrentLevelIndex = index;
        LevelManager::Instance = levels;
    }
    // The threshold must be set before Step runs the frame. Each call adds another RatingCheck,
    // which lets a test repeat the check as a new scene load would.
    void Check(int firstLevel) {
        GameObject* g = engine().CreateGameObject("Rating Check");
        g->AddComponent<RatingCheck>()->firstLevelDisplay = firstLevel;
        Step();
    }
};

TEST_F(RatingTest, TheCheckOffersThePromptOnceFromItsLevel) {
    struct Case {
        const char* name;
        int level, firstLevel, checked, asked;
        bool shown;
        int checkedAfter;
    };
    // The threshold is inclusive: level 3 against 3 shows the prompt and stores 1, while level 2
    // stores nothing and leaves the offer open for later. In the last row the check still stores
    // 1, although the earlier answer keeps the prompt hidden.
    const Case cases[] = {
        {"below the level", 2, 3, 0, 0, false, 0},
        {"at the level", 3, 3, 0, 0, true, 1},
        {"already offered", 9, 3, 1, 0, false, 1},
        {"answered on another path: marked, not shown", 5, 3, 0, 1, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys are written for every row because the second row leaves the check key at 1 and
        // the last one needs it at 0.
        PlayerPrefs::SetInt(RatingCheck::kCheckKey, c.checked);
        PlayerPrefs::SetInt(AndroidRatingManager::kAskedStateKey, c.asked);
        AndroidRatingManager* m =
            AndroidRatingManager::Instance ? AndroidRatingManager::Instance.get() : Manager();
        // The manager is shared by the rows, so the popup shown in the second row has to be hidden
        // before the third expects none.
        m->HideRating();
        Level(c.level);
        Check(c.firstLevel);
        EXPECT_EQ(m->popupShown(), c.shown);
        EXPECT_EQ(PlayerPrefs::GetInt(RatingCheck::kCheckKey, 0), c.checkedAfter);
    }
}

TEST_F(RatingTest, TheAnswersRecordWhatThePlayerSaid) {
    struct Case {
        const char* button;
        int askedAfter;
        size_t opened;
    };
    const Case cases[] = {
        {AndroidRatingManager::kRateButton, 1, 1},
        {AndroidRatingManager::kLaterButton, 0, 0},
        {AndroidRatingManager::kNoThanksButton, 1, 0},
    };
    AndroidRatingManager* m = Manager();
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        PlayerPrefs::SetInt(AndroidRatingManager::kAskedStateKey, 0);
        browser().opened.clear();
        m->TryShowRating();
        RunFor(0.4f);
        ASSERT_TRUE(m->popupShown());
        // A missing button ends the test here, before the checks below could judge a state that no
        // tap produced.
        ASSERT_TRUE(Tap(c.button));
        EXPECT_FALSE(m->popupShown());
        EXPECT_EQ(PlayerPrefs::GetInt(AndroidRatingManager::kAskedStateKey, 0), c.askedAfter);
        EXPECT_EQ(browser().opened.size(), c.opened);
    }
    EXPECT_EQ(browser().opened.size(), 0u);
}

TEST_F(RatingTest, RemindMeLaterAfterTheOfferHidesThePromptForGood) {
    AndroidRatingManager* m = Manager();
    Level(4);
    Check(3);
    ASSERT_TRUE(m->popupShown());
    // Putting the prompt off does not clear the stored offer: the second check, still at level 4
    // against 3, finds it and only logs.
    m->RemindMeLater();
    Check(3);  // the next load of the game scene
    EXPECT_FALSE(m->popupShown());
    EXPECT_TRUE(Log::Contains(RatingCheck::kAlreadyDisplayed));
}

TEST_F(RatingTest, WithoutAStoreAddressTheStoreAnswerOnlyRecordsAndHides) {
    AndroidRatingManager* m = Manager("");
    // No frame has run yet, so the message has to be logged while the manager is being built.
    EXPECT_TRUE(Log::Contains(AndroidRatingManager::kNoStoreUrl));
    m->TryShowRating();
    m->OpenPlayStore();
    EXPECT_TRUE(browser().opened.empty());
    EXPECT_FALSE(m->popupShown());
    EXPECT_EQ(PlayerPrefs::GetInt(AndroidRatingManager::kAskedStateKey, 0), 1);
    m->TryShowRating();
    EXPECT_FALSE(m->popupShown()) << "already asked";
}

TEST_F(RatingTest, TheStoreAddressComesFromTheServiceSettings) {
    ServiceSettings settings;
    settings.storePageUrl = "https://store.example/from-settings";
    Services::SetSettings(settings);
    // The manager's own address is empty, so the one that opens can only have come from the
    // settings.
    AndroidRatingManager* m = Manager("");
    m->OpenPlayStore();
    EXPECT_EQ(browser().opened, std::vector<std::string>{"https://store.example/from-settings"});
}

}  // namespace
