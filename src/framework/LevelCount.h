#pragma once
// Counts the launches of the program and the levels started in this run of it; kept across scene loads.
#include <string>

#include "platform/GameObject.h"

class LevelCount : public Component {
public:
    static inline Ref<LevelCount> Instance;
    static inline const std::string kCurrentSessionKey = "CurrentSessionKey";

    int _currentConsecutiveLevel = 0;
    bool _hasShownPopup = false;
    int _lastLevelPopupWasShown = 0;

    void Awake() override;
    void OnDestroy() override;
    static int CurrentSessionNumber();

private:
    int sceneLoadsSeen_ = 0;
    void OnSceneLoaded();
    friend class LevelCountSceneHook;
};
