#pragma once
// Hides a HUD element that lies on a canvas above the screens (the money) while one of the popups
// is up, so a popup's veil covers everything under it.
#include <vector>

#include "platform/core/GameObject.h"

class CanvasGroup;

class HideUnderPopups : public Component {
public:
    std::vector<Ref<GameObject>> popups;
    void Awake() override;
    void LateUpdate() override;
    // True when one of the popups is shown (active and not scaled away).
    bool AnyPopupShown() const;

private:
    Ref<CanvasGroup> group_;
};
