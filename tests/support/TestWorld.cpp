/*
 * Puts the process-wide state of the platform and services into a known condition before each test
 * and takes it down afterwards. The constructor resets the statics, installs the fakes and creates
 * the engine last, so objects find everything in place. Step and Tap then move the game on by
 * fixed frames, and the ad helpers swap the fake network for a house network with chosen
 * behaviour.
 */
#include "TestWorld.h"

#include <unistd.h>

#include <atomic>

#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "framework/PopupManager.h"
#include "services/MonetizationManager.h"
#include "questions/QuestionContentCache.h"

namespace fs = std::filesystem;

namespace {
fs::path MakeTempDir() {
    // The process id separates test programs running side by side, the counter the tests within
    // one. Removing the folder first clears leftovers from an earlier process with the same id.
    static std::atomic<int> counter{0};
    const fs::path dir = fs::temp_directory_path() /
                         ("qc-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
}  // namespace

std::string TestWorld::GameNow() {
    std::string now = WallClock::Now().ToString();
    // Index 10 is the separator after a ten-character date such as 2026-12-23.
    now[10] = 'T';
    return now;
}

TestWorld::TestWorld() : dataDir_(MakeTempDir()) {
    Log::SetEcho(false);
    Log::ClearSink();
    Log::SetListener(nullptr);
    Random::InitState(12345);
    WallClock::SetFixed(2026, 12, 23, 12, 0, 0);
    Resources::SetContentRoot(QC_CONTENT_DIR);
    Resources::SetDataFolder(dataDir_);
    QuestionContentCache::Clear();  // each test converts its own question files
    PlayerPrefs::Open(dataDir_ / "prefs.json");
    Input::Reset();
    Screen::width = 1080;
    Screen::height = 1920;
    Audio::SetBackend(nullptr);
    Audio::SetHaptics(nullptr);
    Services::Reset();
    Services::SetHttp(&http_);
    Services::SetAds(&ads_);
    Services::SetAnalytics(&analytics_);
    Services::SetRemoteSettings(&remoteSettings_);
    Services::SetAttribution(&attribution_);
    Services::SetSocial(&social_);
    Services::SetCloudSave(&cloudSave_);
    Services::SetBrowser(&browser_);
    Services::SetSettings(ServiceSettings{});
    MonetizationManager::rewardedButtons.clear();
    MonetizationManager::restartCount = 0;
    PopupManager::RewardedAdCheck = nullptr;
    engine_ = std::make_unique<Engine>();
}

TestWorld::~TestWorld() {
    // The engine goes first, while the services and the store its objects may use still exist. The
    // house network goes after the reset, so Services never points to a freed one.
    engine_.reset();
    Services::Reset();
    houseAds_.reset();
    MonetizationManager::rewardedButtons.clear();
    PlayerPrefs::Close();
    WallClock::UseSystem();
    Input::Reset();
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dataDir_, ec);
}

// Takes the first button with that name. True means only that it was found and the pointer was
// sent there, not that the button reacted. Press and release each need their own frame.
bool TestWorld::Tap(const std::string& name) {
    for (Button* b : engine().FindObjectsOfType<Button>())
        if (b->name() == name) {
            const Vector2 at = b->GetComponent<RectTransform>()->ScreenRect().center();
            Press(at);
            Step();
            Release(at);
            Step();
            return true;
        }
    return false;
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Step(kFrame);
}

// The casts hold only while the null backends are in use, as the constructor leaves them by
// passing nullptr.
NullAudioBackend& TestWorld::audio() { return static_cast<NullAudioBackend&>(Audio::Backend()); }
NullHapticsBackend& TestWorld::haptics() { return static_cast<NullHapticsBackend&>(Audio::Haptics()); }

void TestWorld::ReopenPrefs() { PlayerPrefs::Open(dataDir_ / "prefs.json"); }

// Saving comes first so the new store can read the values back. BeforeRelaunch runs while the old
// objects still exist, AfterRelaunch once the new engine does. The fakes, the clock and the data
// folder carry over.
void TestWorld::Relaunch() {
    PlayerPrefs::Save();
    BeforeRelaunch();
    engine_.reset();
    Input::Reset();
    ReopenPrefs();
    engine_ = std::make_unique<Engine>();
    AfterRelaunch();
}

HouseAdNetwork& TestWorld::UseHouseAds(const HouseAdSettings& settings) {
    // Detached first because the assignment below destroys the network of an earlier call, which
    // Services would still point to.
    Services::SetAds(nullptr);
    houseAds_ = std::make_unique<HouseAdNetwork>(settings);
    Services::SetAds(houseAds_.get());
    return *houseAds_;
}

HouseAdNetwork& TestWorld::MakeRewardedAdsReady() {
    HouseAdSettings settings;
    // The common load time is about three frames at 60 per second; the rewarded unit overrides it
    // to load at once.
    settings.loadSeconds = 0.05f;
    settings.rewarded = {1.0f, 0.0f, 0.0f, 0.0f};
    return UseHouseAds(settings);
}

HouseAdNetwork& TestWorld::MakeRewardedAdsNeverReady() {
    HouseAdSettings settings;
    settings.loadSeconds = 0.05f;
    settings.rewarded.fillRate = 0.0f;
    return UseHouseAds(settings);
}

HouseAdNetwork& TestWorld::MakeRewardedAdsFailing() {
    HouseAdSettings settings;
    settings.loadSeconds = 0.05f;
    // Differs from the ready settings only in the last value, where 1 makes every show fail after
    // a good load.
    settings.rewarded = {1.0f, 0.0f, 0.0f, 1.0f};
    return UseHouseAds(settings);
}

MonetizationManager& TestWorld::CreateMonetizationManager() {
    GameObject* holder = engine_->CreateGameObject("Monetization Manager");
    MonetizationManager* manager = holder->AddComponent<MonetizationManager>();
    // One frame lets the manager start. The engine owns it, so the returned reference ends with
    // the engine, for example at Relaunch.
    Step();
    return *manager;
}
