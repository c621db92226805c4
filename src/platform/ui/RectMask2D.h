#pragma once
// Clips its object's subtree to its rectangle: nothing outside it is drawn or catches touches
// (the viewport of a scroll view or a page view).
#include "platform/core/GameObject.h"

class RectMask2D : public Component {};
