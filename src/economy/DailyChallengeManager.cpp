/*
 * Keeps one challenge in play and remembers it across launches through PlayerPrefs, as a drawn
 * index and the time of the next draw. Initialize resumes the stored index if there is one, else
 * waits for the stored time, else draws. Claiming deletes the index and stores a future time, so
 * the presence of the index key is what tells a challenge in hand from a wait. Whoever asks for
 * the remaining time also triggers the draw once the wait is over.
 */
#include "economy/DailyChallengeManager.h"

#include <cstdio>

#include "economy/Challenge.h"
#include "economy/ChallengeManager.h"
#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"

void DailyChallengeManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    Initialize();
    ChallengeManager::CheckIds(AvailableChallenges, kDuplicateId);
}

void DailyChallengeManager::Start() {
    if (!ChallengeManager::Instance) Log::Error(kNoChallengeManager);
}

void DailyChallengeManager::Initialize() {
    const int count = static_cast<int>(AvailableChallenges.size());
    if (count == 0) return;
    if (PlayerPrefs::HasKey(Key_CurrentChallengeIndex)) {
        const int index = PlayerPrefs::GetInt(Key_CurrentChallengeIndex, 0);
        // An empty slot in the list is treated like an index out of range, so CurrentChallenge is
        // not left null by a stale save.
        if (index >= 0 && index < count && AvailableChallenges[static_cast<size_t>(index)]) {
            CurrentChallenge = AvailableChallenges[static_cast<size_t>(index)];
            CurrentChallenge->LoadProgress();
            return;
        }
        // A stored index outside the list draws a fresh challenge.
        StartNewChallenge();
        return;
    }
    DateTime next;
    if (PlayerPrefs::HasKey(Key_NextChallengeTime) && WallClock::Parse(PlayerPrefs::GetString(Key_NextChallengeTime), next)) {
        Log::Info("NEXT CHALLENGE TIME  : " + next.ToString());
        nextChallengeTime = next;
        // Still waiting, and CurrentChallenge is left as it was. After a claim that is the claimed
        // challenge, which RemainingTimeUntilNextChallenge accepts as ready to be replaced.
        if (WallClock::NowEpochSeconds() <= next.epochSeconds) return;
        Log::Info("BUT NOW IS : " + WallClock::Now().ToString());
    }
    StartNewChallenge();
}

void DailyChallengeManager::StartNewChallenge() {
    const int count = static_cast<int>(AvailableChallenges.size());
    if (count == 0) return;
    Log::Info("Start new challnge");
    const int index = Random::Range(0, count);
    PlayerPrefs::SetInt(Key_CurrentChallengeIndex, index);
    // No wait runs while a challenge is being played, so the remaining time reads 0 until the next
    // claim. Only the member changes here; the stored time stays.
    nextChallengeTime = WallClock::Now();
    PlayerPrefs::SetFloat(Key_CurrentChallengeProgress, 0);
    if (CurrentChallenge) CurrentChallenge->ResetChallenge();
    Challenge* next = AvailableChallenges[static_cast<size_t>(index)].get();
    if (next) next->ResetChallenge();
    CurrentChallenge = next;
}

bool DailyChallengeManager::TryClaimGift() {
    if (!CurrentChallenge || CurrentChallenge->CurrentStatus != ChallengeState::COMPLETED) return false;
    // The index key must go before ScheduleNextChallenge, which ends in Initialize: with the key
    // still there, Initialize would resume the claimed challenge and not read the new time.
    PlayerPrefs::DeleteKey(Key_CurrentChallengeIndex);
    CurrentChallenge->SetClaimed();
    CurrentChallenge->SaveProgress();
    ScheduleNextChallenge();
    return true;
}

void DailyChallengeManager::ScheduleNextChallenge() {
    // The default 3, 0, 0 gives 10800 seconds; 1, 30, 15 gives 5415.
    const int64_t wait = static_cast<int64_t>(HoursBetweenChallenges) * 3600 + MinutesBetweenChallenges * 60 +
                         SecondsBetweenChallenges;
    const DateTime next = WallClock::FromEpoch(WallClock::NowEpochSeconds() + wait);
    PlayerPrefs::SetString(Key_NextChallengeTime, next.ToString());
    DateTime back;
    if (WallClock::Parse(PlayerPrefs::GetString(Key_NextChallengeTime), back)) Log::Info("Could read : " + back.ToString());
    // Initialize reads the time just stored back into nextChallengeTime.
    Initialize();
}

int64_t DailyChallengeManager::RemainingTimeUntilNextChallenge() {
    const int64_t now = WallClock::NowEpochSeconds();
    if (now >= nextChallengeTime.epochSeconds) {
        // Only a claimed (or missing) challenge gives way to the next draw: asking the time must not
        // wipe the progress of one still being played.
        if (!CurrentChallenge || CurrentChallenge->CurrentStatus == ChallengeState::CLAIMED) StartNewChallenge();
        return 0;
    }
    return nextChallengeTime.epochSeconds - now;
}

// Hours are not wrapped at a day: 3725 gives "01:02:05" and 90000 gives "25:00:00". Negative input
// reads as zero.
std::string DailyChallengeManager::RemainingText(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
    return buf;
}

void DailyChallengeManager::DispatchEvent(const std::string& eventName) {
    if (CurrentChallenge) CurrentChallenge->ReceiveEvent(eventName);
}

void DailyChallengeManager::SaveProgress() {
    if (CurrentChallenge) CurrentChallenge->SaveProgress();
}
