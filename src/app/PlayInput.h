#pragma once
// Where a player's finger goes on the game scene (a trap of the current platform, the spawn zone, a UI
// button by its object's name), and a hand that presses, holds, drags and releases the pointer there.
#include <string>

#include "platform/core/Math.h"

class Button;

namespace PlayInput {
// Trap `index` (0 left to right) of the current platform, on screen; false when there is none.
bool TrapPoint(int index, Vector2& screen);
int TrapCount();
// The middle of the spawn zone of the level's theme, on screen.
bool SpawnPoint(Vector2& screen);
// The button whose object is named `name`, when it is shown, pressable and not covered by another element.
Button* FindButton(const std::string& name);
bool ButtonPoint(const std::string& name, Vector2& screen);
}  // namespace PlayInput

class PointerHand {
public:
    // Puts the finger down (lifting it first when it is already down) and keeps it there.
    void Press(Vector2 screen);
    void MoveTo(Vector2 screen);
    void Release();
    // Down now, up after `frames` frames, so the game sees the finger for at least one frame.
    void Tap(Vector2 screen, int frames = 2);
    // Holds a key down for one frame.
    void TapKey(const std::string& key);
    // Once a frame, before the game's step reads the input.
    void Update();

    bool held() const { return held_; }
    Vector2 position() const { return position_; }
    // What the finger is on, for the bots: a trap index or -1.
    int heldTrap = -1;

private:
    bool held_ = false;
    Vector2 position_{};
    int releaseIn_ = -1;
    std::string keyHeld_;
    int keyFrames_ = 0;
};
