#pragma once
// Headless world for tests: a fresh engine, a preference store in a temporary folder, a fixed clock,
// a seeded random generator, a quiet log sink and the recording fakes. Use as a fixture
// (TEST_F(TestWorld, ...)) or derive from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"

class MonetizationManager;

class TestWorld : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    TestWorld();
    ~TestWorld() override;

    Engine& engine() { return *engine_; }
    void Step(int frames = 1);
    void RunFor(float seconds) { engine_->RunFor(seconds, kFrame); }

    // Pointer input at screen pixels (origin bottom-left); takes effect at the next step.
    void Press(Vector2 screen) { Input::PointerDown(screen); }
    void Drag(Vector2 screen) { Input::PointerMove(screen); }
    void Release(Vector2 screen) { Input::PointerUp(screen); }
    // Presses and lets go over the centre of the button of that object name, as a finger would (two
    // frames); false when no such button is in the scene.
    bool Tap(const std::string& name);

    // The recording null backends.
    NullAudioBackend& audio();
    NullHapticsBackend& haptics();

    // A fresh store over the same file, as the next launch would read it.
    void ReopenPrefs();
    // The next launch of the game: the store is saved, the engine and every object go, and a new
    // engine starts over a fresh store read from the same file.
    void Relaunch();
    // What a fixture drops before the engine goes, and sets up again on the new one.
    virtual void BeforeRelaunch() {}
    virtual void AfterRelaunch() {}

    const std::filesystem::path& dataDir() const { return dataDir_; }
    // The test's fixed clock as the game's --now option takes it, so a launched game lives on the same
    // day as the stores a test writes for it.
    static std::string GameNow();

    // The recording fakes, installed into Services for the test's lifetime.
    RecordingHttpClient& http() { return http_; }
    RecordingAdNetwork& ads() { return ads_; }
    RecordingAnalytics& analytics() { return analytics_; }
    RecordingRemoteSettings& remoteSettings() { return remoteSettings_; }
    RecordingAttribution& attribution() { return attribution_; }
    RecordingSocial& social() { return social_; }
    RecordingCloudSave& cloudSave() { return cloudSave_; }
    RecordingBrowser& browser() { return browser_; }

    // The real house-ad network in place of the recording fake, for the rest of the test.
    HouseAdNetwork& UseHouseAds(const HouseAdSettings& settings = {});
    // House ads whose rewarded unit always fills at once, never fills, or fills and then fails to
    // show; every other unit keeps the common settings.
    HouseAdNetwork& MakeRewardedAdsReady();
    HouseAdNetwork& MakeRewardedAdsNeverReady();
    HouseAdNetwork& MakeRewardedAdsFailing();
    // The advertising manager, made as the game scene makes it (on a kept object), after one step
    // its ad network has started; with house ads ready, a further RunFor(0.1f) loads them.
    MonetizationManager& CreateMonetizationManager();

private:
    std::filesystem::path dataDir_;
    RecordingHttpClient http_;
    RecordingAdNetwork ads_;
    RecordingAnalytics analytics_;
    RecordingRemoteSettings remoteSettings_;
    RecordingAttribution attribution_;
    RecordingSocial social_;
    RecordingCloudSave cloudSave_;
    RecordingBrowser browser_;
    std::unique_ptr<HouseAdNetwork> houseAds_;
    std::unique_ptr<Engine> engine_;
};
