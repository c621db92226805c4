// The run controller's crowd: spawning, dispatch onto traps, recall, return and skins.
#include <algorithm>

#include "economy/ShopManager.h"
#include "framework/VibrationManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/Theme_TRIV_V2.h"

// Moves characters between two lists, one for those waiting in the spawn zone and one for those
// sent onto traps. SpawnCharacters measures the zone and fills the first list, SendPlayerOnTrap
// shifts its front character to the second, and BringBackCharacters returns them. startCounterEnd
// marks a pending OpeningTrapFunction call, so SpawnOneCharacter and BringBackCharacters clear the
// flag and cancel the call together. A handle can outlive its character, so code that relies on a
// list's size or dereferences without a check prunes the lists first.
void GameManager_TRIV_V2::PruneCrowdLists() {
    auto dead = [](const Ref<CharactereScript_TRIV_V2>& r) { return !r; };
    std::erase_if(listCharacters, dead);
    std::erase_if(listCharactersOnTraps, dead);
}

// Tests each handle instead of pruning, because a const method cannot change the lists; dead
// entries stay in place but are not counted.
int GameManager_TRIV_V2::CountCharactersAlive() const {
    int n = 0;
    for (const auto& r : listCharacters)
        if (r) ++n;
    for (const auto& r : listCharactersOnTraps)
        if (r) ++n;
    return n;
}

// Draws x and z from the ranges SpawnCharacters measured, so it must run after that method: until
// then both ranges are 0 to 0. Height comes from the zone itself, or is 0 without a theme or zone.
Vector3 GameManager_TRIV_V2::RandomSpawnPosition() const {
    const GameObject* zone = currentTheme ? currentTheme->SpawnZone.get() : nullptr;
    const float y = zone ? zone->transform.position().y : 0.0f;
    return {Random::Range(posXRange[0], posXRange[1]), y, Random::Range(posZRange[0], posZRange[1])};
}

void GameManager_TRIV_V2::SpawnCharacters() {
    GameObject* zone = currentTheme ? currentTheme->SpawnZone.get() : nullptr;
    if (!zone) {
        Log::Error("No spawn zone in the theme");
        return;
    }
    // The zone's extent comes from its box; the box's own centre offset is not used.
    const Vector3 p = zone->transform.position();
    // Half a unit each way is the fallback extent for a zone that has no box. With a box of size 4
    // at world scale 2, half is 4, so a zone at x = 10 spawns between 6 and 14.
    Vector3 half{0.5f, 0.5f, 0.5f};
    if (const BoxCollider* box = zone->GetComponent<BoxCollider>())
        half = Vector3::Scale(box->size, zone->transform.lossyScale()) * 0.5f;
    // The ranges are members because later single spawns, upgrades and recalls reuse them. They
    // must be set before the loop below, which draws its positions from them.
    posXRange[0] = p.x - half.x;
    posXRange[1] = p.x + half.x;
    posZRange[0] = p.z - half.z;
    posZRange[1] = p.z + half.z;
    for (int i = 0; i < countCharacter; ++i) {
        GameObject* g = Instantiate(characterTemplate, RandomSpawnPosition(), Quaternion::identity());
        if (!g) break;
        if (auto* c = g->GetComponent<CharactereScript_TRIV_V2>()) listCharacters.emplace_back(c);
    }
    // Skins come after the loop because ChangeSkins walks listCharacters, so the new characters
    // must already be in it.
    if (_isBonusLevel)
        ApplyBonusLevelSkin();
    else if (ShopManager* shop = ShopManager::Instance.get())
        shop->ApplyCurrentItem();
}

// Adds one character to the spawn zone and dresses it alone, leaving the rest of the crowd
// untouched. Returns null when nothing was instantiated or the template lacks the character
// component.
CharactereScript_TRIV_V2* GameManager_TRIV_V2::SpawnOneCharacter() {
    const Vector3 pos = RandomSpawnPosition();
    GameObject* g = Instantiate(characterTemplate, pos, Quaternion::identity());
    if (!g) return nullptr;
    auto* c = g->GetComponent<CharactereScript_TRIV_V2>();
    if (c) listCharacters.emplace_back(c);
    if (FeedBackManager_SW* fb = FeedBackManager_SW::instance.get()) fb->LandSmoke(pos);
    if (c && _isBonusLevel && _diamondSkin)
        c->ChangeSkin(_diamondSkin);
    else if (ShopManager* shop = ShopManager::Instance.get(); c && shop)
        if (const Prefab skin = shop->EquippedSkin()) c->ChangeSkin(skin);
    // A character arriving during the validation wait refills the spawn zone: the traps wait for it too,
    // or it would never be counted back in and the next question would never come.
    if (startCounterEnd && !trapOpenning) {
        // Clearing the flag lets SendPlayerOnTrap start a full new wait once the zone is empty
        // again. The cancel finds the call by the name given to Invoke, so the two strings must
        // match.
        startCounterEnd = false;
        CancelInvoke("OpeningTrapFunction");
    }
    return c;
}

