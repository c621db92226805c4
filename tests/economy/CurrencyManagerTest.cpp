/*
 * Checks the diamond balance held by CurrencyManager together with its three visible effects: the
 * stored value, the counter text and the flying coins. Tests put a starting balance in
 * PlayerPrefs, then call Make, which wakes a manager that loads it. Credits and debits write to
 * storage at once, while the counter pulse and the count-down of a prize text play out over
 * stepped frames. That is why some checks follow a call directly and others come after RunFor.
 */
#include <limits>
#include <vector>

#include "EconomyTestSupport.h"
#include "economy/CurrencyKind.h"
#include "economy/CurrencyManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace {

class DiamondWorld : public TestWorld {
public:
    Text* counter = nullptr;
    int coinsMade = 0;
    std::vector<Ref<GameObject>> coins;

    // The granted amount is what CollectFromSpecialText pays out later; it is not part of the
    // starting balance. Each call also replaces the counter, so a test that makes several managers
    // sees the newest text.
    CurrencyManager* Make(float granted = 0) {
        counter = NewGameObject("Diamonds")->AddComponent<Text>();
        return AddConfigured<CurrencyManager>(NewGameObject("CurrencyManager"), [&](CurrencyManager& m) {
            m.currencyText = counter;
            m.TMPCurrency = granted;
            // Stands in for the coin prefab: it counts every coin asked for and keeps a reference,
            // so a test can tell how many were made and how many are still alive.
            m.dollarsVisuel = [this] {
                ++coinsMade;
                GameObject* coin = NewGameObject("FlyingCoin");
                coins.emplace_back(coin);
                return coin;
            };
        });
    }
    // A coin counts as gone when its reference is empty or when its destruction is only scheduled,
    // so the result does not depend on when the engine frees it.
    int FlyingCoins() const {
        int n = 0;
        for (const Ref<GameObject>& c : coins)
            if (c && !c->IsPendingDestroy()) ++n;
        return n;
    }
};

TEST_F(DiamondWorld, StartsFromTheStoredBalanceAndShowsIt) {
    PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, 42);
    CurrencyManager* m = Make();
    EXPECT_EQ(CurrencyManager::Instance.get(), m);
    EXPECT_EQ(m->totalCurrency, 42);
    EXPECT_EQ(counter->text, "42");
}

TEST_F(DiamondWorld, AMissingCounterIsLoggedOnceAtCreation) {
    // Added without AddConfigured, so the component wakes while its currencyText is still unset.
    NewGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
    EXPECT_EQ(CountErrorsStartingWith(CurrencyManager::kDisplayerNotLinked), 1);
    CurrencyManager::Instance->AddCurrency(5);  // no counter to pulse: still credited, no crash
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey), 5);
}

TEST_F(DiamondWorld, CreditWritesThroughAndPulsesTheCounter) {
    CurrencyManager* m = Make();
    m->AddCurrency(300);
    EXPECT_EQ(counter->text, "300");
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey), 300);
    Step(4);  // 0.07 s into the 0.1 s grow
    EXPECT_GT(counter->gameObject()->transform.localScale.x, 1.0f);
    EXPECT_LE(counter->gameObject()->transform.localScale.x, 1.1f);
    // Long enough for the counter to grow and shrink back; it has to end at exactly its original
    // scale, or repeated credits would drift.
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(counter->gameObject()->transform.localScale.x, 1.0f);
}

TEST_F(DiamondWorld, DebitOfTheWholeBalanceSucceedsAndOneMoreFails) {
    PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, 50);
    CurrencyManager* m = Make();
    // A debit is all or nothing: 51 out of 50 changes neither the balance nor the stored value,
    // while exactly 50 is allowed and leaves 0.
    EXPECT_FALSE(m->RemoveCurrency(51));
    EXPECT_EQ(m->totalCurrency, 50);
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey), 50);
    EXPECT_TRUE(m->RemoveCurrency(50));
    EXPECT_EQ(m->totalCurrency, 0);
    EXPECT_EQ(counter->text, "0");
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey), 0);
    Step(4);
    EXPECT_LT(counter->gameObject()->transform.localScale.x, 1.0f);  // a debit shrinks the counter
}

TEST_F(DiamondWorld, ANegativeDebitIsRefusedNotCredited) {
    PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, 10);
    CurrencyManager* m = Make();
    // Subtracting -100 would raise the balance to 110, so the sign is checked before the
    // arithmetic and the refusal is logged.
    EXPECT_FALSE(m->RemoveCurrency(-100));
    EXPECT_EQ(m->totalCurrency, 10);
    EXPECT_EQ(CountErrorsStartingWith(CurrencyManager::kNegativeDebit), 1);
}

TEST_F(DiamondWorld, BalanceSaturatesAndNeverGoesNegative) {
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        int start;
        int credit;
        int expected;
    };
    // The sum is held between 0 and the 32-bit maximum: 10 - 30 gives 0, and 10 - 4 gives 6.
    // AddCurrency accepts a negative amount, unlike RemoveCurrency.
    const Case cases[] = {{kMax - 5, 100, kMax}, {kMax, kMax, kMax}, {10, -30, 0}, {10, -4, 6}};
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, c.start);
        CurrencyManager* m = Make();
        m->AddCurrency(c.credit);
        EXPECT_EQ(m->totalCurrency, c.expected) << c.start << " + " << c.credit;
        EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey), c.expected);
    }
    // The addend is far beyond 32 bits, so the sum has to be clamped before it is narrowed. Half
    // the 64-bit maximum keeps the addition itself from overflowing.
    EXPECT_EQ(Wallet::ClampedSum(kMax, std::numeric_limits<int64_t>::max() / 2), kMax);
}

TEST_F(DiamondWorld, CollectFromTextCreditsTruncatedAndCountsTheTextDown) {
    PlayerPrefs::SetInt(CurrencyManager::CurrencyAmountKey, 7);
    CurrencyManager* m = Make(25.9f);
    Text* prize = NewGameObject("Prize")->AddComponent<Text>();
    m->CollectFromSpecialText(prize, 1.0f);
    // 25.9 is cut to 25, not rounded to 26. The balance becomes 7 + 25 = 32 straight away, before
    // the count-down has run, so the animation carries no money.
    EXPECT_EQ(prize->text, "25");
    EXPECT_FLOAT_EQ(m->previousValueCurrency, 7.0f);
    EXPECT_EQ(m->totalCurrency, 32);
    EXPECT_EQ(counter->text, "7");  // this path does not rewrite the diamond counter
    RunFor(0.5f);
    // Only loose bounds are checked, because the exact number at this moment depends on the frame
    // steps.
    const int halfway = std::stoi(prize->text);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 25);
    RunFor(0.6f);
    EXPECT_EQ(prize->text, "0");
    EXPECT_GT(coinsMade, 30);  // one coin per step of the count-down
    RunFor(1.0f);
    EXPECT_EQ(FlyingCoins(), 0);  // each coin is destroyed when it reaches the counter

    // The next launch reads the stored balance back as an integer.
    PlayerPrefs::Save();
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetInt(CurrencyManager::CurrencyAmountKey), 32);
}

TEST_F(DiamondWorld, CollectOfTwentyOrLessLaunchesNoCoin) {
    // Twenty is the largest amount that launches no coin; the payment itself is still made in
    // full.
    CurrencyManager* m = Make(20.0f);
    Text* prize = NewGameObject("Prize")->AddComponent<Text>();
    m->CollectFromSpecialText(prize, 1.0f);
    RunFor(1.2f);
    EXPECT_EQ(coinsMade, 0);
    EXPECT_EQ(m->totalCurrency, 20);
}

}  // namespace
