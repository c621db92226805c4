#pragma once
// The sliding settings menu: slides in from the side with a turn of its icon, and back out.
#include "platform/tween/Easing.h"
#include "platform/core/GameObject.h"

class Image;

class ToggleSettingsMenu : public Component {
public:
    static constexpr float kOpenTime = 0.35f;
    static constexpr float kCloseTime = 0.25f;
    static constexpr float kIconTurnTime = 0.35f;
    static constexpr float kOpenIconAngle = 90.0f;

    Ref<Image> MenuIcon;
    Color IconColorOPEN = Color::white();
    Color IconColorCLOSED = Color::white();  // taken from the icon when the menu is created
    float ClosedOffset = 200;
    Ref<GameObject> MENU_GO;
    bool MenuOpen = false;

    void Awake() override;

    void Toggle();
    void Open();
    void Close();

private:
    void Slide(float toX, float time, Ease ease);
    int slideTweenId_ = -1;
};
