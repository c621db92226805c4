/*
 * Picks a random point on the gradient once at start and paints the character's renderers with the
 * colour blended there.
 */
#include "run/RandomPlayerColor_TRIV.h"

#include <algorithm>

#include "platform/core/MeshRenderer.h"
#include "platform/core/Random.h"

// Keys must be in ascending time. Outside their range the nearest end key's colour holds; with no
// keys it is white.
Color RandomPlayerColor_TRIV::Evaluate(float t) const {
    if (RandomColor.empty()) return Color::white();
    if (t <= RandomColor.front().time) return RandomColor.front().color;
    for (size_t i = 1; i < RandomColor.size(); ++i) {
        const ColorKey& a = RandomColor[i - 1];
        const ColorKey& b = RandomColor[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // Keys at 0 and 1 with t = 0.25 give a quarter of the way from a to b.
            return Color::LerpUnclamped(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return RandomColor.back().color;
}

void RandomPlayerColor_TRIV::Start() {
    const Color c = Evaluate(Random::Range(0.0f, 1.0f));
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) r->color = c;
}
