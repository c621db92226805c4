/*
 * Turns a held finger into orders for the crowd. The pointer handlers record whether the finger is
 * down and where, and Update casts a ray from that spot each frame while the run accepts replies.
 * A trap under the ray gets the crowd; the spawn zone calls it back unless the traps are opening.
 */
#include "run/ControlTap_TRIV.h"

#include "platform/core/Camera.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"

void ControlTap_TRIV::Start() {
    gm = GameManager_TRIV_V2::instance.get();
    lvlM = LevelManager_TRIV_V2::Instance.get();
    mainCam = Camera::main();
    // With the characters' layers masked out, the ray passes through the crowd and reaches the
    // trap under it.
    layerIgnore = ~layerCharacter.value;
}

GameManager_TRIV_V2* ControlTap_TRIV::Run() {
    // The manager may not be set yet when Start runs, so an empty reference is looked up again.
    if (!gm) gm = GameManager_TRIV_V2::instance.get();
    return gm.get();
}

void ControlTap_TRIV::OnPointerDown(const PointerEventData& e) {
    const GameManager_TRIV_V2* run = Run();
    if (!run || run->Menu) return;
    PointerDown = true;
    posTouch = e.position;
}

void ControlTap_TRIV::OnDrag(const PointerEventData& e) {
    const GameManager_TRIV_V2* run = Run();
    if (!run || run->Menu) return;
    posTouch = e.position;
}

void ControlTap_TRIV::OnPointerUp(const PointerEventData& e) {
    if (GameManager_TRIV_V2* run = Run()) run->ReInitTimerSendPlayer();
    // Cleared even in the menu or without a manager, so a press cannot stay held.
    PointerDown = false;
}

void ControlTap_TRIV::Update() {
    GameManager_TRIV_V2* run = Run();
    if (!PointerDown || !run || !run->canReply || !raycast) return;
    if (!mainCam) mainCam = Camera::main();
    const Camera* cam = mainCam.get();
    if (!cam) return;
    if (!Physics::Raycast(cam->ScreenPointToRay(posTouch), hit, INFINITY, layerIgnore.value)) return;
    GameObject* touched = hit.gameObject();
    if (!touched) return;
    // A hit on a part of a trap (its floor, a flap) counts as the trap.
    BehaviourTrap_TRIV_V2* trap = touched->GetComponent<BehaviourTrap_TRIV_V2>();
    if (!trap)
        if (Transform* parent = touched->transform.parent())
            trap = parent->gameObject()->GetComponent<BehaviourTrap_TRIV_V2>();
    if (!trap) {
        if (touched->CompareTag(kSpawnTag) && !run->trapOpenning) run->BringBackCharacters(false);
        return;
    }
    if (!lvlM) lvlM = LevelManager_TRIV_V2::Instance.get();
    if (const LevelManager_TRIV_V2* lvl = lvlM.get(); lvl && lvl->tutorial) {
        // The tutorial asks for the first trap, then for the second.
        const PlatformScript_TRIV_V2* platform = run->currentPlatform.get();
        // State 1 accepts trap 0 and state 2 accepts trap 1; another state gives -1 and the touch
        // is ignored.
        const int wanted = lvl->tutoState == 1 ? 0 : (lvl->tutoState == 2 ? 1 : -1);
        if (!platform || wanted < 0 || static_cast<int>(platform->listTrap.size()) <= wanted ||
            platform->listTrap[static_cast<size_t>(wanted)].get() != trap)
            return;
    }
    if (!trap->DisabledByHint) run->SendPlayerOnTrap(trap);
}
