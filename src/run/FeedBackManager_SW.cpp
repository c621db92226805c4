/*
 * Shows short-lived effects at world positions. Floating texts are pooled: TakeText hands out a
 * hidden one or makes a new one, ShowFloatingText places and animates it, and the last tween hides
 * it again, which frees it for reuse. Smoke and splashes are fresh copies made by PlayCopy, which
 * times the removal of those that do not loop. The perfect effect replays particle systems already
 * in the scene and adds two floating texts.
 */
#include "run/FeedBackManager_SW.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

void FeedBackManager_SW::Awake() {
    instance = this;
}

// Counts live references only; dead ones stay in a pool's list until TakeText next clears it.
int FeedBackManager_SW::PooledTextCount() const {
    int n = 0;
    for (const TextPool* pool : {&poolFeedback, &poolPerfect, &poolPerfectValue})
        for (const auto& r : pool->items)
            if (r) ++n;
    return n;
}

namespace {
// Moves a floating text, of that half size in the world, across and down the camera's view so that
// it stays whole on screen where it rises to and lingers; `fit` is the share of its size that fits
// inside the screen's margins (1 when the whole text fits, less when it must be shrunk).
Vector3 KeepOnScreen(const Vector3& start, float rise, float halfWidth, float halfHeight, float& fit) {
    // Set first so that each early return leaves the caller's scale unchanged.
    fit = 1;
    const Camera* cam = Camera::main();
    if (!cam) return start;
    const Vector3 end = start + Vector3::up() * rise;
    const Vector3 s = cam->WorldToScreenPoint(end);
    // A point behind the camera has no useful screen position, so the text is left where it was
    // asked for.
    if (s.z <= 0) return start;
    const Vector3 right = cam->transform().right(), up = cam->transform().up();
    const Vector3 r = cam->WorldToScreenPoint(end + right);
    // Pixels per world unit at the text's depth, measured by projecting a second point one unit to
    // the camera's right. At 40 pixels per unit, a half width of 5 covers 200 pixels.
    const float perUnit = std::sqrt((r.x - s.x) * (r.x - s.x) + (r.y - s.y) * (r.y - s.y));
    // Guards the divisions by this value further down.
    if (perUnit < 1e-3f) return start;
    constexpr float kMargin = 24;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    // On a screen 1080 wide, 1032 pixels lie between the margins; a text 1200 pixels wide gets a
    // fit of 0.86.
    if (halfWidth > 0 && halfHeight > 0)
        fit = std::min({1.0f, (w - 2 * kMargin) / (2 * halfWidth * perUnit),
                        (h - 2 * kMargin) / (2 * halfHeight * perUnit)});
    // A screen smaller than its two margins would give a negative share.
    fit = std::max(fit, 0.0f);
    const float halfW = halfWidth * perUnit * fit, halfH = halfHeight * perUnit * fit;
    // The shift is worked out in pixels and turned into world units at the end. With the centre at
    // x 50 and a half width of 100, the left edge is at -50, so dx is 74 and brings it to the
    // margin of 24.
    float dx = 0, dy = 0;
    if (s.x - halfW < kMargin)
        dx = kMargin - (s.x - halfW);
    else if (s.x + halfW > w - kMargin)
        dx = (w - kMargin) - (s.x + halfW);
    if (s.y + halfH > h - kMargin) dy = (h - kMargin) - (s.y + halfH);
    return start + right * (dx / perUnit) + up * (dy / perUnit);
}

size_t CodePoints(const std::string& s) {
    // Skips UTF-8 continuation bytes, which have the form 10xxxxxx, so an accented letter stored
    // in two bytes counts as one character.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

GameObject* FeedBackManager_SW::TakeText(TextPool& pool, const Prefab& templ) {
    // Must come first: the loop below uses each reference without testing it.
    std::erase_if(pool.items, [](const Ref<GameObject>& r) { return !r || r->IsPendingDestroy(); });
    for (const auto& r : pool.items)
        if (!r->activeSelf()) return r.get();
    if (!templ) return nullptr;
    GameObject* made = Instantiate(templ, &transform());
    if (made) pool.items.emplace_back(made);
    return made;
}

void FeedBackManager_SW::ShowFloatingText(TextPool& pool, const Prefab& templ, const std::string& txt,
                                          const Vector3& p, float duration, const Color& c, float yDistance,
                                          float scale, Transform* parent) {
    GameObject* g = TakeText(pool, templ);
    if (!g) return;
    // A tween left from the text's last showing could otherwise shrink or hide it during this one.
    Tween::Cancel(g);
    g->transform.SetParent(parent ? parent : &transform());
    g->SetActive(true);
    if (TextMesh* text = g->GetComponentInChildren<TextMesh>(true)) {
        text->text = txt;
        text->color = c;
    }
    g->transform.localScale = Vector3::zero();
    // Faces the camera, a little askew.
    Quaternion facing = Quaternion::identity();
    if (const Camera* cam = Camera::main()) facing = cam->transform().rotation();
    g->transform.SetRotation(facing * Quaternion::AngleAxis(Random::Range(-7.5f, 7.5f), Vector3::forward()));
    // The random offset is added before the screen check, so the check covers the place where the
    // text really appears.
    Vector3 at = p + Vector3{Random::Range(-1.0f, 1.0f), Random::Range(0.0f, 1.0f), 0};
    if (!parent) {
        // A banner or bonus near the screen's edge is moved in so it is never cut.
        const TextMesh* text = g->GetComponentInChildren<TextMesh>(true);
        const float line = (text ? text->characterSize : 0.5f) * scale;
        float fit = 1;
        // Seven characters with a line height of 1 give a half width of 0.5 * 0.68 * 7 = 2.38 and
        // a half height of 0.5.
        at = KeepOnScreen(at, yDistance, 0.5f * 0.68f * line * static_cast<float>(CodePoints(txt)), 0.5f * line,
                          fit);
        scale *= fit;
    }
    g->transform.SetPosition(at);

    Tween::Scale(g, Vector3::one() * scale, 0.15f).setEase(Ease::OutBack);
    // Shrunk away it is hidden and handed back to the manager for the next text.
    Ref<GameObject> item = g;
    Ref<FeedBackManager_SW> self = this;
    // The delay lets the pop-in finish first: for a duration of 1.5 the shrink starts at 1.65
    // seconds and the text is hidden at 1.8.
    Tween::Scale(g, Vector3::zero(), 0.15f)
        .setDelay(duration + 0.15f)
        .setEase(Ease::InBack)
        .setOnComplete([item, self] {
            GameObject* o = item.get();
            if (!o) return;
            o->SetActive(false);
            // Taken off its parent, the pooled text does not go away when that parent is
            // destroyed.
            if (FeedBackManager_SW* m = self.get()) o->transform.SetParent(&m->transform());
        });
    // Under a parent the rise is local, so the text keeps following a parent that moves.
    if (parent)
        Tween::MoveLocalY(g, g->transform.localPosition.y + yDistance, 0.3f);
    else
        Tween::MoveY(g, g->transform.position().y + yDistance, 0.3f);
}

void FeedBackManager_SW::Show3DTMPFeedback(const std::string& txt, const Vector3& p, float duration,
                                           const Color& c, float scale, Transform* parent) {
    ShowFloatingText(poolFeedback, TMPFeedback, txt, p, duration, c, 2.0f, scale, parent);
}

void FeedBackManager_SW::Show3DTMPFeedbackPerfect(const std::string& txt, const Vector3& p, float duration,
                                                  const Color& c, float yDistance, float scale) {
    ShowFloatingText(poolPerfect, TMPFeedbackPerfect, txt, p, duration, c, yDistance, scale, nullptr);
}

void FeedBackManager_SW::Show3DTMPFeedbackPerfectValue(const std::string& txt, const Vector3& p,
                                                       float duration, const Color& c, float yDistance,
                                                       float scale) {
    ShowFloatingText(poolPerfectValue, TMPFeedbackPerfectValue, txt, p, duration, c, yDistance, scale,
                     nullptr);
}

// A null rotation keeps the one the template gives the copy. Returns null when there is no
// template or the copy could not be made.
GameObject* FeedBackManager_SW::PlayCopy(const Prefab& templ, const Vector3& p, const Quaternion* rotation) {
    if (!templ) return nullptr;
    GameObject* g = Instantiate(templ);
    if (!g) return nullptr;
    g->transform.SetPosition(p);
    if (rotation) g->transform.SetRotation(*rotation);
    // A duration of 1 and a particle lifetime of 2 remove the copy after 3 seconds. A looping
    // effect, or a copy without particles, gets no timed removal here.
    if (ParticleSystem* fx = g->GetComponentInChildren<ParticleSystem>(true)) {
        fx->Play();
        // A finished effect goes once its last particle is gone.
        if (!fx->loop) Destroy(g, fx->duration + fx->startLifetime);
    }
    return g;
}

void FeedBackManager_SW::LandSmoke(const Vector3& p) {
    if (GameObject* g = PlayCopy(SmokeLand, p, nullptr)) {
        // Read back from the copy because no rotation was passed in; SpawnSmoke then reuses it.
        smokeLandRotation = g->transform.rotation();
        smokeLandRotationKnown = true;
    }
}

void FeedBackManager_SW::SpawnSmoke(const Vector3& p) {
    // Upgrade smoke turns like the landing smoke, once that one is known.
    PlayCopy(SmokeSpawn, p, smokeLandRotationKnown ? &smokeLandRotation : nullptr);
}

void FeedBackManager_SW::PlayWaterEffect(const Vector3& position, const Color& color) {
    if (!waterEffects.empty())
        if (GameObject* splash = PlayCopy(waterEffects[0], position, nullptr))
            if (ParticleSystem* fx = splash->GetComponentInChildren<ParticleSystem>(true)) {
                // One colour key and one alpha key of 1: the whole splash has the water's colour.
                fx->colorOverLifetime = true;
                fx->colorOverLifetimeStart = {color.r, color.g, color.b, 1};
                fx->colorOverLifetimeEnd = {color.r, color.g, color.b, 1};
            }
    if (waterEffects.size() > 1) PlayCopy(waterEffects[1], position + Vector3::up(), nullptr);
}

void FeedBackManager_SW::Perfectparticules(const Vector3& posTraps, int countTraps, int valuePerfect) {
    // The list starts at two traps, so 2 gives entry 0 and 4 gives entry 2. A count outside the
    // list skips these particles, but the coin burst and both texts still play.
    const int entry = countTraps - 2;
    if (entry >= 0 && entry < static_cast<int>(listPerfectparticules.size()))
        if (ParticleSystem* fx = listPerfectparticules[static_cast<size_t>(entry)].get()) {
            fx->transform().SetPosition(posTraps);
            fx->Play();
        }
    const Vector3 up = Vector3::up(), forward = Vector3::forward(), right = Vector3::right();
    if (ParticleSystem* burst = CoinBurstPerfect.get()) {
        burst->transform().SetPosition(posTraps + up * 2 + forward * 6);
        burst->Play();
    }
    Show3DTMPFeedbackPerfect("PERFECT", posTraps + up * 3 + forward * 3, 1.5f, Color::white(), 5.0f, 2.0f);
    Show3DTMPFeedbackPerfectValue("+" + std::to_string(valuePerfect),
                                  posTraps + up * 2 + forward * 10 - right * 10, 1.5f, Color::white(), 5.0f,
                                  3.0f);
}
