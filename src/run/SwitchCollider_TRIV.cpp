/*
 * ColliderGame stays hidden until the first object tagged kPlayerTag enters; this trigger's own
 * object is then switched off.
 */
#include "run/SwitchCollider_TRIV.h"

#include "platform/physics/Collider.h"

void SwitchCollider_TRIV::Start() {
    if (GameObject* g = ColliderGame.get()) g->SetActive(false);
}

void SwitchCollider_TRIV::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag(kPlayerTag)) return;
    if (GameObject* g = ColliderGame.get()) g->SetActive(true);
    gameObject()->SetActive(false);
}
