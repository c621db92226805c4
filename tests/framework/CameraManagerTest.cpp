/*
 * Checks that a camera manager blanks cameras by zeroing their culling masks, and that blurring
 * the interface replaces its live camera. The fixture wakes the manager with its cameras and blurs
 * already filled in, since the masks to restore are recorded on creation. The tests then call the
 * manager and read the cameras and blurs directly, with no frame run in between.
 */
#include "FrameworkTestSupport.h"
#include "framework/CameraManager.h"

namespace {

class CameraWorld : public TestWorld {
public:
    CameraWorld() {
        GameObject* mainGo = NewGameObject("Main Camera");
        mainGo->tag = "MainCamera";
        world = mainGo->AddComponent<Camera>();
        // Bits 0, 1 and 3; the interface camera has bit 5 alone, so masks given back to the wrong
        // camera would show.
        world->cullingMask = 0b1011;
        mainBlur = mainGo->AddComponent<CameraBlur>();
        mainBlur->SetEnabled(false);
        GameObject* uiGo = NewGameObject("UI Camera");
        ui = uiGo->AddComponent<Camera>();
        ui->cullingMask = 1 << 5;
        uiBlur = uiGo->AddComponent<CameraBlur>();
        uiBlur->SetEnabled(false);
        manager = AddConfigured<CameraManager>(NewGameObject("Cameras"), [&](CameraManager& m) {
            m.ActiveCameras = {world, ui};
            m.MainCameraBlur = mainBlur;
            m.UICameraBlur = uiBlur;
            m.UICamera = ui;
        });
    }
    Camera* world = nullptr;
    Camera* ui = nullptr;
    CameraBlur* mainBlur = nullptr;
    CameraBlur* uiBlur = nullptr;
    CameraManager* manager = nullptr;
};

TEST_F(CameraWorld, CreationFindsTheMainCameraAndRecordsTheMasks) {
    EXPECT_EQ(CameraManager::Instance.get(), manager);
    EXPECT_EQ(manager->MainCamera.get(), world);
    // The masks stand in the order of ActiveCameras: index 0 is the world camera, index 1 the
    // interface one.
    EXPECT_EQ(manager->cullingMasks, (std::vector<int>{0b1011, 1 << 5}));
}

TEST_F(CameraWorld, SwitchedOffCamerasDrawNothingAndGetTheirMasksBack) {
    manager->SetCamerasEnabled(false);
    EXPECT_EQ(world->cullingMask, 0);
    EXPECT_EQ(ui->cullingMask, 0);
    manager->SetCamerasEnabled(true);
    EXPECT_EQ(world->cullingMask, 0b1011);
    EXPECT_EQ(ui->cullingMask, 1 << 5);

    manager->SetCameraEnabled(1, false);
    EXPECT_EQ(world->cullingMask, 0b1011);
    EXPECT_EQ(ui->cullingMask, 0);
    manager->SetCameraEnabled(2, false);  // outside the list: ignored
    manager->SetCameraEnabled(-1, false);
    EXPECT_EQ(world->cullingMask, 0b1011);
    manager->SetCameraEnabled(1, true);
    EXPECT_EQ(ui->cullingMask, 1 << 5);
}

TEST_F(CameraWorld, InterfaceBlurStopsTheInterfaceCameraAndBlursTheWorld) {
    manager->SetUICameraBlur(true);
    EXPECT_TRUE(uiBlur->enabled());
    EXPECT_FALSE(ui->enabled());
    EXPECT_TRUE(mainBlur->enabled());
    manager->SetUICameraBlur(false);
    EXPECT_FALSE(uiBlur->enabled());
    EXPECT_TRUE(ui->enabled());
    EXPECT_FALSE(mainBlur->enabled());

    manager->SetMainCameraBlur(true);
    EXPECT_TRUE(mainBlur->enabled());
    EXPECT_FALSE(uiBlur->enabled());
}

TEST_F(CameraWorld, MissingBlursAndInterfaceCameraAreSkipped) {
    // Only the manager's references are cleared. The fixture still holds the live blur and camera,
    // so it can tell that they were left alone.
    manager->MainCameraBlur = nullptr;
    manager->UICameraBlur = nullptr;
    manager->UICamera = nullptr;
    manager->SetUICameraBlur(true);
    EXPECT_FALSE(mainBlur->enabled());
    EXPECT_TRUE(ui->enabled());
    EXPECT_TRUE(Log::Lines().empty());
}

}  // namespace