// Shows a bought character growing at a separate spawn point, then flying into the zone. It joins
// listCharacters at once, so it counts as part of the crowd while still in the air.
void GameManager_TRIV_V2::SpawnOneCharacterUpgrade() {
    PruneCrowdLists();
    // Landing height follows a character already standing in the zone; the zone's own height
    // serves only when the list is empty.
    const float y =
        listCharacters.empty() ? RandomSpawnPosition().y : listCharacters.front()->transform().position().y;
    const Vector3 target{Random::Range(posXRange[0], posXRange[1]), y,
                         Random::Range(posZRange[0], posZRange[1])};
    GameObject* g = Instantiate(characterTemplate, posSpawnCharacterPosition, posSpawnCharacterRotation);
    if (!g) return;
    auto* c = g->GetComponent<CharactereScript_TRIV_V2>();
    if (c) listCharacters.emplace_back(c);
    if (FeedBackManager_SW* fb = FeedBackManager_SW::instance.get())
        fb->SpawnSmoke(g->transform.position() + g->transform.up());
    g->transform.SetParent(nullptr);
    g->transform.localScale = Vector3::zero();
    // The callbacks run later, when the object may be gone, so they hold Ref handles and test them
    // instead of keeping raw pointers.
    Ref<GameObject> flying = g;
    Ref<CharactereScript_TRIV_V2> flyingChar = c;
    Tween::Scale(g, Vector3::one(), 0.5f)
        .setEase(Ease::OutBack)
        .setOnComplete([this, flying, flyingChar, target] {
            if (!flying) return;
            Tween::Rotate(flying.get(), Vector3::zero(), timerGoAera).setEase(easeType);
            Tween::Move(flying.get(), target, timerGoAera)
                .setEase(easeType)
                .setOnComplete([this, flying, flyingChar] {
                    if (!flying) return;
                    // The flyer is replaced by a fresh character where it landed.
                    GameObject* fresh =
                        Instantiate(characterTemplate, flying->transform.position(), Quaternion::identity());
                    if (fresh)
                        if (auto* nc = fresh->GetComponent<CharactereScript_TRIV_V2>())
                            listCharacters.emplace_back(nc);
                    CharactereScript_TRIV_V2* old = flyingChar.get();
                    // The replacement is added before the flyer is erased, so a successful swap
                    // never leaves the crowd one short in between.
                    std::erase_if(listCharacters,
                                  [old](const Ref<CharactereScript_TRIV_V2>& r) { return r.get() == old; });
                    Destroy(flying.get());
                });
        });
}

// Staggers the arrivals at twice reSpawnDelay: with 0.05 they come at 0, 0.1, 0.2 seconds and so
// on, the tenth at 0.9. countCharacter is not a limit here, and zero or a negative count spawns
// nothing.
void GameManager_TRIV_V2::SpawnBonusCharacters(int bonusCount) {
    for (int i = 0; i < bonusCount; ++i)
        Invoke("SpawnOneCharacter", reSpawnDelay * 2.0f * static_cast<float>(i),
               [this] { SpawnOneCharacter(); });
}

// Refills the zone one character per reSpawnDelay by scheduling itself again until listCharacters
// holds countCharacter. Characters on traps do not count towards that size. Only the call that
// finds the zone full goes on to the next question, or to Success after the last one.
void GameManager_TRIV_V2::SpawnBackCharacterDelay(bool moveToNextQuestion) {
    PruneCrowdLists();
    if (static_cast<int>(listCharacters.size()) < countCharacter) {
        SpawnOneCharacter();
        Invoke("SpawnBackCharacterDelay", reSpawnDelay, [this] { SpawnBackCharacterDelay(true); });
        return;
    }
    if (!moveToNextQuestion) return;
    LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
    if (lvl && lvl->isLastQuestion) {
        Success();
    } else {
        ChooseQuestion(false);
        DisplayQuestionTitle();
    }
}

