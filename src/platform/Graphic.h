#pragma once
// Base of every UI element that draws: a colour and whether it catches pointer rays.
#include "platform/GameObject.h"

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};
