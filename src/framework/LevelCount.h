#pragma once
// Counts the launches of the program and the levels started in this run of it; kept across scene loads.
#include <string>

#include "platform/core/GameObject.h"

class LevelCount : public Component {
public:
    static inline Ref<LevelCount> Instance;
    static inline const std::string kCurrentSessionKey = "CurrentSessionKey";
    static inline const std::string kInstanceIsNull = "COUNT LEVEL INSTANCE IS NULL";
    static inline const std::string kConsecutiveLevel = "CONSECUTIVE LEVEL : ";

    int _currentConsecutiveLevel = 0;
    bool _hasShownPopup = false;
    int _lastLevelPopupWasShown = 0;

    void Awake() override;

    // The launch number, counted when the first counter of the run is created.
    static int CurrentSessionNumber();
};
