#pragma once
// One answer trap: a box with two flaps that swing open over the water, the answer written on it and the
// value of the characters standing on it.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class BoxCollider;
class Collider;
class TextMesh;
class CharactereScript_TRIV_V2;
class PlatformScript_TRIV_V2;

class BehaviourTrap_TRIV_V2 : public Component {
public:
    static inline const std::string kOnlyBoxTraps =
        "ONLY BOX TRAPS ARE SUPPORTED, THIS TRAP OPENS AS A BOX !!";

    bool IsABox = true;
    bool coulissante = false;
    bool bigRightTrap = false;
    Ref<GameObject> leftTrap;
    Ref<GameObject> rightTrap;
    Ref<GameObject> trap;
    float timeOpen = 1.0f;
    float stayOpen = 0.5f;
    float timeClose = 1.0f;
    Vector3 sizeBox{};  // half extents of the standing area, measured before the first frame
    Ref<GameObject> colliderTrap;
    std::vector<Ref<Collider>> colTrap;
    Ref<TextMesh> TextAnswer;
    Ref<TextMesh> CountPlayer;
    std::vector<Ref<CharactereScript_TRIV_V2>> listPlayerOnTrap;
    bool DisabledByHint = false;
    bool openingTrap = false;
    Ref<PlatformScript_TRIV_V2> scriptParent;

    void Start() override;

    void AddPlayer(CharactereScript_TRIV_V2* c);
    void RemovePlayer(CharactereScript_TRIV_V2* c);
    void EmptyPlayerList();
    void SetAnswer(const std::string& answer);
    Vector3 GetRandomPosOnTrap() const;
    void OpenTrap();
    void DisableTrap();
    void ColliderActivate();

private:
    // The box volume the characters stand in: the trap's own, else the first one of its parts.
    const BoxCollider* StandingBox() const;
    void MeasureStandingArea();
    static int CharacterValue();
    // Shows the value of the characters standing here, hidden while none does.
    void RefreshCountPlayer();
    void Opened();
    void Closed();
};
