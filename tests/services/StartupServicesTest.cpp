/*
 * Runs the social and attribution components against the recording fakes. The tests play the
 * outside service by calling CompleteInit and SetGameShown on the fake, then read its counters,
 * the time scale and the log. Second copies are added on purpose, to show that the service is
 * started once.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Time.h"
#include "services/AttributionManager.h"
#include "services/SocialManager.h"

namespace {

TEST_F(TestWorld, SocialManagerActivatesTheAppOnceAndPausesWhileCovered) {
    engine().CreateGameObject("Social")->AddComponent<SocialManager>();
    engine().CreateGameObject("Social copy")->AddComponent<SocialManager>();
    Step();
    EXPECT_EQ(social().initCount, 1);
    EXPECT_GE(analytics().initializeCount, 1);
    // Activation waits for this answer; a successful one activates the app exactly once although
    // two managers were added.
    social().CompleteInit(true);
    EXPECT_EQ(social().activateCount, 1);
    // Covering the game stops time by setting the scale to 0, and showing it again brings back 1.
    social().SetGameShown(false);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Log::Contains(SocialManager::kPaused));
    social().SetGameShown(true);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Log::Contains(SocialManager::kResumed));
    EXPECT_EQ(engine().Find("Social copy"), nullptr);
}

TEST_F(TestWorld, SocialManagerLogsAFailedInitialisation) {
    engine().CreateGameObject("Social")->AddComponent<SocialManager>();
    // No frame has run, so the manager has to be listening as soon as it is added.
    social().CompleteInit(false);
    EXPECT_EQ(social().activateCount, 0);
    EXPECT_TRUE(Log::Contains(SocialManager::kInitFailed));
}

TEST_F(TestWorld, AttributionStartsWithTheConfiguredTokenAndEnvironment) {
    ServiceSettings settings;
    settings.attributionAppToken = "apptok";
    settings.attributionSecret.parts = {1, 2, 3, 4, 5};
    Services::SetSettings(settings);
    GameObject* g = engine().CreateGameObject("Attribution");
    engine().BeginBuild();
    // The flag is cleared inside the build bracket, so it is in place when the build ends; the
    // Production environment expected below depends on it.
    g->AddComponent<AttributionManager>()->m_isDebug = false;
    engine().EndBuild();
    engine().CreateGameObject("Attribution copy")->AddComponent<AttributionManager>();
    EXPECT_EQ(attribution().startCount, 1);
    EXPECT_EQ(attribution().appToken, "apptok");
    EXPECT_EQ(attribution().environment, AttributionEnvironment::Production);
    EXPECT_EQ(attribution().secret.parts[4], 5);
    // The token must reach the service without appearing in the log at either level.
    EXPECT_FALSE(Log::Contains("apptok", LogLevel::Info) || Log::Contains("apptok", LogLevel::Error));
}

}  // namespace
