#include "economy/UpgradeManager.h"

#include "economy/CurrencyKind.h"
#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

void UpgradeManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    CurrentCash();
}

void UpgradeManager::Start() {
    // Every display shows the starting amount.
    const int cash = CurrentCash();
    OnCashUpdate.Raise(cash, cash);
}

int UpgradeManager::CurrentCash() {
    currentCash = std::max(0, PlayerPrefs::GetInt(Key_CurrentCash, 0));
    return currentCash;
}

void UpgradeManager::SetCurrentCash(int value) {
    currentCash = std::max(0, value);
    PlayerPrefs::SetInt(Key_CurrentCash, currentCash);
}

void UpgradeManager::AddCash(int amount, bool /*instant*/) {
    if (amount <= 0) return;
    oldcash = CurrentCash();
    neocash = Wallet::ClampedSum(oldcash, amount);
    SetCurrentCash(neocash);
    OnCashUpdate.Raise(oldcash, neocash);
}

void UpgradeManager::RemoveCash(int amount) {
    if (currentCash < amount) {
        Log::Error(kNotEnoughCash);
        return;
    }
    if (amount <= 0) return;  // a negative removal would be a credit
    oldcash = currentCash;
    neocash = currentCash - amount;
    SetCurrentCash(neocash);
    OnCashUpdate.Raise(oldcash, neocash);
}
