#pragma once
// The play-area touch input: a full-screen transparent image on the lowest canvas takes the finger; every
// frame the finger's ray from the main camera picks the trap to send the crowd to, or the spawn zone to
// call it back.
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/ui/PointerHandlers.h"

class Camera;
class GameManager_TRIV_V2;
class LevelManager_TRIV_V2;

class ControlTap_TRIV : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
public:
    static inline const std::string kSpawnTag = "Spawn";

    bool raycast = true;
    Ref<Camera> mainCam;
    LayerMask layerCharacter;
    LayerMask layerIgnore;  // every layer but the characters'
    bool PointerDown = false;
    Vector2 posTouch{};
    RaycastHit hit;
    Ref<GameManager_TRIV_V2> gm;
    Ref<LevelManager_TRIV_V2> lvlM;

    void Start() override;
    void Update() override;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    // The crowd follows the finger from its first movement.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    GameManager_TRIV_V2* Run();
};
