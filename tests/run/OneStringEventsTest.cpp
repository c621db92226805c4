/*
 * Follows events to the analytics service and checks the fields that arrive there, above all
 * whether a score is attached. Drawing a question at a milestone sends a progression with one
 * text, which must carry no second part and no score; RunAnalytics::Pair sends one with two parts
 * and a score of 1. The service keeps its events, so they are cleared between cases.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/RunAnalytics.h"

namespace {

// The events that reach the analytics service itself: no test recorder stands in between.
class OneStringEvents : public TestWorld {
protected:
    void MakeBank(int count) {
        auto* bank = NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
        bank->loadContentAtStart = false;
        for (const QuestionLanguageInfo& info : QuestionLanguages::All())
            for (int i = 0; i < count; ++i)
                bank->ListQuestion(info.language)
                    .push_back(QA_V2{i, "Q" + std::to_string(i), "r", {"a", "b", "c"}, ""});
    }
    // Leaves the question position alone; the caller stores it first, since a missing key would
    // start the tutorial.
    LevelManager_TRIV_V2* MakeLevel() {
        PlayerPrefs::SetInt(LevelManager::kCurrentLevel, 1);
        return NewGameObject("Level")->AddComponent<LevelManager_TRIV_V2>();
    }
    // A milestone also sends a design event, so filtering by kind is what makes a count of one
    // meaningful.
    std::vector<AnalyticsEvent> Progressions() {
        return analytics().EventsOf(AnalyticsEventKind::Progression);
    }
};

TEST_F(OneStringEvents, QuestionMilestonesCarryNoScore) {
    struct Case {
        const char* name;
        int list, storedPosition;
        const char* progression;
    };
    const Case cases[] = {
        {"question 400", 450, 400, "Version:Reach question 400"},
        {"end of the list", 3, 3, "Version:QuestionBatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        analytics().Clear();
        // The flag outlasts the manager and would silence the end-of-list case.
        PlayerPrefs::DeleteKey(LevelManager_TRIV_V2::Key_ReachedEndOfQuestions);
        // The earlier bank is not destroyed. Position 3 is past the end only in the new list of
        // three, not in the old one of 450.
        MakeBank(c.list);
        PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, c.storedPosition);
        LevelManager_TRIV_V2* level = MakeLevel();
        ASSERT_NE(level->SetQuestion(false), nullptr);
        const std::vector<AnalyticsEvent> progressions = Progressions();
        ASSERT_EQ(progressions.size(), 1u);
        EXPECT_EQ(progressions[0].status, ProgressionStatus::Complete);
        EXPECT_EQ(progressions[0].progression01, c.progression);
        EXPECT_TRUE(progressions[0].progression02.empty());
        EXPECT_FALSE(progressions[0].score.has_value());
        // Checks the JSON too, so that an absent score is not sent as 0.
        EXPECT_FALSE(progressions[0].ToJson().contains("score"));
        Destroy(level->gameObject());
        Step();
    }
}

TEST_F(OneStringEvents, PairEventsKeepTheirScoreOfOne) {
    RunAnalytics::Pair("2.0", ":EndGame");
    const std::vector<AnalyticsEvent> progressions = Progressions();
    ASSERT_EQ(progressions.size(), 1u);
    // The second part keeps its leading colon.
    EXPECT_EQ(progressions[0].progression02, ":EndGame");
    EXPECT_EQ(progressions[0].score, 1);
}

}  // namespace
