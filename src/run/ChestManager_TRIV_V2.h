#pragma once
// The level's chest: an icon that pulses at every coin, and the 3D chest that flies into the sky at the end.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

class ChestAnimation_TRIV_V2;

class ChestManager_TRIV_V2 : public Component {
public:
    struct Chest {
        Ref<GameObject> chestIn_Game;
        Ref<GameObject> chestUI;
        Ref<GameObject> chestSuccess;
        int palierUpgrade = 0;
    };
    static inline Ref<ChestManager_TRIV_V2> instance;
    static inline const std::string kNoChest = "NO CHEST IN listChest !!";
    std::vector<Chest> listChest;
    int indexCurrent = 0;
    Ref<GameObject> posScore;
    Vector3 scaleToGO = Vector3::one();
    int idScaleTween = -1;
    float timeToGoSky = 1.0f;
    Ease skyEase = Ease::InQuad;

    void Awake() override;
    void Start() override;

    void SetChest();
    void SendChestToSky();
    ChestAnimation_TRIV_V2* getScriptChest() const;
    Transform* GetChestPos() const;

private:
    // The entry in use, or null when `indexCurrent` is outside the list.
    const Chest* CurrentChest() const;
};
