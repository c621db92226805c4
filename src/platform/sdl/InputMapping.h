#pragma once
// How window input maps to the engine's screen space (pixels of the drawable, origin bottom-left).
#include <string>

#include "platform/core/Math.h"

namespace InputMapping {
// A mouse position in window coordinates (origin top-left) to screen pixels; the drawable can be
// larger than the window on high-density displays.
Vector2 WindowToScreen(float x, float y, int windowW, int windowH, int drawableW, int drawableH);
// A touch position normalised to 0..1 over the window (origin top-left) to screen pixels.
Vector2 TouchToScreen(float nx, float ny, int drawableW, int drawableH);
// The engine's key name: SDL's key name in lower case ("space", "escape", "a", "left shift").
std::string KeyName(const char* sdlName);
}  // namespace InputMapping
