#pragma once
// The one address through which the run talks to its screen panels: each operation looks its panel up by
// name and hands the call on; a panel the scene does not have makes the call do nothing.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/UIPanel.h"
#include "framework/UIPanelName.h"
#include "run/LevelManagerLinks.h"

class Items;

class HUDManager_TRIV : public Component, public ILevelHud {
public:
    static inline Ref<HUDManager_TRIV> instance;
    std::map<UIPanelName, Ref<UIPanel>> listUI;

    void Awake() override;

    // GAMEPLAY
    void SetInfo(const std::string& infoText, const std::string& imageName);
    void SetQuestion(const std::string& questionText);
    void HideQuestion();
    void DisplayTimer(bool display);
    void StartTimer(float timer);
    void StopTimer();
    void DisplayProgressBar(bool display, int countQuestion);
    void SetCountQuestion(int index, int maxIndex) override;
    void SetPassProgress(int index, int maxQuestion);
    void SetPerfect(int countLevel);
    void CleanProgressPerfect(int maxLevel);
    void DisableChestUI();
    // Fills the gameplay drawer's item slots: one per owned kind, then empty slots to the end.
    void InitItemUI(const std::vector<std::pair<Ref<Items>, int>>& listItems);
    // TITLE_SCREEN
    void InitProgress(int current, int max);
    void SetProgressWorld(int toGo);
    void displayTutoUpgrade(bool display);
    // POPUP
    void InitPopUp(int level);
    // TUTO
    virtual void SetTutorial(int index);
    // LEVEL_SUCCESS
    void initGoldSuccess(int tmpGold);
    void InitSuccessPanel(bool realSuccess);
    void DislayFlawlessAnimation(int amount);

    template <class T>
    T* Panel(UIPanelName name) const {
        const auto it = listUI.find(name);
        return it == listUI.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

protected:
    // Every panel of the switcher on this object (or, failing that, of the scene's switcher) under its name.
    void FillFromSwitcher();
    // The panel of that name and kind, filling the map first if it is still empty; null when there is none.
    template <class T>
    T* Route(UIPanelName name) {
        if (listUI.empty()) FillFromSwitcher();
        return Panel<T>(name);
    }
};
