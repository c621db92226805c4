#pragma once
// The item that adds characters to the crowd.
#include "progression/Items.h"

class MoreCharacters_Items : public Items {
public:
    MoreCharacters_Items() { type = typeItem::moreCharacters; }
    int characterToADD = 5;
    void Activate() override;
};
