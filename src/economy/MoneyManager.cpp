/*
 * Keeps a cash balance whose lasting copy is text in PlayerPrefs. Adding, removing and the startup
 * display begin with CurrentMoney, which rereads that text, so m_currentMoney is a copy refreshed
 * at each read. A change is clamped and stored first and shown afterwards, so the balance never
 * depends on an animation finishing. oldcash and neocash carry the two ends of a change into Roll,
 * which an instant addition skips.
 */
#include "economy/MoneyManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "economy/UpgradeManager.h"
#include "framework/Singleton.h"
#include "framework/UserConfig.h"
#include "framework/ValueConvertor.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {
constexpr double kMaxMoney = std::numeric_limits<double>::max();

// A sum of cash that stays finite and not below zero.
double ClampedMoney(double v) {
    // NaN fails every comparison, so it needs its own test; positive infinity becomes the largest
    // finite double below.
    if (std::isnan(v) || v < 0) return 0;
    return std::min(v, kMaxMoney);
}
}  // namespace

std::string MoneyManager::DecimalText(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buf, r.ptr);
}

bool MoneyManager::ParseMoney(const std::string& text, double& out) {
    double v = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto r = std::from_chars(begin, end, v);
    // The whole text must be consumed, so "12abc" fails; isfinite rejects "inf" and "nan", which
    // from_chars accepts. On failure out stays untouched.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

void MoneyManager::Awake() {
    if (Text* change = AddCashValueDisplayer.get()) change->gameObject()->transform.localScale = Vector3::zero();
    SingleInstance::RegisterLast(Instance, this);
    const double money = CurrentMoney();
    if (Text* t = CurrentCashDisplayer.get()) t->text = DecimalText(money) + " " + kDollarTag;
}

double MoneyManager::CurrentMoney() {
    const int carried = PlayerPrefs::GetInt(kCarryOverKey, 0);
    if (carried != 0) {
        // One-time carry-over from the integer cash store.
        PlayerPrefs::SetInt(kCarryOverKey, 0);
        // The carried amount replaces the stored one and is not added to it.
        SetCurrentMoney(carried);
        return m_currentMoney;
    }
    const std::string stored = PlayerPrefs::GetString(Key_CurrentMoney, "0");
    double v = 0;
    if (!ParseMoney(stored, v)) {
        Log::Error(kBadStoredMoney + stored);
        v = 0;
    }
    m_currentMoney = ClampedMoney(v);
    return m_currentMoney;
}

void MoneyManager::SetCurrentMoney(double value) {
    m_currentMoney = ClampedMoney(value);
    // The largest double prints as 309 digits with "%.0f", so 400 characters hold any clamped
    // amount.
    char buf[400];
    // Rounds only the stored text: 12.75 is kept in the member but stored as "13", which the next
    // read brings back.
    std::snprintf(buf, sizeof buf, "%.0f", m_currentMoney);
    PlayerPrefs::SetString(Key_CurrentMoney, buf);
}

void MoneyManager::AddCash(double amount, bool instant) {
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(amount > 0)) return;
    oldcash = CurrentMoney();
    neocash = ClampedMoney(oldcash + amount);
    m_currentMoney = neocash;
    // Unlike SetCurrentMoney, this keeps decimals: 10 plus 0.5 is stored as "10.5".
    PlayerPrefs::SetString(Key_CurrentMoney, DecimalText(neocash));
    if (Text* change = AddCashValueDisplayer.get()) {
        change->text = "+$" + DecimalText(amount);
        change->color = AddCashColor;
        // Starts the change text hidden; Roll is what grows it to full size.
        change->gameObject()->transform.localScale = Vector3::zero();
    }
    if (instant) {
        if (Text* t = CurrentCashDisplayer.get())
            t->text = " " + kDollarTag + ValueConvertor::ConvertDoubleToString(m_currentMoney);
        return;
    }
    Roll(Color{1, 0.8f, 0, 1}, kDollarTag);
}

void MoneyManager::RemoveCash(int amount) {
    const double money = CurrentMoney();
    if (money < amount) {
        Log::Error(kNotEnoughCash);
        return;
    }
    // A negative amount passes the balance test above, since the balance is never below zero.
    if (amount < 0) return;  // a negative removal would be a credit
    if (Text* change = AddCashValueDisplayer.get()) {
        change->text = "-$" + std::to_string(amount);
        change->color = RemoveCashColor;
    }
    oldcash = money;
    neocash = ClampedMoney(money - amount);
    m_currentMoney = neocash;
    PlayerPrefs::SetString(Key_CurrentMoney, DecimalText(neocash));
    Roll(Color{1, 0, 0, 1}, " " + kDollarTag);
}

void MoneyManager::Roll(const Color& flash, const std::string& finalPrefix) {
    Text* counter = CurrentCashDisplayer.get();
    if (!counter) return;
    GameObject* counterObject = counter->gameObject();
    // Ends the previous roll first, or two rolls would write to the same counter.
    Tween::Cancel(counterObject);
    if (Text* change = AddCashValueDisplayer.get()) Tween::Scale(change->gameObject(), Vector3::one(), 0.15f);
    Tween::Color(counterObject, flash, 0.15f);
    Tween::Scale(counterObject, Vector3::one() * 1.25f, 0.15f).setEase(Ease::OutExpo);
    // The callbacks run later, so they hold a Ref and check it each time instead of keeping a bare
    // this pointer.
    const Ref<MoneyManager> self(this);
    // The ends go in as floats by value, so updateCashDisplay may overwrite oldcash during the
    // roll.
    Tween::Value(counterObject, static_cast<float>(oldcash), static_cast<float>(neocash), CashUpdateAnimationDuration)
        .setEase(Ease::OutExpo)
        .setOnUpdate([self](float v) {
            if (MoneyManager* m = self.get()) m->updateCashDisplay(v);
        })
        .setOnComplete([self, finalPrefix] {
            MoneyManager* m = self.get();
            if (!m) return;
            if (Text* c = m->CurrentCashDisplayer.get()) {
                Tween::Scale(c->gameObject(), Vector3::one(), 0.15f).setEase(Ease::InOutBack);
                Tween::Color(c->gameObject(), Color::white(), 0.15f);
                // The final text comes from the stored double because the rolled float loses
                // digits: 16777217 would end as 16777216.
                c->text = finalPrefix + ValueConvertor::ConvertDoubleToString(m->m_currentMoney);
            }
            if (Text* change = m->AddCashValueDisplayer.get()) Tween::Scale(change->gameObject(), Vector3::zero(), 0.15f);
        });
}

void MoneyManager::updateCashDisplay(float v) {
    const double whole = std::trunc(static_cast<double>(v));
    // During a roll oldcash is the last whole amount shown. Steps such as 10.2 and 10.9 both give
    // 10, so the second changes no text and plays no tick.
    if (whole == oldcash) return;
    oldcash = whole;
    if (Text* t = CurrentCashDisplayer.get()) t->text = kDollarTag + DecimalText(whole);
    if (AudioSource* tick = CashTickAudioSource.get())
        if (!tick->isPlaying() && UserConfig::SoundFX()) tick->Play();
}

void PayOfferCash(int cash) {
    // The one-argument AddCash is the instant form, so the counter jumps without a roll.
    if (MoneyManager* money = MoneyManager::Instance.get())
        money->AddCash(cash);
    else if (UpgradeManager* store = UpgradeManager::Instance.get())
        store->AddCash(cash);
}
