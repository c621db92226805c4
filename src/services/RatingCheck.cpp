/*
 * Runs one check at scene start, where a stored flag and then the level decide whether the rating
 * prompt is requested.
 */
#include "services/RatingCheck.h"

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "run/LevelManager.h"
#include "services/AndroidRatingManager.h"

void RatingCheck::Start() {
    if (PlayerPrefs::GetInt(kCheckKey, 0) != 0) {
        Log::Error(kAlreadyDisplayed);
        return;
    }
    const LevelManager* levels = LevelManager::Instance.get();
    // Without a level manager the level counts as 1, below the default threshold of 3.
    const int level = levels ? levels->CurrentLevelIndex : 1;
    if (level < firstLevelDisplay) return;
    Log::Error(kDisplay);
    if (AndroidRatingManager* rating = AndroidRatingManager::Instance.get()) rating->TryShowRating();
    // Set even when no rating manager was there to ask.
    PlayerPrefs::SetInt(kCheckKey, 1);
}
