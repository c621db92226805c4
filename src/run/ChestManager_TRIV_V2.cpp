/*
 * Shows the level's chest in three places: the in-game model, a pulsing icon and the end-screen
 * model. Start shows the first entry's icon and end-screen chest and hides those of the other
 * entries. Pulsing, lifting and the search for the animation go through CurrentChest, so a bad
 * index or an empty reference makes them do nothing.
 */
#include "run/ChestManager_TRIV_V2.h"

#include "platform/core/Log.h"
#include "run/ChestAnimation_TRIV_V2.h"

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}
}  // namespace

void ChestManager_TRIV_V2::Awake() {
    instance = this;
}

void ChestManager_TRIV_V2::Start() {
    indexCurrent = 0;
    if (listChest.empty()) {
        Log::Error(kNoChest);
        return;
    }
    const Chest& current = listChest.front();
    SetShown(current.chestUI, true);
    SetShown(current.chestSuccess, true);
    // SetChest puts the icon back to this scale before it pulses; without an in-game chest it
    // stays at one.
    if (const GameObject* inGame = current.chestIn_Game.get()) scaleToGO = inGame->transform.localScale;
    for (size_t i = 1; i < listChest.size(); ++i) {
        SetShown(listChest[i].chestUI, false);
        SetShown(listChest[i].chestSuccess, false);
    }
}

const ChestManager_TRIV_V2::Chest* ChestManager_TRIV_V2::CurrentChest() const {
    if (indexCurrent < 0 || indexCurrent >= static_cast<int>(listChest.size())) return nullptr;
    return &listChest[static_cast<size_t>(indexCurrent)];
}

void ChestManager_TRIV_V2::SetChest() {
    const Chest* chest = CurrentChest();
    GameObject* icon = chest ? chest->chestUI.get() : nullptr;
    if (!icon) return;
    // A pulse cut short leaves the icon part grown, so it is reset before the next one and quick
    // coins cannot add up.
    if (idScaleTween != -1) Tween::Cancel(idScaleTween);
    icon->transform.localScale = scaleToGO;
    idScaleTween = Tween::Scale(icon, scaleToGO + Vector3{0.2f, 0.2f, 0.2f}, 0.1f).setLoopPingPong(1).id();
}

void ChestManager_TRIV_V2::SendChestToSky() {
    const Chest* chest = CurrentChest();
    if (GameObject* inGame = chest ? chest->chestIn_Game.get() : nullptr)
        Tween::MoveY(inGame, 100.0f, timeToGoSky).setEase(skyEase);
}

ChestAnimation_TRIV_V2* ChestManager_TRIV_V2::getScriptChest() const {
    const Chest* chest = CurrentChest();
    const GameObject* success = chest ? chest->chestSuccess.get() : nullptr;
    if (!success) return nullptr;
    if (auto* a = success->GetComponent<ChestAnimation_TRIV_V2>()) return a;
    return success->GetComponentInChildren<ChestAnimation_TRIV_V2>(true);
}

Transform* ChestManager_TRIV_V2::GetChestPos() const {
    GameObject* g = posScore.get();
    return g ? &g->transform : nullptr;
}
