#pragma once
// The water under the traps: a character that drops into it splashes and is gone.
#include "platform/core/Engine.h"

class MeshRenderer;

class Out_Of_Game_TRIV_V2 : public Component {
public:
    static inline const std::string kPlayerTag = "Player";

    // The water surface whose colour tints the splash; the water's own renderer when not given.
    Ref<MeshRenderer> waterRenderer;
    // Rings of foam laid on the water's surface where a character drops in (none when not given).
    Prefab splashRing;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // The water's colour lightened halfway to white.
    Color SplashColor() const;
};
