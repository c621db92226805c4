#pragma once
// One item button of the shop. Its identity is its object name; its unlock flag is stored under
// "FT_" + that name. An item whose price is 0 is unlocked from the start.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class Image;

class ShopItem : public Component {
public:
    static inline const std::string kKeyPrefix = "FT_";
    static inline const std::string kMustOverride = "Must override this to apply custom item;";

    Ref<Image> ButtonBackground;
    Color SelectedColor{1.0f, 0.85f, 0.2f, 1};
    Color DeselectedColor{1, 1, 1, 1};
    int Price = 1;

    const std::string& UniqueID() const { return name(); }
    std::string Key_Unlocked() const { return kKeyPrefix + UniqueID(); }
    bool IsUnlocked() const;

    virtual void Init() {}
    virtual void ApplyCustomItem();
    // The item's tap: select it and wear it if it is unlocked.
    virtual void Action();
    virtual void TryEquip();
    virtual void Deselect();
    virtual void Select();
    // flush false leaves the write to the caller's save.
    virtual void Unlock(bool flush = true);
};
