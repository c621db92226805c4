/*
 * Tells a tap on a joker button from a long press, and keeps the button's number in step with the
 * stored count. Pressing records the time, Update opens the description once the press has lasted
 * long enough, and the click handler then uses a joker only if that did not happen. The
 * `triggered` flag links these steps and is reset by the next press, not by the release.
 */
#include "progression/Joker.h"

#include <string>

#include "framework/VibrationManager.h"
#include "platform/core/Input.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "progression/JokerManager.h"

void Joker::Awake() {
    HideDescription(true);
}

void Joker::Start() {
    RefreshCount();
}

void Joker::OnEnable() {
    RefreshCount();
}

void Joker::Update() {
    if (!pressed || triggered) return;
    // A press begun at 10.0 opens the description on the first frame later than 10.5. Setting
    // `triggered` keeps later frames of the same press from opening it again.
    if (Time::time > presstime + kLongPress) {
        triggered = true;
        ShowDescription(false);
        VibrationManager::VibrateMedium();
    }
}

int Joker::CurrentCount() const {
    return std::max(0, PlayerPrefs::GetInt(JokerKey(Name), kStartingCount));
}

// Writes go through here so that storage, the number on the button and the empty offer change
// together; a negative count is stored as 0.
void Joker::SetCurrentCount(int count) {
    PlayerPrefs::SetInt(JokerKey(Name), std::max(0, count));
    RefreshCount();
}

void Joker::RefreshCount() {
    const int count = CurrentCount();
    if (Text* t = JokerCountDisplayer.get()) t->text = std::to_string(count);
    if (GameObject* offer = EmptyOfferGO.get()) offer->SetActive(count == 0);
}

void Joker::OnPointerDown(const PointerEventData&) {
    OnPressDown();
}
void Joker::OnPointerUp(const PointerEventData&) {
    OnPressUp();
}

void Joker::OnPressDown() {
    pressed = true;
    presstime = Time::time;
    triggered = false;
    VibrationManager::VibrateLight();
}

// `triggered` stays set on purpose: a click that arrives after the release must still see that
// this was a long press.
void Joker::OnPressUp() {
    pressed = false;
    if (triggered) {
        HideDescription(false);
        VibrationManager::VibrateSelection();
    }
}

void Joker::Action() {
    // A long press shows the description; it never uses the joker.
    if (triggered) return;
    HideDescription(false);
    TryUseJoker();
}

void Joker::TryUseJoker() {
    if (Input::touchCount() > 1) return;
    JokerManager* manager = JokerManager::Instance.get();
    const int count = CurrentCount();
    // The order of the tests matters: the manager applies the effect, so it is asked only when a
    // joker is left. One is taken off only after it reports success, so a refused use costs
    // nothing; from the starting 3, a successful use stores 2.
    if (count > 0 && manager && manager->TryUseJoker(Name)) {
        SetCurrentCount(count - 1);
        if (!Tween::IsTweening(gameObject()))
            Tween::Scale(gameObject(), Vector3::one() * 1.1f, 0.1f).setLoopPingPong(1);
        return;
    }
    // The shake target is measured from the current position. Starting another while one runs
    // would measure from a shifted place, so a button already tweening is left alone.
    if (!Tween::IsTweening(gameObject())) {
        VibrationManager::VibrateFailure();
        Tween::MoveLocalX(gameObject(), gameObject()->transform.localPosition.x + 25, 0.05f).setLoopPingPong(3);
    }
}

void Joker::ShowDescription(bool instantly) {
    GameObject* tip = TooltipGO.get();
    if (!tip) return;
    Tween::Cancel(tip);
    if (instantly)
        tip->transform.localScale = Vector3::one();
    else
        Tween::Scale(tip, Vector3::one(), 0.35f).setEase(Ease::OutBack);
    // The previous timer is dropped first, otherwise a description opened again would be closed
    // early by the old one instead of staying for its full two seconds.
    CancelInvoke("HideDescription");
    Invoke("HideDescription", 2.0f, [this] { HideDescription(false); });
}

void Joker::HideDescription(bool instantly) {
    GameObject* tip = TooltipGO.get();
    if (!tip) return;
    Tween::Cancel(tip);
    if (instantly)
        tip->transform.localScale = Vector3::zero();
    else
        Tween::Scale(tip, Vector3::zero(), 0.35f).setEase(Ease::InOutSine);
}
