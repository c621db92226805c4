/*
 * Checks the two numbers a level counter keeps: launches, stored in the preferences, and levels
 * started in this launch. Loading the scene creates a counter each time, and the first one stays
 * registered while later copies add to its level number and go away.
 */
#include "FrameworkTestSupport.h"
#include "framework/LevelCount.h"
#include "platform/core/PlayerPrefs.h"

namespace {

class LevelWorld : public TestWorld {
public:
    LevelWorld() {
        // Every level scene holds a counter, as the run's scene does.
        engine().RegisterScene("Level", [] { NewGameObject("LevelCount")->AddComponent<LevelCount>(); });
    }
    static int Counters() {
        int n = 0;
        // A surplus counter may still be found while it waits for destruction, so it is left out.
        for (LevelCount* c : Engine::Current()->FindObjectsOfType<LevelCount>(true))
            if (!c->gameObject()->IsPendingDestroy()) ++n;
        return n;
    }
};

TEST_F(LevelWorld, TheFirstCounterCountsTheLaunchAndEveryLevelLoad) {
    engine().LoadSceneNow("Level");
    LevelCount* first = LevelCount::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LevelCount::CurrentSessionNumber(), 1);
    EXPECT_EQ(first->_currentConsecutiveLevel, 1);

    for (int i = 0; i < 3; ++i) {
        engine().LoadScene("Level");
        Step();
    }
    EXPECT_EQ(LevelCount::Instance.get(), first);  // kept across the loads
    EXPECT_EQ(first->_currentConsecutiveLevel, 4);
    EXPECT_EQ(LevelCount::CurrentSessionNumber(), 1);  // one launch, however many levels
    EXPECT_EQ(Counters(), 1);

    EXPECT_EQ(CountErrors(LevelCount::kInstanceIsNull), 1);
    // The first counter logs 1 for itself. Each of the three later copies logs its own untouched
    // 0, while the first one climbs to 4.
    const std::vector<std::string> expected{"CONSECUTIVE LEVEL : 1", "CONSECUTIVE LEVEL : 0",
                                            "CONSECUTIVE LEVEL : 0", "CONSECUTIVE LEVEL : 0"};
    EXPECT_EQ(ErrorsStartingWith(LevelCount::kConsecutiveLevel), expected);
}

TEST_F(LevelWorld, TheLaunchNumberGrowsFromTheStoredOne) {
    PlayerPrefs::SetInt(LevelCount::kCurrentSessionKey, 7);
    PlayerPrefs::Save();
    ReopenPrefs();
    engine().LoadSceneNow("Level");
    EXPECT_EQ(LevelCount::CurrentSessionNumber(), 8);

    // The next launch: the counter of this run is gone, the stored number is not.
    PlayerPrefs::Save();
    // Destroyed at once, so the reference is empty when the next counter wakes; otherwise that one
    // would be a surplus copy and not count a launch.
    engine().DestroyImmediate(LevelCount::Instance->gameObject());
    ReopenPrefs();
    LevelCount* next = NewGameObject("LevelCount")->AddComponent<LevelCount>();
    EXPECT_EQ(LevelCount::Instance.get(), next);
    EXPECT_EQ(LevelCount::CurrentSessionNumber(), 9);
    EXPECT_EQ(next->_currentConsecutiveLevel, 1);
    EXPECT_FALSE(next->_hasShownPopup);
}

}  // namespace
