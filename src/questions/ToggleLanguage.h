#pragma once
// The language button: each press stores the pick and steps to the next language of the list.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

class ToggleLanguage : public Component {
public:
    static inline const std::string kIsSetInSettings = "IsSetInSettings";
    static inline const std::string kLanguageKey = "LanguageKey";
    static inline const std::string kUpdatingDisplay = "UPDATING SIPLAYYY";
    static inline const std::string kLanguageIndex = "LANGUAGE INDEX ";
    static inline const std::string kSetLanguageTo = " SET LANGUAGE TO ";
    static inline const std::string kSettingTutoQuestion = "SETTING TUTO QUESTION";

    Ref<Image> ButtonImage;
    int _languageIndex = 0;

    void Start() override;

    // The press, for the scene's button to call.
    void OnClick() { Toggle(); }
    void Toggle();
    void UpdateDisplay();

    // The player picked a language ("IsSetInSettings" is 0 or more).
    static bool IsLanguageSetInSettings();
    static int CurrentLanguageIndex();
};
