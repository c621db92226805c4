#pragma once
// The idle template's integer cash: the only holder of "Key_CurrentCash". Every change is announced on
// the static OnCashUpdate event with the previous and the new amount, which the cash displays follow.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ListenerList.h"

class UpgradeManager : public Component {
public:
    using CashChangedDelegate = ListenerList<int, int>;

    static inline Ref<UpgradeManager> Instance;
    static inline const std::string Key_CurrentCash = "Key_CurrentCash";
    static inline const std::string kNotEnoughCash = "ERror : not enough cash to remove ";
    static inline CashChangedDelegate OnCashUpdate;

    int currentCash = 0;
    int oldcash = 0;
    int neocash = 0;

    void Awake() override;
    void Start() override;

    int CurrentCash();
    void SetCurrentCash(int value);
    void AddCash(int amount) { AddCash(amount, false); }
    void AddCash(int amount, bool instant);
    void RemoveCash(int amount);
};