// Sends at most one character per call, so a steady stream needs repeated calls. Calls that come
// before the current delay has passed do nothing while characters remain.
void GameManager_TRIV_V2::SendPlayerOnTrap(BehaviourTrap_TRIV_V2* trap) {
    if (!trap) return;
    PruneCrowdLists();
    if (!listCharacters.empty() && Time::time - currentTimer > currentDelaySendCharacters) {
        // Each send shortens the wait before the next one. From 0.2 with a step of 0.01, the delay
        // reaches the 0.05 floor after 15 sends and stays there until ReInitTimerSendPlayer.
        currentDelaySendCharacters = std::clamp(currentDelaySendCharacters - speedDecrement,
                                                delaySendCharactersFastest, delaySendCharactersSlowest);
        VibrationManager::VibrateMedium();
        currentTimer = Time::time;
        CharactereScript_TRIV_V2* c = listCharacters.front().get();
        trap->AddPlayer(c);
        listCharactersOnTraps.emplace_back(c);
        c->GotTo(trap->GetRandomPosOnTrap(), true);
        listCharacters.erase(listCharacters.begin());
        LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
        // The second tutorial step starts when half the crowd has left: with 10 characters, after
        // the fifth send. Integer division rounds down, so 11 characters also trigger it with 5
        // left.
        if (lvl && lvl->tutorial && lvl->tutoState == 1 &&
            static_cast<int>(listCharacters.size()) == countCharacter / 2) {
            SendAnalyticsPair(":L_00000_Tuto:Second Step");
            ++lvl->tutoState;
            if (HUDManager_TRIV* hud = HUDManager_TRIV::instance.get()) hud->SetTutorial(lvl->tutoState);
        }
    } else if (listCharacters.empty() && !startCounterEnd) {
        // Reached on a call after the last character has gone. The flag keeps further calls from
        // scheduling the opening again during the wait.
        startCounterEnd = true;
        Invoke("OpeningTrapFunction", timerValidation, [this] { OpeningTrapFunction(); });
    }
}

// Zeroing the timer makes the last send look long past, so the next one need not wait out an
// earlier send, and the pace starts again from its slowest.
void GameManager_TRIV_V2::ReInitTimerSendPlayer() {
    currentTimer = 0;
    currentDelaySendCharacters = delaySendCharactersSlowest;
}

// Sends the characters on traps back to random spots in the zone and calls off the pending trap
// opening. With nobody on a trap it returns early, so there is no vibration and the question stays
// displayed even when endQuestion is true.
void GameManager_TRIV_V2::BringBackCharacters(bool endQuestion) {
    PruneCrowdLists();
    if (listCharactersOnTraps.empty()) return;
    VibrationManager::VibrateFailure();
    startCounterEnd = false;
    CancelInvoke("OpeningTrapFunction");
    for (auto& r : listCharactersOnTraps) {
        r->GotTo(RandomSpawnPosition(), false);
        listCharacters.push_back(r);
    }
    listCharactersOnTraps.clear();
    if (PlatformScript_TRIV_V2* p = currentPlatform.get()) p->ClearTrap();
    if (endQuestion)
        if (HUDManager_TRIV* hud = HUDManager_TRIV::instance.get()) hud->HideQuestion();
}

// Only takes the character off the trap list, along with any dead handles; it destroys nothing.
// The overload without arguments does destroy, but only the characters in the spawn zone.
void GameManager_TRIV_V2::RemoveCharacter(CharactereScript_TRIV_V2* c) {
    std::erase_if(listCharactersOnTraps,
                  [c](const Ref<CharactereScript_TRIV_V2>& r) { return !r || r.get() == c; });
}

void GameManager_TRIV_V2::RemoveCharacter() {
    for (auto& r : listCharacters)
        if (r) Destroy(r->gameObject());
    listCharacters.clear();
}

void GameManager_TRIV_V2::ChangeSkins(const Prefab& newSkin) {
    // On a bonus level the diamond skin wins over whatever skin the caller passes. If the chosen
    // prefab is unset, characters keep their current look.
    const Prefab& skin = _isBonusLevel ? _diamondSkin : newSkin;
    if (!skin) return;
    for (auto& r : listCharacters)
        if (r) r->ChangeSkin(skin);
}

void GameManager_TRIV_V2::ApplyBonusLevelSkin() {
    ChangeSkins(_diamondSkin);
}

void GameManager_TRIV_V2::IncrementPriceUpgrade() {
    for (auto& r : listCharacters)
        if (r) r->IncrementPriceFunction();
}

// Makes priceCharacter worth the whole waiting crowd: at 1 coin with 10 characters it becomes 10.
// Dead handles would inflate the factor, hence the prune. Repeated calls compound, and an empty
// zone gives 0.
void GameManager_TRIV_V2::QuestOneCharacter() {
    PruneCrowdLists();
    priceCharacter *= static_cast<int>(listCharacters.size());
}
