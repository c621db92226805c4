/*
 * Reacts to a tagged character touching the water by playing a splash tinted from the water's
 * colour, laying a foam ring and destroying the character. The position is read first, since the
 * effects need it and the character is destroyed last.
 */
#include "run/Out_Of_Game_TRIV_V2.h"

#include "platform/physics/Collider.h"
#include "platform/core/Engine.h"
#include "platform/core/MeshRenderer.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"

void Out_Of_Game_TRIV_V2::Start() {
    if (!waterRenderer) waterRenderer = gameObject()->GetComponentInChildren<MeshRenderer>(true);
}

Color Out_Of_Game_TRIV_V2::SplashColor() const {
    const Color water = waterRenderer ? waterRenderer->color : Color::white();
    // Each channel is averaged with 1, alpha included: 0.2 becomes 0.6.
    return {(water.r + 1) / 2, (water.g + 1) / 2, (water.b + 1) / 2, (water.a + 1) / 2};
}

void Out_Of_Game_TRIV_V2::OnTriggerEnter(Collider& other) {
    GameObject* g = other.gameObject();
    // An object already due for destruction is ignored, so it does not splash again.
    if (!g || g->IsPendingDestroy() || !g->CompareTag(kPlayerTag)) return;
    const Vector3 at = g->transform.position();
    if (FeedBackManager_SW* fb = FeedBackManager_SW::instance.get()) fb->PlayWaterEffect(at, SplashColor());
    if (splashRing)
        if (const Collider* own = GetComponent<Collider>()) {
            // Just over the shallows and the crests that lie on the surface.
            constexpr float kOverSurface = 0.06f;
            // The ring lies below the character's x and z, at the top of this object's own
            // collider.
            Instantiate(splashRing, {at.x, own->WorldBounds().max.y + kOverSurface, at.z},
                        Quaternion::identity());
        }
    // A character's collider may sit on one of its parts: the whole character goes.
    const CharactereScript_TRIV_V2* character = g->GetComponentInParent<CharactereScript_TRIV_V2>();
    Destroy(character ? character->gameObject() : g);
}
