// The game scene's launch counter, consent lookup, sound and camera managers, and the title screen's
// settings popup with its switches and language button, pressed through pointer input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameSceneWorld.h"
#include "app/PlayInput.h"
#include "framework/CameraManager.h"
#include "framework/SessionManager.h"
#include "framework/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "questions/GDPRManager.h"
#include "questions/ToggleLanguage.h"

namespace {
// Drives the headless game scene with pointer taps and checks what that leaves in the preference
// store, the recorded HTTP requests and the scene's objects. A test has to call Load before it
// uses the helpers, because they find objects by name in the loaded scene and several dereference
// the result unchecked. The popup tests then go through OpenSettings, which waits for the growth
// to finish, and Press, which taps and steps past the release. A second Load stands for the next
// level of the same launch and Relaunch for a new launch, which separates state kept per scene,
// per launch and in the store.
class GameSettings : public GameSceneWorld {
public:
    GameObject* Popup() { return Find(GameCanvas::kSettingsPopup); }
    float PopupScale() { return Popup()->transform.localScale.x; }
    // FindButton yields null for a button that exists but can't be touched, such as one under the
    // popup's veil, so this tests reachability and not mere existence.
    bool Pressable(const std::string& name) { return PlayInput::FindButton(name) != nullptr; }

    // Presses the settings button and waits until the popup has grown to its full size.
    bool OpenSettings() {
        // Two waits in a row: up to 10 seconds for the button to become pressable, then up to 2
        // seconds (120 frames) for the scale to come within 0.0001 of 1. Tapping a switch before
        // that could miss it, as the popup is still growing.
        return ClickWhenShown(GameCanvas::kSettingsButton) &&
               RunUntil([&] { return std::fabs(PopupScale() - 1.0f) < 1e-4f; }, 2);
    }
    // False means the button could not be pressed and no tap was made, so callers assert on the
    // result.
    bool Press(const std::string& name) {
        if (!Click(name)) return false;
        Step(3);  // the tap's release
        return true;
    }
    // A missing button or label gives "(missing)", so a text comparison fails with a readable
    // value where a null pointer would crash the run. The label must still carry a Text.
    std::string LabelOf(const std::string& button) {
        GameObject* b = Find(button);
        const Transform* label = b ? b->transform.Find("Label") : nullptr;
        return label ? label->gameObject()->GetComponent<Text>()->text : "(missing)";
    }
    std::string SpriteOf(const std::string& name) { return Find(name)->GetComponent<Image>()->sprite; }
    // Counts exact address matches among all requests recorded since the last Clear.
    int Requests(const std::string& url) {
        int n = 0;
        for (const HttpRequest& r : http().requests())
            if (r.url == url) ++n;
        return n;
    }
};

TEST_F(GameSettings, LoadingTheSceneAgainCountsOneLaunch) {
    Load();
    EXPECT_EQ(PlayerPrefs::GetInt(SessionManager::kSessionCount, 0), 1);
    // Two more loads without a relaunch: a counter tied to the scene would now read 3.
    Load();
    Load();
    EXPECT_EQ(PlayerPrefs::GetInt(SessionManager::kSessionCount, 0), 1) << "levels are loads, not launches";
    EXPECT_TRUE(SessionManager::Instance);
}

TEST_F(GameSettings, TheSceneHasItsSoundAndCameraManagers) {
    Load();
    SoundManager* sound = SoundManager::Instance.get();
    ASSERT_NE(sound, nullptr);
    const std::vector<AudioSource*> sources = {sound->MenuSoundAudioSource.get(), sound->AmbiantSound.get(),
                                               sound->BackgroundMusicSource.get()};
    for (AudioSource* s : sources) EXPECT_NE(s, nullptr);
    // Three comparisons cover every pair, so no two roles share one source, where changing the
    // volume of one would change the other.
    EXPECT_NE(sources[0], sources[1]);
    EXPECT_NE(sources[1], sources[2]);
    EXPECT_NE(sources[0], sources[2]);
    EXPECT_EQ(sound->MuteButton.get(), Find("Sound Icon")->GetComponent<Image>());

    CameraManager* cameras = CameraManager::Instance.get();
    ASSERT_NE(cameras, nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(cameras->MainCamera.get(), Camera::main());
    // Asserted, not just expected, because front() on an empty list is undefined.
    ASSERT_EQ(cameras->ActiveCameras.size(), 1u);
    EXPECT_EQ(cameras->ActiveCameras.front().get(), Camera::main());
    EXPECT_EQ(cameras->cullingMasks.size(), 1u);
}

TEST_F(GameSettings, TheConsentManagerLooksTheCountryUpOnceUnlessItIsDoneOrRefused) {
    struct Case {
        const char* what;
        // Any value from 0 up is written to the store as an answer; -1 leaves the key absent.
        int storedAnswer;         // -1: none
        std::string settingsUrl;  // the service settings' geolocation address
        std::string expectedUrl;
        int expectedRequests;
    };
    const Case cases[] = {
        {"unconfigured: the placeholder", -1, "", "https://geolocation.invalid/json/", 1},
        {"configured in the service settings", -1, "https://geo.test", "https://geo.test/json/", 1},
        {"an answer is stored: the lookup is done", 1, "", "https://geolocation.invalid/json/", 0},
        {"not https: refused", -1, "http://geo.test", "http://geo.test/json/", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: relaunch first, then empty the store and the request list, then set
        // the service settings and the answer, and only then load, since the lookup starts with
        // the scene. Load puts back the tutorial and daily reward keys that DeleteAll removed.
        Relaunch();  // the country is asked once per launch
        PlayerPrefs::DeleteAll();
        http().Clear();
        ServiceSettings settings;
        settings.geolocationUrl = c.settingsUrl;
        Services::SetSettings(settings);
        if (c.storedAnswer >= 0) PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, c.storedAnswer);
        Load();
        Step(5);
        ASSERT_TRUE(GDPRManager::Instance);
        EXPECT_EQ(GDPRManager::Instance->GeolocationUrl(), c.expectedUrl);
        EXPECT_EQ(Requests(c.expectedUrl), c.expectedRequests);
        EXPECT_EQ(static_cast<int>(http().requests().size()), c.expectedRequests) << "no other request";
        // Its six windows are on the screens, all hidden until consent is asked for.
        for (const auto w : {GDPRManager::ConsentWindow::US, GDPRManager::ConsentWindow::FR,
                             GDPRManager::ConsentWindow::ES, GDPRManager::ConsentWindow::IT,
                             GDPRManager::ConsentWindow::DE, GDPRManager::ConsentWindow::PT}) {
            GameObject* window = GDPRManager::Instance->WindowObject(w).get();
            ASSERT_NE(window, nullptr) << GDPRManager::WindowName(w);
            EXPECT_FALSE(window->activeSelf()) << GDPRManager::WindowName(w);
        }
    }
    // The last case left its http address in the service settings, so the defaults are put back.
    Services::SetSettings(ServiceSettings{});
}

TEST_F(GameSettings, EveryLevelOfOneLaunchSharesOneCountryLookup) {
    Load();
    Step(5);
    Load();  // the next level: a new scene and a new consent manager
    Step(5);
    // The request list is not cleared in this test, so the counts add up: 1 after two loads, 2
    // after the relaunch.
    EXPECT_EQ(Requests("https://geolocation.invalid/json/"), 1);
    Relaunch();
    Load();
    Step(5);
    EXPECT_EQ(Requests("https://geolocation.invalid/json/"), 2) << "the next launch asks again";
}

TEST_F(GameSettings, TheSettingsButtonGrowsThePopupOverTheTitleScreenAndCloseShrinksIt) {
    Load();
    ASSERT_TRUE(RunUntil([&] { return Pressable(GameCanvas::kPlayButton); }, 5));
    EXPECT_FLOAT_EQ(PopupScale(), 0.0f);
    EXPECT_FALSE(Pressable(GameCanvas::kCloseSettingsButton)) << "a popup at scale 0 takes no touch";

    ASSERT_TRUE(OpenSettings());
    // Half a second more at 60 frames a second, to catch a popup that reaches full size and then
    // shrinks or overshoots.
    Step(30);
    EXPECT_FLOAT_EQ(PopupScale(), 1.0f) << "it stays open";
    for (const char* b : {GameCanvas::kSoundButton, GameCanvas::kMusicButton, GameCanvas::kVibrationButton,
                          GameCanvas::kLanguageButton, GameCanvas::kCloseSettingsButton})
        EXPECT_TRUE(Pressable(b)) << b;
    EXPECT_FALSE(Pressable(GameCanvas::kPlayButton)) << "the popup's veil covers the title screen";

    ASSERT_TRUE(Press(GameCanvas::kCloseSettingsButton));
    // Closing is compared with exactly 0, unlike the tolerance used for opening: a tiny leftover
    // scale would not count as closed.
    ASSERT_TRUE(RunUntil([&] { return PopupScale() == 0.0f; }, 2));
    EXPECT_TRUE(Pressable(GameCanvas::kPlayButton));
    EXPECT_TRUE(gm().Menu) << "no press went through to the title screen";
}

TEST_F(GameSettings, EachSwitchFlipsItsStoredSettingAndItsIcon) {
    struct Case {
        const char* button;
        const char* icon;
        std::string key;
        // The values expected in the store after the first and the second press. Music is stored
        // as a volume, so its "on" is 0.35 and not 1.
        float off, on;
    };
    const Case cases[] = {
        {GameCanvas::kSoundButton, "Sound Icon", "UserConfig_SoundFX", 0, 1},
        {GameCanvas::kVibrationButton, "Vibration Icon", "UserConfig_Vibration", 0, 1},
        {GameCanvas::kMusicButton, "Music Icon", "UserConfig_BackgroundMusicVolume", 0, 0.35f},
    };
    Load();
    ASSERT_TRUE(OpenSettings());
    // Music is stored as a float and the other two as ints, so each key is read with its own type.
    // A key that was never written reads as -1, which matches neither state.
    auto stored = [](const std::string& key) {
        return key == "UserConfig_BackgroundMusicVolume" ? PlayerPrefs::GetFloat(key, -1)
                                                         : static_cast<float>(PlayerPrefs::GetInt(key, -1));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(SpriteOf(c.icon), GameCanvas::kIconOn) << "on by default";
        ASSERT_TRUE(Press(c.button));
        EXPECT_FLOAT_EQ(stored(c.key), c.off);
        EXPECT_EQ(SpriteOf(c.icon), GameCanvas::kIconOff);
        // The second press restores the setting, so each switch leaves the others' starting state
        // alone and music ends at 0.35 for the check after the loop.
        ASSERT_TRUE(Press(c.button));
        EXPECT_FLOAT_EQ(stored(c.key), c.on);
        EXPECT_EQ(SpriteOf(c.icon), GameCanvas::kIconOn);
    }
    // The music source follows its switch.
    EXPECT_FLOAT_EQ(SoundManager::Instance->BackgroundMusicSource->volume, 0.35f);
}

TEST_F(GameSettings, SwitchedOffSettingsShowOffInTheNextScene) {
    Load();
    ASSERT_TRUE(OpenSettings());
    for (const char* b : {GameCanvas::kSoundButton, GameCanvas::kMusicButton, GameCanvas::kVibrationButton})
        ASSERT_TRUE(Press(b)) << b;
    // The new scene has to build its icons and music volume from the store, as no switch is
    // pressed in it. One press each was enough before, since all three start switched on.
    Load();
    for (const char* icon : {"Sound Icon", "Music Icon", "Vibration Icon"})
        EXPECT_EQ(SpriteOf(icon), GameCanvas::kIconOff) << icon;
    EXPECT_FLOAT_EQ(SoundManager::Instance->BackgroundMusicSource->volume, 0.0f);
}

TEST_F(GameSettings, TheLanguageButtonStepsToTheNextLanguageAndTheTitleScreenFollows) {
    Load();
    ASSERT_TRUE(OpenSettings());
    EXPECT_EQ(LabelOf(GameCanvas::kPlayButton), "TAP TO PLAY");
    EXPECT_EQ(SpriteOf("Language Flag"), "ImageQuestions_Sprites/flag_us");

    ASSERT_TRUE(Press(GameCanvas::kLanguageButton));
    EXPECT_EQ(LabelOf(GameCanvas::kPlayButton), "TIPPEN ZUM SPIELEN");
    EXPECT_EQ(LabelOf(GameCanvas::kSoundButton), "TON") << "the popup's own labels too";
    EXPECT_EQ(SpriteOf("Language Flag"), "ImageQuestions_Sprites/flag_de");
    // Two keys are written: one marks that the player picked a language, the other holds its
    // index, here 1 for German and 2 for Spanish after the next press.
    EXPECT_EQ(PlayerPrefs::GetInt(ToggleLanguage::kIsSetInSettings, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ToggleLanguage::kLanguageKey, -1), 1);

    // The popup is still open after a language change, so the button can be pressed again straight
    // away.
    ASSERT_TRUE(Press(GameCanvas::kLanguageButton));
    EXPECT_EQ(LabelOf(GameCanvas::kPlayButton), "TOCA PARA JUGAR");
    EXPECT_EQ(PlayerPrefs::GetInt(ToggleLanguage::kLanguageKey, -1), 2);

    // The pick holds in the next level's scene.
    Load();
    // Gives the new scene two more frames before its labels are read.
    Step(2);
    EXPECT_EQ(LabelOf(GameCanvas::kPlayButton), "TOCA PARA JUGAR");
    EXPECT_EQ(LabelOf(GameCanvas::kSettingsButton), "AJUSTES");
    EXPECT_EQ(SpriteOf("Language Flag"), "ImageQuestions_Sprites/flag_es");
}
}  // namespace
