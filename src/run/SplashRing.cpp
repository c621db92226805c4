#include "run/SplashRing.h"

#include "platform/core/Engine.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Time.h"

void SplashRing::Awake() {
    if (!ring) ring = gameObject()->GetComponentInChildren<MeshRenderer>(true);
}

void SplashRing::Start() {
    Awake();  // a ring given later than its making
    Show();
}

float SplashRing::progress() const {
    return lifetime > 0 ? Mathf::Clamp01((age_ - delay) / lifetime) : 1.0f;
}

void SplashRing::Update() {
    age_ += Time::deltaTime;
    Show();
    if (age_ >= delay + lifetime && !gameObject()->IsPendingDestroy()) Destroy(gameObject());
}

void SplashRing::Show() {
    const float u = progress();
    // Fast at first and slowing down, like a ripple; it thins out as it goes.
    const float spread = 1 - (1 - u) * (1 - u);
    const float d = startDiameter + (endDiameter - startDiameter) * spread;
    transform().localScale = {d, 1, d};
    if (MeshRenderer* r = ring.get()) r->color.a = age_ < delay ? 0 : startAlpha * (1 - u) * (1 - u);
}
