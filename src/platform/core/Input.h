#pragma once
// Pointer, touch and key state. The window backend, the script player and tests feed it; the
// event system turns queued pointer events into UI pointer down/drag/up at the next step.
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
};

enum class PointerEventType { Down, Move, Up };

struct PointerEvent {
    PointerEventType type;
    Vector2 position;  // screen pixels, origin bottom-left (as the engine's screen space)
};

struct Input {
    // Feeding (backend, scripts, tests).
    static void PointerDown(Vector2 screen);
    static void PointerMove(Vector2 screen);
    static void PointerUp(Vector2 screen);
    static void SetKey(const std::string& key, bool down);
    // Typed text (UTF-8), as the window's text input events give it; it reaches the focused text field
    // at the next step.
    static void TypeText(const std::string& utf8);
    static void Reset();

    // Reading (game code).
    static bool GetMouseButton(int button = 0) { return pointerHeld; }
    static bool GetMouseButtonDown(int button = 0) { return pointerDownThisFrame; }
    static bool GetMouseButtonUp(int button = 0) { return pointerUpThisFrame; }
    static int touchCount() { return pointerHeld ? 1 : 0; }
    static bool GetKey(const std::string& key);
    static bool GetKeyDown(const std::string& key);

    static inline Vector2 mousePosition{};
    static inline bool pointerHeld = false;
    static inline bool pointerDownThisFrame = false;
    static inline bool pointerUpThisFrame = false;

    // Consumed by the event system at each step.
    static inline std::vector<PointerEvent> queue;
    static inline std::vector<std::string> keysHeld;
    static inline std::vector<std::string> keysDownQueued;
    static inline std::vector<std::string> keysDownThisFrame;
    static inline std::string textQueued;
    static inline std::string textThisFrame;  // what was typed since the last step
    // Set while a text field has focus: the window then turns its text input (and on-screen keyboard) on.
    static inline bool textInputWanted = false;
};
