/*
 * Turns places in the game into screen points and drives the pointer and keyboard input at them.
 * The lookups start from the current GameManager instance or the current engine on every call and
 * keep nothing between calls, so an answer holds only for the frame it was asked in. The hand
 * keeps the finger's state: a press lasts until a release, while taps and keys are counted down by
 * Update. Update therefore has to run once a frame, or a tapped finger stays down.
 */
#include "app/PlayInput.h"

#include "platform/ui/Button.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/Input.h"
#include "platform/ui/RectTransform.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/Theme_TRIV_V2.h"

namespace {
// Projects a world point through the main camera. Without a camera, or with the point at or behind
// the camera plane, it returns false and leaves `screen` as it was.
bool Project(const Vector3& world, Vector2& screen) {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vector3 p = cam->WorldToScreenPoint(world);
    if (p.z <= 0) return false;
    screen = {p.x, p.y};
    return true;
}

// Just under the top face, so the finger's ray meets the surface and not its edge.
constexpr float kSurfaceDepth = 0.05f;
}  // namespace

namespace PlayInput {
int TrapCount() {
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const PlatformScript_TRIV_V2* platform = gm ? gm->currentPlatform.get() : nullptr;
    return platform ? static_cast<int>(platform->listTrap.size()) : 0;
}

// The platform may have fewer traps than the caller expects and a slot may be empty, so both are
// checked before the position is read.
bool TrapPoint(int index, Vector2& screen) {
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const PlatformScript_TRIV_V2* platform = gm ? gm->currentPlatform.get() : nullptr;
    if (!platform || index < 0 || index >= static_cast<int>(platform->listTrap.size())) return false;
    const BehaviourTrap_TRIV_V2* trap = platform->listTrap[static_cast<size_t>(index)].get();
    if (!trap) return false;
    return Project(trap->transform().position() - Vector3{0, kSurfaceDepth, 0}, screen);
}

bool SpawnPoint(Vector2& screen) {
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    const Theme_TRIV_V2* theme = gm ? gm->currentTheme : nullptr;
    const GameObject* zone = theme ? theme->SpawnZone.get() : nullptr;
    if (!zone) return false;
    return Project(zone->transform.position() - Vector3{0, kSurfaceDepth, 0}, screen);
}

Button* FindButton(const std::string& name) {
    Engine* engine = Engine::Current();
    EventSystem* events = EventSystem::Current();
    if (!engine || !events) return nullptr;
    // Several objects may share the name, so a candidate that fails a test is skipped and the
    // search goes on to the next.
    for (Button* b : engine->FindObjectsOfType<Button>()) {
        if (b->name() != name || !b->IsInteractable()) continue;
        const auto* rt = b->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect rect = rt->ScreenRect();
        // A button scaled down to nothing (a closed popup's) is not there for a finger.
        if (rect.width < 2 || rect.height < 2) continue;
        // The ray may hit a child of the button, such as its label, so the loop climbs the parents
        // until it meets the button or runs out.
        const Vector2 centre = rect.center();
        // Pressable only when the finger would land on it and not on something drawn over it.
        for (GameObject* hit = events->RaycastUI(centre); hit;
             hit = hit->transform.parent() ? hit->transform.parent()->gameObject() : nullptr)
            if (hit == b->gameObject()) return b;
    }
    return nullptr;
}

bool ButtonPoint(const std::string& name, Vector2& screen) {
    const Button* b = FindButton(name);
    if (!b) return false;
    // FindButton returns only buttons that have a RectTransform, so this needs no null check.
    screen = b->GetComponent<RectTransform>()->ScreenRect().center();
    return true;
}
}  // namespace PlayInput

// Any pending timed release is cancelled here, so a plain press holds until Release. heldTrap is
// left alone: a caller that presses a trap sets it.
void PointerHand::Press(Vector2 screen) {
    if (held_) Input::PointerUp(position_);
    Input::PointerDown(screen);
    held_ = true;
    position_ = screen;
    releaseIn_ = -1;
}

void PointerHand::MoveTo(Vector2 screen) {
    if (!held_) return;
    Input::PointerMove(screen);
    position_ = screen;
}

// Does nothing when the finger is already up, so it may be called at any time.
void PointerHand::Release() {
    if (!held_) return;
    Input::PointerUp(position_);
    held_ = false;
    heldTrap = -1;
    releaseIn_ = -1;
}

// The countdown is set after Press because Press resets it to -1. With 2 frames, the first Update
// brings it to 1 and the second to 0, which lifts the finger.
void PointerHand::Tap(Vector2 screen, int frames) {
    Press(screen);
    heldTrap = -1;
    releaseIn_ = frames;
}

// Only one key is held at a time: a key still down is lifted before the new one goes down.
void PointerHand::TapKey(const std::string& key) {
    if (!keyHeld_.empty()) Input::SetKey(keyHeld_, false);
    Input::SetKey(key, true);
    keyHeld_ = key;
    keyFrames_ = 0;
}

void PointerHand::Update() {
    if (releaseIn_ > 0 && --releaseIn_ == 0) Release();
    // A key stays down from one frame to the next.
    if (!keyHeld_.empty() && ++keyFrames_ >= 2) {
        Input::SetKey(keyHeld_, false);
        keyHeld_.clear();
        keyFrames_ = 0;
    }
}
