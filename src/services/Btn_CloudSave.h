#pragma once
// The settings control that switches cloud saving on and off and shows which it is.
#include "platform/core/GameObject.h"

class GameCenterRemoteSave;

class Btn_CloudSave : public Component {
public:
    Ref<GameObject> hasRemoteSave;
    Ref<GameObject> hasNotRemoteSave;
    Ref<GameCenterRemoteSave> gameCenter;
    bool lastHasRemoteState = false;

    void Start() override;
    void Update() override;

    void SwitchCloudSaveState();
    void CheckHasRemoteSaveState();

private:
    bool shownOnce_ = false;
};
