#pragma once
// The settings popup: grows in with a pulse when shown, shrinks away when closed.
#include "platform/core/GameObject.h"

class ToggleLanguage;

class SettingsButton : public Component {
public:
    static constexpr float kShowTime = 0.25f;
    static constexpr float kHideTime = 0.15f;

    Ref<GameObject> _settingsPopUpGO;  // scaled between 0 and 1
    Ref<ToggleLanguage> _toggle;       // the popup's language button; may be missing

    void DisplaySettingsPopup(bool display);
};
