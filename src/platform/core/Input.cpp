/*
 * Pointer events, key presses and typed text are queued here until the event system takes them at
 * its next step. Only the held-key list changes at once, so GetKey sees a press right away, while
 * GetKeyDown reads a separate per-frame list.
 */
#include "platform/core/Input.h"

#include <algorithm>

void Input::PointerDown(Vector2 p) {
    queue.push_back({PointerEventType::Down, p});
}
void Input::PointerMove(Vector2 p) {
    queue.push_back({PointerEventType::Move, p});
}
void Input::PointerUp(Vector2 p) {
    queue.push_back({PointerEventType::Up, p});
}

void Input::SetKey(const std::string& key, bool down) {
    const auto it = std::find(keysHeld.begin(), keysHeld.end(), key);
    // A repeated down for a held key queues no second press. A release leaves the queued press
    // alone, so a quick tap between steps still leaves its entry.
    if (down && it == keysHeld.end()) {
        keysHeld.push_back(key);
        keysDownQueued.push_back(key);
    } else if (!down && it != keysHeld.end()) {
        keysHeld.erase(it);
    }
}

void Input::TypeText(const std::string& utf8) {
    textQueued += utf8;
}

bool Input::GetKey(const std::string& key) {
    return std::find(keysHeld.begin(), keysHeld.end(), key) != keysHeld.end();
}

bool Input::GetKeyDown(const std::string& key) {
    return std::find(keysDownThisFrame.begin(), keysDownThisFrame.end(), key) != keysDownThisFrame.end();
}

void Input::Reset() {
    mousePosition = {};
    pointerHeld = pointerDownThisFrame = pointerUpThisFrame = false;
    queue.clear();
    keysHeld.clear();
    keysDownQueued.clear();
    keysDownThisFrame.clear();
    textQueued.clear();
    textThisFrame.clear();
    textInputWanted = false;
}
