#pragma once
// Marks the objects that hold a joker button.
#include "platform/core/Engine.h"

class JokerButton : public Component {};
