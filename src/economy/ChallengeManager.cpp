/*
 * Relays each named event to the listed challenges first, then to the daily challenge manager if
 * there is one. The manager that registers loads the challenges' progress in Awake, and
 * SaveProgress writes it back on a pause change and on destruction. Start separately checks the
 * ids of the challenges found under this object, not those of the AvailableChallenges list.
 */
#include "economy/ChallengeManager.h"

#include <set>

#include "economy/Challenge.h"
#include "economy/DailyChallengeManager.h"
#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

void ChallengeManager::Awake() {
    // A manager that fails to register loads nothing, and the test in OnDestroy keeps it from
    // saving over the registered one's progress.
    if (!SingleInstance::RegisterFirst(Instance, this)) return;
    for (Ref<Challenge>& c : AvailableChallenges)
        if (c) c->LoadProgress();
}

void ChallengeManager::Start() {
    std::vector<Ref<Challenge>> below;
    std::vector<Challenge*> found;
    gameObject()->GetComponentsInChildren<Challenge>(found, true);
    for (Challenge* c : found) below.emplace_back(c);
    CheckIds(below, kDuplicateId);
}

int ChallengeManager::CheckIds(const std::vector<Ref<Challenge>>& challenges, const std::string& message) {
    std::set<std::string> seen;
    int repeats = 0;
    for (const Ref<Challenge>& c : challenges) {
        if (!c) continue;
        // insert reports false for an id already in the set, so three challenges sharing one id
        // count as two repeats.
        if (!seen.insert(c->ChallengeUniqueID()).second) {
            Log::Error(message + c->ChallengeUniqueID());
            Log::Error(kRenameLine);
            ++repeats;
        }
    }
    return repeats;
}

void ChallengeManager::SaveProgress() {
    for (Ref<Challenge>& c : AvailableChallenges)
        if (c) c->SaveProgress();
    PlayerPrefs::Save();
}

void ChallengeManager::OnDestroy() {
    if (Instance.get() == this) SaveProgress();
}

// The flag is ignored: progress is saved on resume as well as on pause.
void ChallengeManager::OnApplicationPause(bool /*paused*/) { SaveProgress(); }

void ChallengeManager::FindAllChallengesInScene() {
    AvailableChallenges.clear();
    for (Challenge* c : Engine::Current()->FindObjectsOfType<Challenge>(true)) AvailableChallenges.emplace_back(c);
}

void ChallengeManager::DispatchChallengeEvent(const std::string& eventName, int /*value*/) {
    if (DEBUG_ShowEventSent) Log::Info("Challenge event: " + eventName);
    dispatchedEventNames.push_back(eventName);
    for (Ref<Challenge>& c : AvailableChallenges)
        if (c) c->ReceiveEvent(eventName);
    if (DailyChallengeManager::Instance) DailyChallengeManager::Instance->DispatchEvent(eventName);
}
