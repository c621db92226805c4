/*
 * Decides whether a promotional popup is due, opens one and closes it. The decision combines the
 * stored launch number, the levels started in this run and the level of the last popup. ShowPopup
 * does not ask CanShowPopup itself, so a caller that wants the pacing must ask first. What
 * ShowPopup records, partly in the preferences and partly in the level counter, feeds the next
 * decision.
 */
#include "framework/PopupManager.h"

#include "framework/LevelCount.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "run/LevelManager.h"

namespace {
// The first level when the run has no level manager.
int CurrentLevel() {
    const LevelManager* levels = LevelManager::Instance.get();
    return levels ? levels->CurrentLevelIndex : 1;
}
// A rewarded advertisement of the game's rewarded unit is ready to be shown.
bool RewardedAdAvailable() {
    if (PopupManager::RewardedAdCheck) return PopupManager::RewardedAdCheck();
    return Services::Ads().IsRewardedReady(Services::Settings().rewardedAdUnitId);
}
}  // namespace

bool PopupManager::CanShowPopup() const {
    const LevelCount* counter = LevelCount::Instance.get();
    if (_onlyOnePerSession && counter && counter->_hasShownPopup) return false;
    const int S = LevelCount::CurrentSessionNumber();
    const int L = CurrentLevel();
    // The launch of the last popup: with a gap of 3 and P = 5, launches 6 and 7 are refused below
    // and 8 passes that rule.
    const int P = PlayerPrefs::GetInt(kLastTimePopuShown, 0);
    const int consecutive = counter ? counter->_currentConsecutiveLevel : 0;
    const int lastLevel = counter ? counter->_lastLevelPopupWasShown : 0;
    // With the defaults, launch 2 and a third started level pass here, since 2 < 3. Without a
    // level counter the count is 0 and the test fails.
    if (S >= _minSessionsBeforeShowingPopup && _gamesUntilFirstPopup < consecutive) {
        // After a popup at level 4 with a gap of 3, levels 5 and 6 are refused and 7 is allowed.
        if (L < _gamesBetweenPopup + lastLevel) return false;
        // In a later launch than the last popup's, enough launches must have passed as well.
        if (S < P + _sessionsBetweenPopup && P < S) return false;
        return true;
    }
    Log::Error(kReturningFalse);
    return false;
}

void PopupManager::ShowPopup() {
    Popup* chosen = nullptr;
    if (RewardedAdAvailable() && !_popups.empty()) {
        chosen = _popups[static_cast<size_t>(Random::Range(0, static_cast<int>(_popups.size())))].get();
    } else {
        // Without a ready ad, the first popup in list order that needs none is taken.
        for (const Ref<Popup>& p : _popups)
            if (p && !p->UseRewarded) {
                chosen = p.get();
                break;
            }
    }
    if (!chosen) {
        Log::Error(kNoPopupWithoutRewarded);
        return;
    }
    _activePopup = chosen;
    GameObject* g = chosen->gameObject();
    g->SetActive(true);
    Tween::Cancel(g);  // a closing popup shown again must not be hidden by its old close
    g->transform.localScale = Vector3::zero();
    Tween::Scale(g, Vector3::one(), _popupScaleTime).setEase(Ease::OutBack);
    const int session = LevelCount::CurrentSessionNumber();
    PlayerPrefs::SetInt(kLastTimePopuShown, session);
    if (LevelCount* counter = LevelCount::Instance.get()) {
        counter->_hasShownPopup = true;
        counter->_lastLevelPopupWasShown = CurrentLevel();
    }
}

void PopupManager::HidePopup() {
    Popup* popup = _activePopup.get();
    if (!popup) return;
    GameObject* g = popup->gameObject();
    Tween::Cancel(g);
    Tween::Scale(g, Vector3::zero(), _popupUnscaleTime)
        .setEase(Ease::InBack)
        .setOnComplete([self = Ref<PopupManager>(this), closing = Ref<Popup>(popup)] {
            if (Popup* p = closing.get()) p->gameObject()->SetActive(false);
            // Another popup may have opened during the shrink; only the one that closed gives up
            // the active place.
            if (PopupManager* m = self.get(); m && m->_activePopup == closing) m->_activePopup = nullptr;
        });
}
