/*
 * Drives one character through idle hops, walking, falling and paying. Hops move only the model
 * child and rearm themselves through Invoke, so they are independent of the walk, which moves the
 * character's root through the agent. Update works only while a platform walk is being watched and
 * sleeps otherwise. Fall hands the character from the agent over to physics and schedules its
 * destruction.
 */
#include "run/CharactereScript_TRIV_V2.h"

#include "framework/VibrationManager.h"
#include "platform/physics/NavMeshAgent.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "run/BehaviourCoin_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"

void CharactereScript_TRIV_V2::Start() {
    if (!rigd) rigd = GetComponent<Rigidbody>();
    if (!IANavMesh) IANavMesh = GetComponent<NavMeshAgent>();
    if (GameObject* model = model3D.get()) modelRestY = model->transform.localPosition.y;
    Invoke("MakeJump", Random::Range(randomRangeJump[0], randomRangeJump[1]), [this] { MakeJump(); });
}

void CharactereScript_TRIV_V2::Update() {
    if (!goingThere) {
        SleepUpdates();  // until GotTo sends it to the platform
        return;
    }
    const Vector3 p = transform().position();
    // Arrival means within one unit: 0.6 and 0.7 off give 0.36 + 0.49 = 0.85, which counts as
    // there. The flag is then cleared, so the vibration comes once per walk.
    const float dx = p.x - target.x;
    const float dz = p.z - target.z;
    // Arrival is judged on the ground: the agent keeps its own height.
    if (dx * dx + dz * dz < 1.0f) {
        goingThere = false;
        VibrationManager::VibrateLight();
    }
}

void CharactereScript_TRIV_V2::MakeJump() {
    if (GameObject* model = model3D.get()) {
        // A hop still in the air is dropped so the hops never drift upwards.
        Tween::Cancel(model);
        model->transform.localPosition.y = modelRestY;
        // The target is a local height, not an offset from modelRestY.
        Tween::MoveLocalY(model, hauteurJumpIDLE, TimeJump).setLoopPingPong(1);
    }
    Invoke("MakeJump", Random::Range(randomRangeJump[0], randomRangeJump[1]), [this] { MakeJump(); });
}

// With onPlatform set, the arrival is watched and felt as a vibration; without it the character
// just walks.
void CharactereScript_TRIV_V2::GotTo(const Vector3& posToGo, bool onPlatform) {
    if (onPlatform) {
        target = posToGo;
        goingThere = true;
        WakeUpdates();
    }
    // The lookup covers a call made before Start has filled IANavMesh.
    NavMeshAgent* agent = IANavMesh ? IANavMesh.get() : GetComponent<NavMeshAgent>();
    if (agent && agent->isActiveAndEnabled()) {
        // Brings the agent to where the character stands now, so the path starts from there and
        // not from an older agent position.
        agent->Warp(transform().position());
        agent->SetDestination(posToGo);
    } else {
        // With no usable agent the character is placed at the goal at once, and a watched walk
        // ends on the next Update.
        transform().SetPosition(posToGo);
    }
}

void CharactereScript_TRIV_V2::Fall() {
    if (GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get()) gm->RemoveCharacter(this);
    goingThere = false;
    // The agent goes off before the body is released to gravity; left on, it would keep steering
    // the transform against the fall.
    if (NavMeshAgent* agent = IANavMesh ? IANavMesh.get() : GetComponent<NavMeshAgent>())
        agent->SetEnabled(false);
    if (Rigidbody* body = rigd ? rigd.get() : GetComponent<Rigidbody>()) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    // The water usually takes it first.
    Destroy(gameObject(), 2.0f);
}

void CharactereScript_TRIV_V2::GainMoney() {
    if (ParticleSystem* fx = winCoin.get()) fx->Play();
    if (BehaviourCoin_TRIV_V2* coin = scriptCoin.get()) coin->PickUpAnimation(&transform());
}

void CharactereScript_TRIV_V2::IncrementPriceFunction() {
    if (ParticleSystem* fx = IncrementPrice.get()) fx->Play();
}

void CharactereScript_TRIV_V2::ChangeSkin(const Prefab& newSkin) {
    if (!newSkin) return;
    if (GameObject* worn = defaultSkin.get()) Destroy(worn);
    Transform* hanger = parentSkin ? &parentSkin->transform : &transform();
    GameObject* skin = Instantiate(newSkin);
    if (!skin) return;
    // The skin keeps its own rotation and hangs where the skin anchor is.
    const Quaternion ownRotation = skin->transform.localRotation;
    skin->transform.SetParent(hanger, false);
    skin->transform.SetPosition(hanger->position());
    // The prefab's local rotation is applied as a world rotation, so the turn of the anchor does
    // not add to it.
    skin->transform.SetRotation(ownRotation);
    defaultSkin = skin;
    // Done after the skin is attached, so its parts lose their prefab layers and join the rest of
    // the character on layer 0.
    SetLayerRecursively(gameObject(), 0);
}

void CharactereScript_TRIV_V2::SetLayerRecursively(GameObject* g, int layer) {
    g->layer = layer;
    for (Transform* child : g->transform.children()) SetLayerRecursively(child->gameObject(), layer);
}
