#pragma once
// The bot of the idle-template scene: collects the offline reward, buys the upgrades it can afford,
// plays levels, opens the loot box, takes the free spin of the wheel, claims finished daily challenges, and closes
// every screen it opened. It presses the scene's real buttons, and notes each step in the log.
#include <string>

class PointerHand;

class TemplateBot {
public:
    static constexpr float kPause = 0.35f;  // seconds between two presses
    static inline const std::string kLogPrefix = "Template bot: ";
    // Whether the template scene is the one running.
    static bool Active();
    void Think(PointerHand& hand, float now);
    int presses() const { return presses_; }

private:
    bool Press(PointerHand& hand, const std::string& button, const std::string& what);
    float last_ = -1;
    int step_ = 0;
    int presses_ = 0;
};
