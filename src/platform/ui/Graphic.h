#pragma once
// Base of every UI element that draws: a colour and whether it catches pointer rays.
#include "platform/core/GameObject.h"

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // State tint set by a button or slider (pressed, disabled); the renderer multiplies it into `color`.
    Color tint = Color::white();
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};
