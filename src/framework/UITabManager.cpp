/*
 * Keeps the row of tab buttons in step with the page view. Key presses and outside calls go
 * through SetPage, swipes arrive through the page view's change event, and both paths end in
 * UpdateButtons, which rereads the current page instead of tracking its own.
 */
#include "framework/UITabManager.h"

#include <array>
#include <string>

#include "platform/core/Input.h"

void UITabManager::Awake() {
    if (!pageView) pageView = gameObject()->GetComponentInChildren<PageView>(true);
    for (const Ref<UITab>& tab : AvailableTabs)
        if (UITab* t = tab.get()) t->gameObject()->SetActive(true);
}

void UITabManager::Start() {
    UpdateButtons();
    // A swipe changes the page too: the buttons follow it.
    if (PageView* view = pageView.get())
        pageChangedListener_ = view->onPageChanged.AddListener([self = Ref<UITabManager>(this)](int) {
            // The listener holds a Ref and not a bare pointer, so it can check that the manager
            // still exists.
            if (UITabManager* m = self.get()) m->UpdateButtons();
        });
}

void UITabManager::OnDestroy() {
    // 0 means that no listener was added.
    if (PageView* view = pageView.get(); view && pageChangedListener_ != 0)
        view->onPageChanged.RemoveListener(pageChangedListener_);
}

void UITabManager::Update() {
    static const std::array<std::string, 4> kPageKeys{"0", "1", "2", "3"};
    for (size_t i = 0; i < kPageKeys.size(); ++i)
        if (Input::GetKeyDown(kPageKeys[i])) {
            SetPage(static_cast<int>(i));
            return;
        }
}

void UITabManager::SetPage(int page) {
    if (page == kUpgradePage && displayTutoUpgrade) displayTutoUpgrade(false);
    if (PageView* view = pageView.get()) view->SetPage(page);
    UpdateButtons();
}

void UITabManager::UpdateButtons() {
    const PageView* view = pageView.get();
    // -1 matches no position, so without a page view every button is deselected.
    const int current = view ? view->currentPage() : -1;
    for (size_t i = 0; i < AvailableTabButtons.size(); ++i)
        if (UITabButton* b = AvailableTabButtons[i].get()) b->SetSelected(static_cast<int>(i) == current);
}
