/*
 * Drains the queued input once per step into the state that the rest of the frame reads.
 */
#include "platform/EventSystem.h"

#include "platform/Input.h"

void EventSystem::ProcessInput() {
    Input::pointerDownThisFrame = false;
    Input::pointerUpThisFrame = false;
    Input::keysDownThisFrame.swap(Input::keysDownQueued);
    Input::keysDownQueued.clear();
    for (const PointerEvent& e : Input::queue) {
        Input::mousePosition = e.position;
        if (e.type == PointerEventType::Down) {
            Input::pointerHeld = true;
            // A press and a release in one batch set both frame flags but leave pointerHeld false.
            Input::pointerDownThisFrame = true;
        } else if (e.type == PointerEventType::Up) {
            Input::pointerHeld = false;
            Input::pointerUpThisFrame = true;
        }
    }
    Input::queue.clear();
}
