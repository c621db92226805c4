#pragma once
// Turns the queued pointer events into the UI's pointer down/drag/up/click events, once per step,
// and finds the UI element under a screen point.
//
// Drawing (and so touch) order: root canvases by sortingOrder (higher on top; equal orders in
// creation order, the later on top), and inside a canvas depth first, a parent under its children and
// a later sibling over an earlier one. A nested canvas takes its root's order.
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"

class Button;
class Canvas;

class EventSystem {
public:
    // The event system of the running engine; null when there is none.
    static EventSystem* Current();

    // Called by the engine at the start of every step.
    void ProcessInput();

    // The topmost active Graphic with raycastTarget on under the point, on an active canvas, inside
    // every mask above it and under no canvas group that lets touches through; null when none.
    GameObject* RaycastUI(Vector2 screen) const;
    bool IsPointerOverUI(Vector2 screen) const { return RaycastUI(screen) != nullptr; }

    // How far (screen pixels) a held finger moves before a drag begins, unless the handler opts out.
    float pixelDragThreshold = 10;

    // The press in progress, for game code and tests.
    bool isPointerPressed() const { return pressed_; }
    bool isDragging() const { return pressed_ && data_.dragging; }
    GameObject* pressedObject() const { return press_.get(); }
    GameObject* draggedObject() const { return drag_.get(); }

    // The buttons of this engine that have woken and are not destroyed, in the order they woke;
    // destroyed ones are dropped once a frame. Readers of the screen (the bot, scripts) look here
    // rather than walking every object of the scene.
    const std::vector<Ref<Button>>& LiveButtons();
    // Called by a button when it wakes.
    void TrackButton(Button* b);

private:
    void PressAt(Vector2 screen);
    void MoveTo(Vector2 screen);
    void ReleaseAt(Vector2 screen, bool allowClick);
    void RefreshData(Vector2 screen);
    bool WalkForHit(GameObject* g, const Vector2& screen, GameObject*& hit) const;

    PointerEventData data_;
    bool pressed_ = false;
    Ref<GameObject> press_;
    Ref<GameObject> drag_;
    Ref<GameObject> clickTarget_;
    Ref<GameObject> lastRaycast_;
    std::vector<Ref<Button>> buttons_;
    int64_t buttonsPrunedAt_ = -1;  // frame of the last pass dropping destroyed buttons
    mutable std::vector<Canvas*> canvases_;  // scratch of RaycastUI, kept to avoid reallocating
};
