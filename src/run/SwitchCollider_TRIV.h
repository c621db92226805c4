#pragma once
// A trigger that swaps itself for another collider once a character has passed through it.
#include "platform/core/GameObject.h"

class SwitchCollider_TRIV : public Component {
public:
    static inline const std::string kPlayerTag = "Player";

    Ref<GameObject> ColliderGame;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
