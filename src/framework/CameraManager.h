#pragma once
// Blurs the 3D view behind panels that ask for it and can stop the cameras from drawing.
#include <vector>

#include "platform/core/Camera.h"

// A blur effect on a camera: the renderer softens what that camera draws while it is on.
class CameraBlur : public Component {};

class CameraManager : public Component {
public:
    static inline Ref<CameraManager> Instance;
    std::vector<Ref<Camera>> ActiveCameras;
    Ref<Camera> MainCamera;
    Ref<CameraBlur> MainCameraBlur;
    Ref<CameraBlur> UICameraBlur;
    Ref<Camera> UICamera;
    std::vector<int> cullingMasks;

    void Awake() override;

    void SetMainCameraBlur(bool state);
    void SetUICameraBlur(bool state);
    void SetCamerasEnabled(bool state);
    void SetCameraEnabled(int camIndex, bool state);
};
