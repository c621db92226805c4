/*
 * Scales pointer positions to drawable pixels and flips them to a bottom-left origin, and lowers
 * key names; no state is kept between calls.
 */
#include "platform/sdl/InputMapping.h"

#include <cctype>

namespace InputMapping {
Vector2 WindowToScreen(float x, float y, int windowW, int windowH, int drawableW, int drawableH) {
    // With a window 540 wide and a drawable 1080 wide, sx is 2; a window of zero size scales by 1
    // instead of dividing by zero.
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
    return {x * sx, static_cast<float>(drawableH) - y * sy};
}

Vector2 TouchToScreen(float nx, float ny, int drawableW, int drawableH) {
    return {Mathf::Clamp01(nx) * static_cast<float>(drawableW),
            (1.0f - Mathf::Clamp01(ny)) * static_cast<float>(drawableH)};
}

std::string KeyName(const char* sdlName) {
    std::string out = sdlName ? sdlName : "";
    // The step through unsigned char matters: tolower is undefined for the negative values that
    // UTF-8 bytes can have as char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace InputMapping
