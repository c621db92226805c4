#pragma once
// What the UI's pointer handlers learn about the finger: where it is, where it went down, and which
// objects the press and the ray are on (valid during the call only).
#include "platform/core/Math.h"

class GameObject;

struct PointerEventData {
    Vector2 position;                    // screen pixels, origin bottom-left
    Vector2 pressPosition;               // where the finger went down
    Vector2 delta;                       // movement since the previous pointer event
    GameObject* pointerPress = nullptr;  // the object handling the press (null once a drag took it over)
    GameObject* pointerDrag = nullptr;   // the object receiving the drag
    GameObject* pointerCurrentRaycast = nullptr;  // the topmost UI element under the finger now
    bool dragging = false;
    bool eligibleForClick = false;
    // A potential-drag handler clears this to get the drag from the first movement (sliders, play area).
    bool useDragThreshold = true;
};
