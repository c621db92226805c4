/*
 * Checks the buttons of the settings screen: the vibration switch, the sliding menu and the
 * settings popup with its language button. The tests press a button through its public method,
 * then read the user settings, the icon, the recorded haptic pulses and the position or scale
 * after some frames. Pulses follow the vibration setting, and a press during a running animation
 * must cancel it.
 */
#include "FrameworkTestSupport.h"
#include "framework/SettingsButton.h"
#include "framework/ToggleSettingsMenu.h"
#include "framework/ToggleVibration.h"
#include "framework/UserConfig.h"
#include "platform/ui/Image.h"
#include "platform/tween/Tween.h"
#include "questions/ToggleLanguage.h"

namespace {

using Pulses = std::vector<HapticType>;

TEST_F(TestWorld, VibrationButtonConfirmsOnlyWhenSwitchingOn) {
    GameObject* g = NewGameObject("VibrationButton");
    ToggleVibration* button = g->AddComponent<ToggleVibration>();
    button->ButtonImage = g->AddComponent<Image>();
    button->ON = "Icons/vib_on";
    button->OFF = "Icons/vib_off";

    // Vibration starts out on, so the first press switches it off and the second switches it back
    // on.
    button->Toggle();
    EXPECT_FALSE(UserConfig::Vibration());
    EXPECT_EQ(button->ButtonImage->sprite, "Icons/vib_off");
    EXPECT_TRUE(haptics().played.empty());
    button->Toggle();
    EXPECT_TRUE(UserConfig::Vibration());
    EXPECT_EQ(button->ButtonImage->sprite, "Icons/vib_on");
    EXPECT_EQ(haptics().played, (Pulses{HapticType::MediumImpact}));
}

TEST_F(TestWorld, VibrationButtonWithMissingIconsSwitchesWithoutPulse) {
    ToggleVibration* button = NewGameObject("VibrationButton")->AddComponent<ToggleVibration>();
    // Starting from off makes this press a switch to on, the direction that normally gives a
    // pulse. The setting changes all the same; the missing references cost only the icon and the
    // pulse.
    UserConfig::SetVibration(false);
    button->Toggle();
    EXPECT_TRUE(UserConfig::Vibration());
    EXPECT_TRUE(haptics().played.empty());
    EXPECT_EQ(CountErrors("ToggleVibration : One or more public references aren't set. "), 1);
}

class MenuWorld : public TestWorld {
public:
    MenuWorld() {
        menuGo = NewGameObject("Menu");
        icon = NewGameObject("MenuIcon")->AddComponent<Image>();
        // Set before the toggle wakes, because the toggle takes this colour as the one for the
        // closed menu.
        icon->color = Color{0.2f, 0.3f, 0.4f, 1};
        menu = AddConfigured<ToggleSettingsMenu>(NewGameObject("MenuToggle"), [&](ToggleSettingsMenu& m) {
            m.MenuIcon = icon;
            m.MENU_GO = menuGo;
            m.IconColorOPEN = Color{1, 0.5f, 0, 1};
        });
    }
    float MenuX() const { return menuGo->transform.localPosition.x; }
    float IconAngle() const { return icon->transform().localEulerAngles().z; }

