#pragma once
// One slot of the run items drawer: the item's icon and count; a tap uses one.
#include "platform/core/Engine.h"

class Image;
class Text;
class Button;
class Items;
class ItemsManager_TRIV_V2;

class CaseItem_TRIV_V2 : public Component {
public:
    Ref<Image> imageItem;
    Ref<Text> countItemText;
    Ref<Button> button;
    Ref<ItemsManager_TRIV_V2> itemM;
    Ref<Items> item;
    int itemCount = 0;

    void InitCaseItem(Items* newItem, int count, bool empty);
    void ActivateItem();
};
