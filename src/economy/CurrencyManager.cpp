/*
 * Loads the diamond balance in Awake and stores it again after each credit or debit. The integer
 * calls also rewrite and pulse the counter, while the float credit behind CollectFromSpecialText
 * leaves the counter alone. Tweens are tied to objects: the count-down runs on the manager's
 * object and the pulse on the counter's, so cancelling one does not stop the other.
 */
#include "economy/CurrencyManager.h"

#include <algorithm>
#include <cmath>

#include "economy/CurrencyKind.h"
#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

void CurrencyManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    // A missing or negative stored value starts the balance at 0, which keeps it non-negative from
    // the first read.
    totalCurrency = std::max(0, PlayerPrefs::GetInt(CurrencyAmountKey, 0));
    if (currencyText)
        ShowTotal();
    else
        Log::Error(kDisplayerNotLinked);
}

void CurrencyManager::OnDestroy() {
    // The count-down of a collect-from-text and its coins belong to this manager's object.
    Tween::Cancel(gameObject());
}

void CurrencyManager::ShowTotal() {
    if (Text* t = currencyText.get()) t->text = std::to_string(totalCurrency);
}

void CurrencyManager::Pulse(float peak) {
    Text* t = currencyText.get();
    if (!t) return;
    GameObject* counter = t->gameObject();
    // Stops a pulse still running and restores full size, so that quick credits do not leave two
    // tweens pulling on the same scale.
    Tween::Cancel(counter);
    counter->transform.localScale = Vector3::one();
    Tween::Scale(counter, Vector3::one() * peak, 0.1f).setOnComplete([counter = Ref<GameObject>(counter)] {
        if (GameObject* c = counter.get()) Tween::Scale(c, Vector3::one(), 0.1f);
    });
}

void CurrencyManager::AddCurrency(int amount) {
    // With 10 diamonds, a change of -25 gives 0; near the top, 2147483000 + 1000 stops at
    // 2147483647.
    totalCurrency = Wallet::ClampedSum(totalCurrency, amount);
    ShowTotal();
    Pulse(1.1f);
    PlayerPrefs::SetInt(CurrencyAmountKey, totalCurrency);
}

bool CurrencyManager::RemoveCurrency(int amount) {
    if (amount < 0) {
        // A negative debit would be a free credit.
        Log::Error(kNegativeDebit + std::to_string(amount));
        return false;
    }
    // Comparing before subtracting keeps the balance at zero or above; a debit equal to the whole
    // balance passes and leaves 0.
    if (totalCurrency < amount) return false;
    totalCurrency -= amount;
    ShowTotal();
    Pulse(0.9f);
    PlayerPrefs::SetInt(CurrencyAmountKey, totalCurrency);
    return true;
}

void CurrencyManager::AddCurrency(float amount, float /*time*/) {
    previousValueCurrency = static_cast<float>(totalCurrency);
    // Truncated toward zero; a value beyond the integer range saturates.
    const double whole = std::trunc(static_cast<double>(amount));
    // 12.9 credits 12. NaN and infinity credit nothing, and the clamp keeps the cast and the later
    // 64-bit sum with the balance in range.
    const int64_t change = std::isfinite(whole) ? static_cast<int64_t>(std::clamp(whole, -4.0e18, 4.0e18)) : 0;
    totalCurrency = Wallet::ClampedSum(totalCurrency, change);
    PlayerPrefs::SetInt(CurrencyAmountKey, totalCurrency);
}

void CurrencyManager::UpdateTextChoosen(float value) {
    if (Text* t = textChoosen.get()) t->text = std::to_string(static_cast<int64_t>(value));
}

void CurrencyManager::CollectFromSpecialText(Text* text, float duration) {
    textChoosen = text;
    // The full amount is credited and stored before the count-down starts, so cancelling the
    // animation loses no diamonds.
    AddCurrency(TMPCurrency, duration);
    Tween::Cancel(gameObject());
    UpdateTextChoosen(TMPCurrency);
    Tween::Value(gameObject(), TMPCurrency, 0.0f, duration).setOnUpdate([self = Ref<CurrencyManager>(this)](float v) {
        CurrencyManager* m = self.get();
        if (!m) return;
        m->UpdateTextChoosen(v);
        // Tests the granted amount, not the falling value v: a grant of 21 launches a coin at each
        // tween update, a grant of 20 launches none.
        if (m->TMPCurrency > kFlyingCoinThreshold) m->LaunchFlyingCoin();
    });
}

void CurrencyManager::LaunchFlyingCoin() {
    Text* from = textChoosen.get();
    if (!from || !dollarsVisuel) return;
    Transform& anchor = from->gameObject()->transform;
    GameObject* coin = Instantiate(dollarsVisuel, anchor.position(), anchor.rotation(), &anchor);
    if (!coin) return;
    coin->transform.localScale = Vector3::zero();
    const float dx = static_cast<float>(Random::Range(-200, 200));
    const float dy = static_cast<float>(Random::Range(-200, 200));
    const Vector3 spread = gameObject()->transform.localPosition + Vector3{dx, dy, 0};
    Ref<GameObject> coinRef(coin);
    Ref<Text> target = currencyText;
    Tween::Scale(coin, Vector3::one(), 0.2f);
    // The coin grows and spreads for 0.2 s, then shrinks and flies for 0.5 s, then is destroyed.
    // The counter's position is read when the flight begins; without a counter the coin shrinks
    // where it is. The callbacks hold Refs and check them, since the coin may be gone by then.
    Tween::MoveLocal(coin, spread, 0.2f).setOnComplete([coinRef, target] {
        GameObject* c = coinRef.get();
        if (!c) return;
        Tween::Scale(c, Vector3::one() * 0.2f, 0.5f);
        const Vector3 to = target ? target->gameObject()->transform.position() : c->transform.position();
        Tween::Move(c, to, 0.5f).setOnComplete([coinRef] {
            if (GameObject* done = coinRef.get()) Destroy(done);
        });
    });
}
