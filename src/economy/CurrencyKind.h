#pragma once
// The stores of value of the game. Each kind has exactly one holder, and every credit or debit of a
// kind goes through that holder:
//   Coins        the run controller, GameManager_TRIV_V2::CurrentAmountGold   ("Money")
//   Diamonds     CurrencyManager::totalCurrency                               ("TotalCoinKey")
//   Keys         the treasure room's key holder                               ("CurrentTreasureKeyNumber")
//   Jokers       JokerManager, one key per joker kind
//   Cash         MoneyManager::CurrentMoney (double)                          ("Key_CurrentMoney")
//   Cash (int)   UpgradeManager::CurrentCash                                  ("Key_CurrentCash")
#include <cstdint>
#include <limits>

enum class CurrencyKind { Coins = 0, Diamonds = 1, TreasureKeys = 2, Jokers = 3, Cash = 4, CashInt = 5 };

namespace Wallet {
// A balance after a credit (or a debit, for a negative change): saturates at the top of the 32-bit range
// and never goes below zero, so no credit can wrap a balance round and no debit can leave it negative.
inline int32_t ClampedSum(int32_t balance, int64_t change) {
    const int64_t sum = static_cast<int64_t>(balance) + change;
    if (sum < 0) return 0;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(sum);
}
}  // namespace Wallet
