#pragma once
// The idle template's cash, as a double: the only holder of "Key_CurrentMoney". Rolls its counter from
// the old to the new amount, with a coloured change text and a tick sound.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class Text;
class AudioSource;

class MoneyManager : public Component {
public:
    static inline Ref<MoneyManager> Instance;
    static inline const std::string Key_CurrentMoney = "Key_CurrentMoney";
    static inline const std::string kCarryOverKey = "Key_CurrentCash";
    static inline const std::string kNotEnoughCash = "Error : not enough cash to remove ";
    static inline const std::string kBadStoredMoney = "Key_CurrentMoney does not hold a number, cash reads 0: ";
    static inline const std::string kDollarTag = "<size=100>$</size>";

    Ref<Text> CurrentCashDisplayer;
    Ref<Text> AddCashValueDisplayer;
    Ref<AudioSource> CashTickAudioSource;
    double m_currentMoney = 0;
    double oldcash = 0;
    double neocash = 0;
    Color AddCashColor{0, 1, 0, 1};
    Color RemoveCashColor{1, 0, 0, 1};
    float CashUpdateAnimationDuration = 1.0f;

    void Awake() override;

    // Reading carries a non-zero integer cash over once; writing stores the amount with no decimals.
    double CurrentMoney();
    void SetCurrentMoney(double value);
    void AddCash(double amount, bool instant);
    void AddCash(double amount) { AddCash(amount, true); }
    void RemoveCash(int amount);
    void updateCashDisplay(float v);

    // The stored text of an amount: the shortest decimal text that reads back as the same double.
    static std::string DecimalText(double value);
    // Parses stored cash; false for text that is not a finite number.
    static bool ParseMoney(const std::string& text, double& out);

private:
    void Roll(const Color& flash, const std::string& finalPrefix);
};

// Pays cash for a rewarded offer into the scene's cash store: the double-cash store when the scene
// has one, else the idle template's integer store (as the prize wheel's cells are paid).
void PayOfferCash(int cash);
