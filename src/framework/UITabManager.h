#pragma once
// A tab bar over a horizontally snapping page view: one button per page, the shown page's button selected;
// the number keys 0 to 3 switch pages too.
#include <functional>
#include <vector>

#include "framework/UITab.h"
#include "framework/UITabButton.h"
#include "platform/ui/PageView.h"

class UITabManager : public Component {
public:
    // The upgrade manager sets this to stop its upgrade tutorial (called with false when the upgrade page
    // opens); unset while there is no upgrade manager.
    static inline std::function<void(bool)> displayTutoUpgrade;
    static constexpr int kUpgradePage = 1;

    Ref<PageView> pageView;  // found on the tab manager's object or below it when not set
    std::vector<Ref<UITab>> AvailableTabs;
    std::vector<Ref<UITabButton>> AvailableTabButtons;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetPage(int page);
    // The button at position i is selected exactly when i is the page view's current page.
    void UpdateButtons();

private:
    int pageChangedListener_ = 0;
};
