#pragma once
// The loot-box panel: the box is tapped a random number of times until it opens and shows one of its
// cash rewards; a second after that, a tap closes the panel. The drawn amount is credited to the
// template cash when the box opens.
#include <functional>
#include <string>
#include <vector>

#include "framework/UIPanel.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"

class Text;

class UIPanelLootBox : public UIPanel {
public:
    std::vector<int> AvailableCashRewards{50, 100, 200};
    Ref<GameObject> LootBoxGO;
    Ref<GameObject> RewardPanel;
    Ref<GameObject> CloseButtonGO;
    Vector2 TapsToOpen{3, 6};  // lowest (inclusive) and highest (exclusive) tap count
    Vector3 TapAmplitude{20, 20, 0};
    float TapDuration = 0.1f;
    Ease TapEase = Ease::OutQuad;
    int currentTaps = 0;
    int tapsToOpen = 0;
    bool opened = false;
    int ltTap = -1, ltTap2 = -1;
    Vector3 defaultPosition{};
    bool canClose = false;
    Ref<Text> CashAmountDisplayer;
    int lastReward = 0;
    // Whether the opened box pays its amount into the template cash.
    bool creditReward = true;
    // Where a closed panel goes when there is no panel switcher (the scene closes its screen).
    std::function<void()> onClosed;

    void Show(float animDuration) override;
    void Action();
    void ClaimReward();
    void AllowClose();
    void ClosePanel();
};
