#pragma once
// The skin shop: the items in display order, the diamond price of the next random unlock, the
// random unlock with its hopping animation, and the skin the crowd wears.
#include <string>
#include <vector>

#include "economy/EquipableItem.h"
#include "platform/core/Engine.h"
#include "platform/core/ListenerList.h"
#include "platform/tween/Easing.h"
class ShopItem;
class Text;
class ScrollRect;

class ShopManager : public Component {
public:
    static inline Ref<ShopManager> Instance;
    static inline ListenerList<ShopItem*> OnItemUnlocked;
    static inline const std::string Key_CustomCarID = "FT_CustomCarID";
    static inline const std::string kExclusId = "Exclus";
    static inline const std::string kNoMoreItems = "No more items to unlock ! Aborting.";
    static inline const std::string kNoMoreSkins = "NO MORE SKINS TO UNLOCK";
    static inline const std::string kDuplicateIds = "ERROR : DUPLICATE IDS IN THE CUSTOM ITEM LIST !!!!";
    static inline const std::string kCheckThisId = "CHECK THIS ID : ";
    static inline const std::string kNoScroller = "You must fill in the scroll rect content";

    Ref<ScrollRect> scrollRect;
    std::vector<int> UnlockPrice;
    Ref<GameObject> SHOP_WORLD_GO;
    std::vector<Ref<EquipableItem>> AvailableItems;
    std::vector<std::string> ids;
    bool CanInteract = true;
    int RandomMovesBeforeUnlocking = 10;
    float RandomAnimationDuration = 3.0f;
    Ease RandomAnimationEase = Ease::OutQuad;
    int randomMoves = 0;
    std::vector<Ref<EquipableItem>> unlockableItems;
    int lastT = -1;
    Ref<GameObject> NotificationDotGO;
    Ref<Text> NotificationDotText;
    // Where the selected skin is shown large.
    Ref<GameObject> previewDisplayer;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    int CurrentUnlockPrice() const;
    int UnlockedItems() const;
    bool AllUnlocked() const { return UnlockedItems() >= static_cast<int>(AvailableItems.size()); }

    void TryUnlockRandom();
    void UnlockRandomItem();
    EquipableItem* GetRandomNotUnlockedItem();
    void ApplyCurrentItem();
    // What a character spawned now wears: the equipped item's skin, or the exclusive skin.
    Prefab EquippedSkin() const;
    std::string CurrentEquippedId() const;
    EquipableItem* CurrentlyEquipped() const;
    void SetEquipableItem(EquipableItem* item);
    void SetExclusItem();
    void UnlockSpecificItem(EquipableItem* item);
    void EquipSpecificItem(EquipableItem* item);
    void SelectItem(ShopItem* item);
    void DeselectAll();
    void AddToAvailableItems(EquipableItem* item);
    void GetCustomItemInChildren();
    void ResetScrollPosition();
    void UpdateNotificationDot();
    // Shows a skin's display model in the preview.
    void DisplayEquipableItem(EquipableItem* item);
    // The ids of the unlocked items, in list order (the cloud save keeps one byte per item).
    std::vector<bool> UnlockFlags() const;

private:
    std::vector<Ref<EquipableItem>> LockedItems() const;
    void FinishUnlock(EquipableItem* item);
    int idRandom_ = -1;
};
