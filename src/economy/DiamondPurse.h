#pragma once
// The one way the meta loop credits and debits diamonds: through their holder (CurrencyManager) when
// the scene has one, else its stored balance ("TotalCoinKey"); every change is written to storage at
// once unless the caller saves it with what pays for it.
#include <functional>
#include <string>

class DiamondPurse {
public:
    static inline const std::string CurrencyAmountKey = "TotalCoinKey";

    // Hooks the diamond holder fills when it is part of the game; unset, the stored balance is used.
    static inline std::function<int()> BalanceHook;
    static inline std::function<void(int)> AddHook;
    static inline std::function<bool(int)> RemoveHook;

    static int Balance();
    // flush false leaves the write to the caller's own save, so a credit and what pays for it
    // reach storage in one write.
    static void Add(int amount, bool flush = true);
    // False, changing nothing, when the balance does not cover the amount.
    static bool TryRemove(int amount, bool flush = true);
};
