#pragma once
// A scene that lays out every piece of the UI kit on the sky, for designers and the renderer's
// picture tests: buttons of each style (one pressed), icon buttons with a notification dot, HUD
// chips, badges, bars, a gauge, every vector icon, and a popup with its title ribbon.
#include "platform/core/GameObject.h"

class UIKitScene {
public:
    static constexpr const char* kSceneName = "uikit";
    static void Build();
};
