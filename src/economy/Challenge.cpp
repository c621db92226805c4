/*
 * Keeps a challenge's progress and status, moves them on named events and stores them in
 * PlayerPrefs. Events reach ReceiveEvent, which counts only while the challenge is in progress and
 * then calls the virtual CheckIfSuccess. Loading and saving are separate calls, so a change made
 * by an event lasts beyond the session only after SaveProgress.
 */
#include "economy/Challenge.h"

#include <cstdio>

#include "platform/core/PlayerPrefs.h"
#include "questions/TraductionManager.h"
#include "run/LevelManager.h"

// The %g format drops trailing zeros and keeps six significant digits: 2.5 stays 2.5, while
// 1000000 becomes 1e+06.
std::string Challenge::NumberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Challenge::DescriptionText() const { return "Achieve " + NumberText(Target) + " events"; }

std::string Challenge::ShownDescription() const {
    const std::string english = DescriptionText();
    const std::string number = NumberText(Target);
    // A challenge that writes its own description, unlike its key, keeps it.
    if (TraductionManager::FillNumber(DescriptionKey(), number) != english) return english;
    return TraductionManager::TranslateWithNumber(DescriptionKey(), number);
}

// Clamps overshoot, so 7 of 5 is kept as 5. It would also turn a claimed challenge back to
// completed, which is why ReceiveEvent checks the status first.
bool Challenge::CheckIfSuccess() {
    if (m_CurrentProgress >= Target) {
        CurrentStatus = ChallengeState::COMPLETED;
        m_CurrentProgress = Target;
        return true;
    }
    return false;
}

// Without ProgressOverSessions only the fields in memory restart; stored values are not touched.
void Challenge::LoadProgress() {
    if (!ProgressOverSessions) {
        CurrentStatus = ChallengeState::IN_PROGRESS;
        m_CurrentProgress = 0;
        return;
    }
    const int status = PlayerPrefs::GetInt(StatusKey(), static_cast<int>(CurrentStatus));
    // The stored number is range-checked before the cast, so a 7 loads as in progress.
    CurrentStatus = status >= 0 && status <= 2 ? static_cast<ChallengeState>(status) : ChallengeState::IN_PROGRESS;
    m_CurrentProgress = PlayerPrefs::GetFloat(ProgressKey(), 0);
}

void Challenge::SaveProgress() {
    PlayerPrefs::SetFloat(ProgressKey(), m_CurrentProgress);
    PlayerPrefs::SetInt(StatusKey(), static_cast<int>(CurrentStatus));
}

// Clears the stored values as well, unlike SetComplete and SetClaimed, which change memory only.
void Challenge::ResetChallenge() {
    CurrentStatus = ChallengeState::IN_PROGRESS;
    m_CurrentProgress = 0;
    PlayerPrefs::SetInt(StatusKey(), 0);
    PlayerPrefs::SetFloat(ProgressKey(), 0);
}

void Challenge::SetComplete() {
    CurrentStatus = ChallengeState::COMPLETED;
    m_CurrentProgress = Target;
}

void Challenge::SetClaimed() {
    CurrentStatus = ChallengeState::CLAIMED;
    m_CurrentProgress = Target;
}

void Challenge_CompleteXLevels::ReceiveEvent(const std::string& eventName) {
    if (CurrentStatus != ChallengeState::IN_PROGRESS || eventName != "levelUp") return;
    m_CurrentProgress += 1;
    CheckIfSuccess();
}

void Challenge_ReachLevelX::ReceiveEvent(const std::string& eventName) {
    if (CurrentStatus != ChallengeState::IN_PROGRESS || eventName != "levelUp") return;
    m_CurrentProgress += 1;
    CheckIfSuccess();
}

// Compares the level index rather than the counted progress and alters no field; without a
// LevelManager it is false.
bool Challenge_ReachLevelX::CheckIfSuccess() {
    return LevelManager::Instance && Target <= static_cast<float>(LevelManager::Instance->CurrentLevelIndex);
}
