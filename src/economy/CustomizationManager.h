#pragma once
// The customisation shop's owner: its category tabs, the selected item, the "new" badge and the
// owned/all counters.
#include <functional>
#include <string>
#include <vector>

#include "economy/CustomizationGroup.h"

struct Group {
    std::string TitleCategorie;
    Ref<GameObject> PanelShop;
    std::vector<Ref<CustomizationGroup>> list;
    std::string Description;
};

class CustomizationManager : public Component {
public:
    static inline Ref<CustomizationManager> Instance;
    static inline const std::string kIdInUse = "ID Already in use";
    static constexpr Color kTabSelected{1, 0.92156863f, 0.015686275f, 1};
    static constexpr Color kTabIdle{0.5f, 0.5f, 0.5f, 1};

    std::vector<Group> AvailableGroups;
    Ref<GameObject> NEW_NotificationGO;
    Ref<CustomItem> m_CurrentlySelectedSkin;
    std::string currentIDBall;
    Ref<Text> TitleCat;
    std::vector<Ref<Image>> listB;  // the tab buttons' images
    int indexShop = 0;
    Ref<Text> description;
    std::vector<Ref<Text>> counterSkin;
    int currentSkin = 0;
    int maxSkin = 0;
    std::vector<std::string> customGroupIds;
    // Told when a tab is shown (the scene turns its page view there).
    std::function<void(int)> onTabShown;

    void Awake() override;
    void Start() override;

    void Select(CustomItem* item);
    void Deselect();
    void SetDescription(const std::string& text);
    void SetSkinCounter();
    void updateShopItems();
    CustomItem* NewSkinWithLevel(int levelPass);
    void CheckStarSkins();
    CustomItem* GetRewardSkin();
    bool CheckIdValid(const std::string& id);
    void GoRightShop();
    void GoLeftShop();
    void ShowTab(int index);
    void ChangePreview(CustomItem*) {}
    void SetMenuBall() {}

    // The star count (the template cash) and the level index the shop's conditions read.
    static int Stars();
    static int LevelIndex();
    static bool HasLevelManager();
};
