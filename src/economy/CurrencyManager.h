#pragma once
// The diamonds: the premium currency's only holder. Keeps the balance in memory, writes it through to
// "TotalCoinKey" after every change, and pulses its on-screen counter on a credit or a debit.
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

class Text;

class CurrencyManager : public Component {
public:
    static inline Ref<CurrencyManager> Instance;
    static inline const std::string CurrencyAmountKey = "TotalCoinKey";
    static inline const std::string kDisplayerNotLinked = "!! Diamond displayer is not linked !!";
    static inline const std::string kNegativeDebit = "RemoveCurrency: a debit cannot be negative: ";
    // Flying coins are launched only while the amount granted by a collect-from-text is above this.
    static constexpr float kFlyingCoinThreshold = 20.0f;

    int32_t totalCurrency = 0;
    Ref<Text> currencyText;
    float TMPCurrency = 0;  // the amount a collect-from-text grants (level data)
    Prefab dollarsVisuel;
    Ref<Text> textChoosen;
    float previousValueCurrency = 0;

    void Awake() override;
    void OnDestroy() override;

    // Credits diamonds; the balance saturates and never drops below zero.
    void AddCurrency(int amount);
    // Debits when the balance covers it; false and nothing changed otherwise (or for a negative amount).
    bool RemoveCurrency(int amount);
    // Credits TMPCurrency diamonds and counts the given text down from that amount to 0 over `duration`,
    // with small coins flying from the text to the diamond counter when the amount is above 20.
    void CollectFromSpecialText(Text* text, float duration);
    // Credits without animation (the second argument is not used).
    void AddCurrency(float amount, float time);
    void UpdateTextChoosen(float value);
    void HideCurrencyDisplayer() {}
    void ShowCurrencyDisplayer() {}

private:
    void ShowTotal();
    void Pulse(float peak);
    void LaunchFlyingCoin();
};
