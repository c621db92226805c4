/*
 * Shows one reward cell as claimed or selected and records its claim. GetReward here only sets the
 * flag; overrides call it with false, add their payment and then save.
 */
#include "economy/JR_DailyReward.h"

#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "run/RunAnalytics.h"

void JR_DailyReward::Awake() {
    if (GameObject* s = _spinningSprite.get()) s->SetActive(false);
    const bool claimed = IsClaimed();
    if (GameObject* v = _lockedVeil.get()) v->SetActive(claimed);
    if (GameObject* u = _alreadyUnlockedImage.get()) u->SetActive(claimed);
}

bool JR_DailyReward::IsClaimed() const {
    // The key is built from the object's name, so two cells with the same name share one claim.
    return PlayerPrefs::GetInt(Key(), 0) == 1;
}

void JR_DailyReward::Select() {
    if (Image* b = _caseBorder.get()) b->color = _selectedColor_Border;
    if (Image* b = _caseBackground.get()) b->color = _selectedColor_Background;
    if (GameObject* s = _spinningSprite.get()) s->SetActive(true);
    // Drops a pulse already running, so that selecting twice does not leave two tweens working on
    // the same scale.
    Tween::Cancel(gameObject());
    Tween::Scale(gameObject(), Vector3::one() * _scaleMultiplier, _scaleTime)
        .setEase(_scaleTLType)
        .setLoopPingPong(-1);
}

void JR_DailyReward::GetReward(bool flush) {
    Log::Error(kRecolted);
    _isUnlocked = true;
    PlayerPrefs::SetInt(Key(), 1);
    RunAnalytics::Design("Daily Reward " + name() + " is now unlocked ");
    Log::Error(kOverride);
    if (flush) PlayerPrefs::Save();
}
