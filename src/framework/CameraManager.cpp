/*
 * Blanks and restores cameras through their culling masks and switches the blur effects. Awake
 * records one mask per entry of ActiveCameras, and SetCameraEnabled looks it up by the same index,
 * so the list must keep its order afterwards.
 */
#include "framework/CameraManager.h"

void CameraManager::Awake() {
    Instance = this;
    MainCamera = Camera::main();
    cullingMasks.clear();
    // An empty slot still gets an entry, which keeps the indices aligned.
    for (auto& c : ActiveCameras) cullingMasks.push_back(c ? c->cullingMask : 0);
}

void CameraManager::SetMainCameraBlur(bool state) {
    if (CameraBlur* blur = MainCameraBlur.get()) blur->SetEnabled(state);
}

void CameraManager::SetUICameraBlur(bool state) {
    if (CameraBlur* blur = UICameraBlur.get()) blur->SetEnabled(state);
    // The UI camera is off while the blur is on.
    if (Camera* ui = UICamera.get()) ui->SetEnabled(!state);
    SetMainCameraBlur(state);
}

void CameraManager::SetCamerasEnabled(bool state) {
    for (size_t i = 0; i < ActiveCameras.size(); ++i) SetCameraEnabled(static_cast<int>(i), state);
}

void CameraManager::SetCameraEnabled(int camIndex, bool state) {
    if (camIndex < 0 || camIndex >= static_cast<int>(ActiveCameras.size())) return;
    Camera* cam = ActiveCameras[static_cast<size_t>(camIndex)].get();
    if (!cam) return;
    // A mask of 0 draws no layer; a camera added after Awake has no recorded mask and gets 0
    // either way.
    cam->cullingMask = state && static_cast<size_t>(camIndex) < cullingMasks.size() ? cullingMasks[static_cast<size_t>(camIndex)] : 0;
}
