#pragma once
// One kind of run item the player may own: its icon, its price, and what using one does.
#include <string>

#include "platform/core/Engine.h"

class Items : public Component {
public:
    enum class typeItem { moreCharacters = 0, fiftyFifty = 1, passQuestion = 2 };
    static inline const std::string kActivate = "Activate item :: ";

    typeItem type = typeItem::moreCharacters;
    std::string spriteItem;  // an icon name ("icon/rally") or a picture "folder/name"
    int price = 0;

    virtual void Activate() = 0;

    // The kind's name, also the key its count is stored under.
    static std::string Name(typeItem t);
};
