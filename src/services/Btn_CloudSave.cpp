/*
 * Polls the cloud save manager every frame and swaps two pictures when its switch changes; a press
 * flips the switch there and refreshes at once.
 */
#include "services/Btn_CloudSave.h"

#include "services/GameCenterRemoteSave.h"

void Btn_CloudSave::Start() {
    CheckHasRemoteSaveState();
}

void Btn_CloudSave::Update() {
    CheckHasRemoteSaveState();
}

void Btn_CloudSave::SwitchCloudSaveState() {
    if (!gameCenter) gameCenter = GameCenterRemoteSave::Instance;
    if (GameCenterRemoteSave* g = gameCenter.get()) g->SwitchRemoteSave();
    CheckHasRemoteSaveState();
}

void Btn_CloudSave::CheckHasRemoteSaveState() {
    // Looked up again until found, since the manager may appear after this control; until then the
    // pictures stay as they are.
    if (!gameCenter) gameCenter = GameCenterRemoteSave::Instance;
    const GameCenterRemoteSave* g = gameCenter.get();
    if (!g) return;
    const bool on = g->hasRemoteSaveActivated;
    // The pictures are set on the first look too, whatever they showed when built.
    if (shownOnce_ && on == lastHasRemoteState) return;
    shownOnce_ = true;
    lastHasRemoteState = on;
    if (GameObject* yes = hasRemoteSave.get()) yes->SetActive(on);
    if (GameObject* no = hasNotRemoteSave.get()) no->SetActive(!on);
}
