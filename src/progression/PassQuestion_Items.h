#pragma once
// The pass-question item: used and counted, it has no effect of its own.
#include "progression/Items.h"

class PassQuestion_Items : public Items {
public:
    PassQuestion_Items() { type = typeItem::passQuestion; }
    void Activate() override;
};
