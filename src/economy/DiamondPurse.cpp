/*
 * Reads and changes the diamond balance through the first source present: a hook, then the
 * CurrencyManager in the scene, then the stored number. All three operations keep that order.
 */
#include "economy/DiamondPurse.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "economy/CurrencyManager.h"
#include "platform/core/PlayerPrefs.h"

int DiamondPurse::Balance() {
    if (BalanceHook) return BalanceHook();
    if (const CurrencyManager* holder = CurrencyManager::Instance.get()) return holder->totalCurrency;
    return PlayerPrefs::GetInt(CurrencyAmountKey, 0);
}

void DiamondPurse::Add(int amount, bool flush) {
    if (AddHook) {
        AddHook(amount);
    } else if (CurrencyManager* holder = CurrencyManager::Instance.get()) {
        holder->AddCurrency(amount);
    } else {
        // Summed in 64 bits so that it cannot overflow before the clamp: 2147483600 + 100 is
        // stored as 2147483647, and a negative amount stops at 0.
        const int64_t sum = int64_t{Balance()} + amount;
        PlayerPrefs::SetInt(CurrencyAmountKey, static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX)));
    }
    if (flush) PlayerPrefs::Save();
}

bool DiamondPurse::TryRemove(int amount, bool flush) {
    bool removed = false;
    if (RemoveHook) {
        removed = RemoveHook(amount);
    } else if (CurrencyManager* holder = CurrencyManager::Instance.get()) {
        removed = holder->RemoveCurrency(amount);
    } else if (Balance() >= amount) {
        PlayerPrefs::SetInt(CurrencyAmountKey, Balance() - amount);
        removed = true;
    }
    // A refused removal skips the save.
    if (removed && flush) PlayerPrefs::Save();
    return removed;
}
