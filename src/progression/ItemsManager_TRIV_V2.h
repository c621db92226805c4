#pragma once
// The run items the player owns: reads each kind's stored count and hands the owned ones to the HUD's
// drawer. Items are granted by the development command only (--give-item).
#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "progression/Items.h"

class HUDManager_TRIV;

class ItemsManager_TRIV_V2 : public Component {
public:
    static inline Ref<ItemsManager_TRIV_V2> instance;
    static inline const std::string kDuplicate = "Two item with same type :: ";
    static inline const std::string kCleaned = "All items data clean !";

    HUDManager_TRIV* hudM = nullptr;
    std::vector<Ref<Items>> listItemsAvailables;
    std::map<Items::typeItem, Ref<Items>> dicoItems;
    std::vector<std::pair<Ref<Items>, int>> itemPlayerHave;  // owned kinds in configured order, count > 0

    void Awake() override;
    void Start() override;

    static void RemoveOneItem(Items::typeItem type);
    static void AdditemEditor(Items::typeItem type, int amountToAdd);
    static void CleanDataItems();
    static int Count(Items::typeItem type);
    // "moreCharacters" -> the kind; false for any other text.
    static bool ParseKind(const std::string& name, Items::typeItem& out);
};
