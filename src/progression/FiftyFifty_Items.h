#pragma once
// The fifty-fifty item: used and counted, it has no effect of its own.
#include "progression/Items.h"

class FiftyFifty_Items : public Items {
public:
    FiftyFifty_Items() { type = typeItem::fiftyFifty; }
    void Activate() override;
};
