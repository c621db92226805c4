/*
 * Lays flat cylinders as wave crests once, on a jittered grid, and afterwards only moves, scales
 * and recolours them. Start records the resting colour and scale of the shallow band and the foam,
 * then fills the crest list. Update computes each pose from those resting values and the current
 * time, so nothing accumulates from frame to frame.
 */
#include "run/WaterWaves.h"

#include <cmath>
#include <cstdint>

#include "platform/core/MeshRenderer.h"
#include "platform/core/Time.h"

namespace {
// The same scattering on every run, without drawing from the game's random numbers.
float Scatter(uint32_t i, uint32_t salt) {
    // The salt gives one index several unrelated values: position, length, phase and drift each
    // use their own.
    uint32_t h = i * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The low 24 bits over 2^24 give a value from 0 up to but not including 1, so a jittered crest
    // stays in its cell.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}
}  // namespace

// Keepouts hold z in their y fields. The half length widens the test along x only, because crests
// lie along x.
bool WaterWaves::Clear(float x, float z, float halfLength) const {
    constexpr float kMargin = 0.6f;
    for (const Keepout& k : keepouts)
        if (x + halfLength > k.min.x - kMargin && x - halfLength < k.max.x + kMargin &&
            z > k.min.y - kMargin && z < k.max.y + kMargin)
            return false;
    return true;
}

void WaterWaves::Start() {
    // Resting values are read once, so shallow and foam must be assigned before Start.
    if (MeshRenderer* s = shallow.get()) shallowRest_ = s->color;
    if (GameObject* f = foam.get()) foamRest_ = f->transform.localScale;
    // Crests on a scattered grid over the sea, none under the island or the traps.
    const int columns = 5;
    // Rounds up: 34 crests in 5 columns need 7 rows.
    const int rows = std::max(1, (crestCount + columns - 1) / columns);
    const float cellW = (areaMax.x - areaMin.x) / columns,
                cellD = (areaMax.y - areaMin.y) / static_cast<float>(rows);
    // Rejected spots are retried with later indices; the cap of 8 tries per crest ends the loop
    // when keepouts cover most of the area.
    for (uint32_t i = 0;
         static_cast<int>(crests_.size()) < crestCount && i < static_cast<uint32_t>(crestCount * 8); ++i) {
        // The index wraps round the grid: with 35 cells, i = 42 gives cell 7, which is column 2,
        // row 1.
        const uint32_t cell = i % static_cast<uint32_t>(columns * rows);
        const float cx = areaMin.x + cellW * (static_cast<float>(cell % columns) + Scatter(i, 1));
        const float cz = areaMin.y + cellD * (static_cast<float>(cell / columns) + Scatter(i, 2));
        const float length = 1.4f + 1.4f * Scatter(i, 3);
        if (!Clear(cx, cz, length * 0.5f + 0.6f)) continue;
        GameObject* g = CreatePrimitive(PrimitiveType::Cylinder, "Wave Crest", crestColor, &transform());
        g->transform.localPosition = {cx, surfaceY, cz};
        g->transform.localScale = {length, 0.002f, 0.16f};
        crests_.push_back({g->GetComponent<MeshRenderer>(),
                           {cx, surfaceY, cz},
                           length,
                           Scatter(i, 4) * 2 * Mathf::PI,
                           0.25f + 0.35f * Scatter(i, 5)});
    }
    // Poses the new crests at once, so they don't wait for the next frame at full colour.
    Update();
}

void WaterWaves::Update() {
    const float t = Time::time;
    const float w = 2 * Mathf::PI / std::max(0.1f, period);
    for (Crest& c : crests_) {
        MeshRenderer* r = c.renderer.get();
        if (!r) continue;
        // Each crest swells in, rolls a little toward the island and fades, out of step with the others.
        const float swell = std::sin(w * t + c.phase);
        // The negative half of the sine counts as zero, so a crest is invisible for half of each
        // period. Squaring softens the fade: a swell of 0.5 gives a quarter of the full alpha.
        const float shown = std::max(0.0f, swell);
        r->color.a = crestColor.a * shown * shown;
        Transform& tr = r->transform();
        tr.localPosition = c.home + Vector3{c.drift * std::sin(w * 0.5f * t + c.phase), 0, -0.35f * swell};
        tr.localScale = {c.length * (0.75f + 0.25f * shown), 0.002f, 0.1f + 0.1f * shown};
    }
    if (MeshRenderer* s = shallow.get()) {
        const float breath = 0.5f + 0.5f * std::sin(w * 0.6f * t);
        s->color = Color::LerpUnclamped(shallowRest_, Color::white(), 0.1f * breath);
        // Restores the resting alpha, so the blend toward white changes only the colour.
        s->color.a = shallowRest_.a;
    }
    if (GameObject* f = foam.get()) {
        const float swell = 1 + 0.015f * std::sin(w * 0.8f * t);
        f->transform.localScale = {foamRest_.x * swell, foamRest_.y, foamRest_.z * swell};
    }
}
