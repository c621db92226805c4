#pragma once
// A UI icon drawn from vector shapes (coin, purse, diamond, key, jokers...), kept square and centred
// in its rectangle. `color` multiplies the icon's own colours; `grayscale` draws it grey (an upgrade
// the player cannot afford, a locked item).
#include "platform/ui/Graphic.h"
#include "platform/ui/IconShapes.h"

class VectorIcon : public Graphic {
public:
    VectorIcon() { raycastTarget = false; }
    explicit VectorIcon(IconKind k) : icon(k) { raycastTarget = false; }
    IconKind icon = IconKind::None;
    bool grayscale = false;
};