    GameObject* menuGo = nullptr;
    Image* icon = nullptr;
    ToggleSettingsMenu* menu = nullptr;
};

TEST_F(MenuWorld, CreationPutsTheMenuAwayAndKeepsTheIconColour) {
    // The menu is moved from 0 to 200 on creation, without waiting for a frame.
    EXPECT_FLOAT_EQ(MenuX(), 200);
    EXPECT_EQ(menu->IconColorCLOSED, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_FALSE(menu->MenuOpen);
}

TEST_F(MenuWorld, OpenSlidesInAndTurnsTheIconThenCloseGoesBack) {
    menu->Toggle();
    EXPECT_TRUE(menu->MenuOpen);
    EXPECT_EQ(icon->color, (Color{1, 0.5f, 0, 1}));
    RunFor(0.4f);
    EXPECT_NEAR(MenuX(), 0, 1e-3);
    EXPECT_NEAR(IconAngle(), 90, 0.05);

    // If this call were not ignored, it would add a third pulse to the list checked at the end.
    menu->Open();  // already open: nothing
    menu->Toggle();
    EXPECT_FALSE(menu->MenuOpen);
    EXPECT_EQ(icon->color, (Color{0.2f, 0.3f, 0.4f, 1}));
    RunFor(0.4f);
    EXPECT_NEAR(MenuX(), 200, 1e-3);
    // Adding a turn and taking the remainder makes a reported 360 count as 0: 720 leaves 0.
    EXPECT_NEAR(std::fmod(IconAngle() + 360.0f, 360.0f), 0, 0.05);
    menu->Close();  // already closed: nothing
    EXPECT_EQ(haptics().played, (Pulses{HapticType::MediumImpact, HapticType::LightImpact}));
}

TEST_F(MenuWorld, ADoublePressClosesTheMenuAndItEndsClosed) {
    menu->Toggle();
    // Three frames in, the opening slide is still running when the second press arrives. Closing
    // has to cancel it, or both slides would move the menu and the longer one would leave it open.
    Step(3);
    menu->Toggle();
    EXPECT_FALSE(menu->MenuOpen);
    EXPECT_EQ(haptics().played, (Pulses{HapticType::MediumImpact, HapticType::LightImpact}));
    RunFor(0.6f);
    EXPECT_NEAR(MenuX(), 200, 1e-3);  // the longer opening slide does not finish last
    EXPECT_FALSE(Tween::IsTweening(menuGo));
}

TEST_F(MenuWorld, PressesWithVibrationOffGiveNoPulse) {
    UserConfig::SetVibration(false);
    // One press opens and one closes, which covers both kinds of pulse.
    menu->Toggle();
    menu->Toggle();
    EXPECT_TRUE(haptics().played.empty());
}

TEST_F(TestWorld, SettingsPopupGrowsWithAPulseAndShrinksLinearly) {
    GameObject* popup = NewGameObject("SettingsPopup");
    popup->transform.localScale = Vector3::zero();
    SettingsButton* button = NewGameObject("Settings")->AddComponent<SettingsButton>();
    button->_settingsPopUpGO = popup;

    button->DisplaySettingsPopup(true);
    EXPECT_EQ(haptics().played, (Pulses{HapticType::LightImpact}));
    float largest = 0;
    // The peak is kept because the overshoot falls in the middle of the growth, which ends at
    // exactly 1.
    for (int i = 0; i < 16; ++i) {
        Step();
        largest = std::max(largest, popup->transform.localScale.x);
    }
    EXPECT_GT(largest, 1.01f);  // out-back
    EXPECT_FLOAT_EQ(popup->transform.localScale.x, 1);

    button->DisplaySettingsPopup(false);
    Step(4);
    // 0.15 s is 9 frames, so 4 of them leave 5/9, about 0.556; an eased shrink would give another
    // value. The 6 further frames make 10, past the end.
    EXPECT_NEAR(popup->transform.localScale.x, 1 - 4.0f / 9, 1e-3);  // 0.15 s with no curve
    Step(6);
    EXPECT_FLOAT_EQ(popup->transform.localScale.x, 0);
    EXPECT_EQ(haptics().played.size(), 1u);  // no pulse on closing

    // Closing while still opening: the grow is cancelled.
    button->DisplaySettingsPopup(true);
    Step(2);
    // After 2 frames the growth is still running, and left alone it would bring the scale back to
    // 1.
    button->DisplaySettingsPopup(false);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(popup->transform.localScale.x, 0);
}

}  // namespace

namespace {

TEST_F(TestWorld, SettingsPopupRefreshesItsLanguageButtonWhenShown) {
    SettingsButton* button = NewGameObject("Settings")->AddComponent<SettingsButton>();
    button->DisplaySettingsPopup(true);  // no popup and no language button: only the pulse
    EXPECT_EQ(haptics().played.size(), 1u);

    button->_toggle = NewGameObject("Language")->AddComponent<ToggleLanguage>();
    // Emptied so that the count covers just the lines written from here on.
    Log::ClearSink();
    button->DisplaySettingsPopup(true);
    EXPECT_EQ(CountErrors(ToggleLanguage::kUpdatingDisplay), 1);
    button->DisplaySettingsPopup(false);
    // Still 1: hiding the popup does not refresh the language button.
    EXPECT_EQ(CountErrors(ToggleLanguage::kUpdatingDisplay), 1);
}

}  // namespace
