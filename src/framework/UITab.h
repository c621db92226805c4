#pragma once
// A page of a tab bar: a plain marker the tab manager shows when it is created.
#include "platform/core/GameObject.h"

class UITab : public Component {};
