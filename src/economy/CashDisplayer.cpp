/*
 * Rolls a cash counter toward each new amount announced by the cash event. Awake subscribes
 * updateCash, which starts tweens on the counter's object, and their callbacks write the text
 * through Show. The field oldcash holds the number currently on screen and advances during the
 * roll, while neocash holds the destination, so a new update continues from what the player sees.
 */
#include "economy/CashDisplayer.h"

#include <cmath>

#include "economy/UpgradeManager.h"
#include "framework/UserConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

void CashDisplayer::Awake() {
    CurrentCashDisplayer = gameObject()->GetComponent<Text>();
    listener_ = UpgradeManager::OnCashUpdate.Add(this, [this](int previous, int current) { updateCash(previous, current); });
}

// The listener captures a raw this pointer, so it must be removed before the component goes away.
void CashDisplayer::OnDestroy() {
    UpgradeManager::OnCashUpdate.Remove(listener_);
}

void CashDisplayer::Show(int value) {
    if (Text* t = CurrentCashDisplayer.get()) t->text = TextPrefix + std::to_string(value) + TextSuffix;
}

void CashDisplayer::updateCash(int previousCash, int currentCash) {
    Text* change = AddCashValueDisplayer.get();
    if (change) {
        const bool gain = previousCash < currentCash;
        change->color = gain ? AddCashColor : RemoveCashColor;
        // A loss needs no prefix because the number appended below brings its own minus sign.
        change->text = gain ? "+" : "";
    }
    neocash = currentCash;
    // With nothing to roll, the amount is written directly and the change text stays blank.
    if (previousCash == currentCash) {
        Show(currentCash);
        oldcash = currentCash;
        return;
    }
    Text* counter = CurrentCashDisplayer.get();
    if (!counter) return;
    GameObject* counterObject = counter->gameObject();
    // Stops a roll still in progress; two rolls at once would both write oldcash and the text.
    Tween::Cancel(counterObject);
    if (change) {
        Tween::Cancel(change->gameObject());
        Tween::Scale(change->gameObject(), Vector3::one(), 0.15f);
        // Counted from the shown number, not from previousCash: if the counter has reached 120
        // when the cash goes from 200 to 300, this reads +180. Widening first avoids int overflow
        // in the subtraction.
        change->text += std::to_string(static_cast<long long>(currentCash) - oldcash);
    }
    Tween::Color(counterObject, Color{1, 0.8f, 0, 1}, 0.15f);
    Tween::Scale(counterObject, Vector3::one() * 1.25f, 0.15f).setEase(Ease::OutExpo);
    const Ref<CashDisplayer> self(this);
    Tween::Value(counterObject, static_cast<float>(oldcash), static_cast<float>(neocash), CashUpdateAnimationDuration)
        .setEase(Ease::OutExpo)
        .setOnUpdate([self](float v) {
            CashDisplayer* d = self.get();
            if (!d) return;
            const int whole = static_cast<int>(std::trunc(v));
            // Frames that leave the whole number unchanged are skipped, so text and tick follow
            // visible steps only.
            if (whole == d->oldcash) return;
            d->oldcash = whole;
            d->Show(whole);
            if (AudioSource* tick = d->CashTickAudioSource.get())
                if (!tick->isPlaying() && UserConfig::SoundFX()) tick->Play();
        })
        .setOnComplete([self, currentCash] {
            CashDisplayer* d = self.get();
            if (!d) return;
            if (Text* c = d->CurrentCashDisplayer.get()) {
                Tween::Scale(c->gameObject(), Vector3::one(), 0.15f).setEase(Ease::InOutBack);
                Tween::Color(c->gameObject(), Color::white(), 0.15f);
            }
            // Float cannot hold every integer above 16,777,216, so the end of the roll writes the
            // exact int.
            d->oldcash = currentCash;
            d->Show(currentCash);
            if (Text* ch = d->AddCashValueDisplayer.get()) Tween::Scale(ch->gameObject(), Vector3::zero(), 0.15f);
        });
}
