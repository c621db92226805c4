#pragma once
// Starts the social SDK once per process for install tracking, and pauses the game while that SDK covers
// it. Kept across scene loads; copies of later loads destroy themselves.
#include <string>

#include "platform/core/GameObject.h"

class SocialManager : public Component {
public:
    static inline Ref<SocialManager> Instance;
    static inline const std::string kInitFailed = "Failed to Initialize the social SDK";
    static inline const std::string kResumed = "Resumed game";
    static inline const std::string kPaused = "Paused game";

    void Awake() override;

private:
    static void OnHideGame(bool gameShown);
};
