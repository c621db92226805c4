/*
 * Adds one to the stored launch count when the first instance registers; a later instance destroys
 * its object and returns before counting.
 */
#include "framework/SessionManager.h"

#include "framework/Singleton.h"
#include "platform/core/CheckedValue.h"
#include "platform/core/PlayerPrefs.h"

void SessionManager::Awake() {
    if (!SingleInstance::RegisterFirst(Instance, this)) return;
    PlayerPrefs::SetInt(kSessionCount, Saturating::Increment(PlayerPrefs::GetInt(kSessionCount, 0)));
}

int SessionManager::SessionCount() { return PlayerPrefs::GetInt(kSessionCount, 0); }
