#pragma once
// A ring of foam that spreads on the water where a character dropped in, fades and is gone.
#include "platform/core/GameObject.h"

class MeshRenderer;

class SplashRing : public Component {
public:
    float lifetime = 0.9f;       // seconds from the splash to the ring's end
    float delay = 0;             // seconds before it shows (the second ring follows the first)
    float startDiameter = 0.5f;  // world units
    float endDiameter = 2.6f;
    float startAlpha = 0.9f;
    Ref<MeshRenderer> ring;

    void Awake() override;
    void Start() override;
    void Update() override;
    // How far the ring has gone, 0 at the splash to 1 at its end (0 while it waits).
    float progress() const;

private:
    void Show();
    float age_ = 0;
};
