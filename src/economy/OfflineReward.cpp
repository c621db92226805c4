/*
 * Counts seconds away by subtracting a stored stamp from the current one. Each query reloads the
 * stamp and leaves it in place, so the time keeps growing until CollectReward stores a new one.
 */
#include "economy/OfflineReward.h"

#include "framework/Singleton.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

int32_t OfflineReward::StampOf(int dayOfYear, int hour, int minute, int second) {
    // Day 1 at 01:00:05 gives 86400 + 3600 + 5 = 90005. Day 366 stays below 32 million, well
    // within int32_t.
    return dayOfYear * 86400 + hour * 3600 + minute * 60 + second;
}

int32_t OfflineReward::CurrentStamp() {
    const DateTime now = WallClock::Now();
    return StampOf(now.dayOfYear, now.hour, now.minute, now.second);
}

void OfflineReward::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    Load();
}

void OfflineReward::Initialize() {
    PlayerPrefs::SetInt(Key_LastChangeTime, CurrentStamp());
    Save();
}

void OfflineReward::Save() { PlayerPrefs::SetInt(Key_LastChangeTime, CurrentStamp()); }

void OfflineReward::Load() {
    // A first run stores the current stamp, so it does not count from zero.
    if (!PlayerPrefs::HasKey(Key_LastChangeTime)) Initialize();
    const int32_t stored = PlayerPrefs::GetInt(Key_LastChangeTime, 0);
    const int32_t now = CurrentStamp();
    if (stored > now) {
        // A clock moved back (or a year end passed): no time away is paid, and the clock starts again.
        Log::Warning(kClockMovedBack);
        Save();
        diffInSeconds = 0;
        return;
    }
    diffInSeconds = now - stored;
}

int OfflineReward::SecondsSinceLastCollection() {
    Load();
    return diffInSeconds;
}
