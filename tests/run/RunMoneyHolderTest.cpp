/*
 * Checks that the run's coin purse stays between 0 and the largest int, and that a diamond reward
 * goes to the CurrencyManager's stored balance.
 */
#include <limits>

#include "RunCoreWorld.h"
#include "economy/CurrencyManager.h"

namespace runcore {
namespace {

class MoneyHolderWorld : public RunCoreWorld {};

TEST_F(MoneyHolderWorld, CoinsSaturateAndAPaymentNeverLeavesThemNegative) {
    PlayerPrefs::SetInt(GameManager_TRIV_V2::kMoney, 50);
    Build();
    Step();
    GameManager_TRIV_V2* run = GameManager_TRIV_V2::instance.get();
    ASSERT_NE(run, nullptr);
    // 50 - 80 would be -30; both the field and the stored value must stop at 0.
    run->AddMoney(-80);
    EXPECT_EQ(run->CurrentAmountGold, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(GameManager_TRIV_V2::kMoney, -1), 0);
    run->SetMoney(-5);
    EXPECT_EQ(run->CurrentAmountGold, 0);
    run->SetMoney(std::numeric_limits<int>::max() - 1);
    // A plain int sum would overflow here, so the purse must stop at the maximum.
    run->AddMoney(10);
    EXPECT_EQ(run->CurrentAmountGold, std::numeric_limits<int>::max());
}

TEST_F(MoneyHolderWorld, ADiamondRewardIsPaidByTheDiamondHolder) {
    Build();
    Step();
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::DIAMONDS, 300);  // no holder yet: warned, nothing paid
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey, 0), 0);
    // Stored before the holder is added, so it starts from 12, and 12 + 300 gives 312.
    PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, 12);
    CurrencyManager* diamonds = NewGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    GameManager_TRIV_V2::GiveReward(TriviaRewardType::DIAMONDS, 300);
    EXPECT_EQ(diamonds->totalCurrency, 312);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey, 0), 312);
}

}  // namespace
}  // namespace runcore
