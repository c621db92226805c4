#pragma once
// The water under the traps: a character that drops into it splashes and is gone.
#include "platform/core/GameObject.h"

class MeshRenderer;

class Out_Of_Game_TRIV_V2 : public Component {
public:
    static inline const std::string kPlayerTag = "Player";

    // The water surface whose colour tints the splash; the water's own renderer when not given.
    Ref<MeshRenderer> waterRenderer;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    // The water's colour lightened halfway to white.
    Color SplashColor() const;
};
