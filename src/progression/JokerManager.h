#pragma once
// Checks that the run accepts a joker now, asks the run controller for its effect, and spins the
// joker's coin over the screen. Every change of a joker count goes through the joker buttons it holds.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Easing.h"
#include "progression/JokerName.h"

class Joker;
class ParticleSystem;

class JokerManager : public Component {
public:
    static inline Ref<JokerManager> Instance;

    std::vector<Ref<Joker>> AvailableJokers;
    float AnimationRotationDuration = 1.0f;
    float AnimationRotationAngle = 720.0f;
    Ease AnimationRotationEase = Ease::OutCubic;
    Ref<GameObject> AnimationPanelGO;
    Ref<GameObject> CoinAnimationPivotGO;
    std::vector<Ref<GameObject>> JokerCoins;
    Ref<ParticleSystem> JokerParticleSystem;

    void Awake() override;

    void AddJoker(JokerName type, int count);
    bool TryUseJoker(JokerName type);
    void ShowJokerAnimation(JokerName type);
    void HideAllDescriptions(bool instantly);
};
