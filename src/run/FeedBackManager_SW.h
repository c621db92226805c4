#pragma once
// The run's small visual rewards: floating texts facing the camera, smoke, splashes, perfect particles.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Tween.h"

class ParticleSystem;

class FeedBackManager_SW : public Component {
public:
    static inline Ref<FeedBackManager_SW> instance;
    Prefab TMPFeedback;
    Prefab TMPFeedbackPerfect;
    Prefab TMPFeedbackPerfectValue;
    Prefab SmokeLand;
    Prefab SmokeSpawn;
    std::vector<Prefab> waterEffects;                        // splash (0) and the effect above it (1)
    std::vector<Ref<ParticleSystem>> listPerfectparticules;  // 2, 3 and 4 traps
    Ref<ParticleSystem> CoinBurstPerfect;

    void Awake() override;

    void Show3DTMPFeedback(const std::string& txt, const Vector3& p, float duration, const Color& c,
                           float scale, Transform* parent);
    void Show3DTMPFeedbackPerfect(const std::string& txt, const Vector3& p, float duration, const Color& c,
                                  float yDistance, float scale);
    void Show3DTMPFeedbackPerfectValue(const std::string& txt, const Vector3& p, float duration,
                                       const Color& c, float yDistance, float scale);
    void LandSmoke(const Vector3& p);
    void SpawnSmoke(const Vector3& p);
    void PlayWaterEffect(const Vector3& position, const Color& color);
    void Perfectparticules(const Vector3& posTraps, int countTraps, int valuePerfect);

    // Floating texts made so far of each template (shown and hidden), for checks.
    int PooledTextCount() const;

private:
    // Hidden texts wait here to be shown again instead of piling up under the manager.
    struct TextPool {
        std::vector<Ref<GameObject>> items;
    };
    GameObject* TakeText(TextPool& pool, const Prefab& templ);
    void ShowFloatingText(TextPool& pool, const Prefab& templ, const std::string& txt, const Vector3& p,
                          float duration, const Color& c, float yDistance, float scale, Transform* parent);
    GameObject* PlayCopy(const Prefab& templ, const Vector3& p, const Quaternion* rotation);

    TextPool poolFeedback;
    TextPool poolPerfect;
    TextPool poolPerfectValue;
    Quaternion smokeLandRotation{};
    bool smokeLandRotationKnown = false;
};
