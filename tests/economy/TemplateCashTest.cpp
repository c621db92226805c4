/*
 * Checks the two forms in which the template keeps cash, and the texts that show it.
 * UpgradeManager holds an integer and announces each change as an old and new amount, which
 * CashDisplayer follows. MoneyManager holds a decimal stored as text, and takes over any integer
 * cash it finds when the money is read. Amounts are stored at once while the counters roll towards
 * them, so the tests check storage directly and the texts only after running time.
 */
#include <utility>
#include <vector>

#include "EconomyTestSupport.h"
#include "economy/CashDisplayer.h"
#include "economy/MoneyManager.h"
#include "economy/UpgradeManager.h"
#include "framework/ValueConvertor.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace {

class CashWorld : public TestWorld {
public:
    // The event is static, and a test below adds a handler that refers to its own local variable,
    // so handlers must not stay for the next test.
    ~CashWorld() override { UpgradeManager::OnCashUpdate.Clear(); }

    Text* counter = nullptr;
    Text* change = nullptr;

    MoneyManager* MakeMoney() {
        counter = NewGameObject("Cash")->AddComponent<Text>();
        change = NewGameObject("Change")->AddComponent<Text>();
        // Both texts are assigned in the configuring callback, so the manager has its displays
        // from the start.
        return AddConfigured<MoneyManager>(NewGameObject("MoneyManager"), [&](MoneyManager& m) {
            m.CurrentCashDisplayer = counter;
            m.AddCashValueDisplayer = change;
        });
    }
};

TEST_F(CashWorld, IntegerCashIsCarriedIntoTheMoneyOnce) {
    // Both stores are filled on purpose: the integer 250 replaces the stored 1000 and is not added
    // to it, which would give 1250.
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 250);
    PlayerPrefs::SetString(MoneyManager::Key_CurrentMoney, "1000");
    MoneyManager* m = MakeMoney();
    EXPECT_DOUBLE_EQ(m->CurrentMoney(), 250.0);
    // The default of -1 tells a key holding 0 from a missing one. The zero is what keeps the next
    // read from carrying the amount over again.
    EXPECT_EQ(PlayerPrefs::GetInt(UpgradeManager::Key_CurrentCash, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetString(MoneyManager::Key_CurrentMoney), "250");
    EXPECT_DOUBLE_EQ(m->CurrentMoney(), 250.0);  // the second read is the stored money
}

TEST_F(CashWorld, StoredMoneyThatIsNotANumberReadsZeroWithAClearError) {
    // Text after the number, infinity and a value too large for a double count as unreadable, and
    // so does an empty text. A negative amount is a proper number and reads 0 without an error.
    const std::pair<const char*, double> cases[] = {{"12.5", 12.5}, {"abc", 0}, {"", 0},     {"7x", 0},
                                                    {"-40", 0},     {"inf", 0}, {"1e400", 0}};
    for (const auto& [stored, expected] : cases) {
        Log::ClearSink();
        PlayerPrefs::SetString(MoneyManager::Key_CurrentMoney, stored);
        MoneyManager* m = MakeMoney();
        EXPECT_DOUBLE_EQ(m->CurrentMoney(), expected) << stored;
        // An expected 0 usually means the text was refused; "-40" is the one case here that parses
        // and still reads 0.
        const bool parses = expected != 0 || std::string(stored) == "-40";
        EXPECT_EQ(CountErrorsStartingWith(MoneyManager::kBadStoredMoney) > 0, !parses) << stored;
    }
}

TEST_F(CashWorld, AnimatedCreditRollsTheCounterToTheNewAmount) {
    PlayerPrefs::SetString(MoneyManager::Key_CurrentMoney, "100");
    MoneyManager* m = MakeMoney();
    m->AddCash(50.5, false);
    // The sum 100 + 50.5 is stored before any time runs, so a stop during the animation loses no
    // money.
    EXPECT_EQ(PlayerPrefs::GetString(MoneyManager::Key_CurrentMoney), "150.5");
    EXPECT_EQ(change->text, "+$50.5");
    EXPECT_EQ(change->color, m->AddCashColor);
    RunFor(0.2f);
    EXPECT_GT(counter->gameObject()->transform.localScale.x, 1.1f);  // flashing and grown
    RunFor(1.5f);
    EXPECT_EQ(counter->text, MoneyManager::kDollarTag + ValueConvertor::ConvertDoubleToString(150.5));
    EXPECT_FLOAT_EQ(counter->gameObject()->transform.localScale.x, 1.0f);
    // The change text is shrunk to nothing at the end instead of being cleared.
    EXPECT_FLOAT_EQ(change->gameObject()->transform.localScale.x, 0.0f);
}

TEST_F(CashWorld, MoneyCreditsOfNothingAndOverdrawnDebitsChangeNothing) {
    PlayerPrefs::SetString(MoneyManager::Key_CurrentMoney, "30");
    MoneyManager* m = MakeMoney();
    m->AddCash(0);
    m->AddCash(-5);
    EXPECT_EQ(PlayerPrefs::GetString(MoneyManager::Key_CurrentMoney), "30");
    // One more than the balance: the debit is refused whole, with an error, and does not stop at
    // 0.
    m->RemoveCash(31);
    EXPECT_EQ(CountErrorsStartingWith(MoneyManager::kNotEnoughCash), 1);
    EXPECT_DOUBLE_EQ(m->CurrentMoney(), 30.0);
    // A negative debit is ignored; subtracting it would raise the balance to 40.
    m->RemoveCash(-10);
    EXPECT_DOUBLE_EQ(m->CurrentMoney(), 30.0);
    // Taking exactly the whole balance is allowed.
    m->RemoveCash(30);
    EXPECT_DOUBLE_EQ(m->CurrentMoney(), 0.0);
    EXPECT_EQ(change->text, "-$30");
}

TEST_F(CashWorld, IntegerCashRaisesEveryChangeAndIgnoresNonPositiveCredits) {
    std::vector<std::pair<int, int>> seen;
    UpgradeManager::OnCashUpdate.Add([&](int a, int b) { seen.emplace_back(a, b); });
    // Written before the manager exists, so its first announcement already carries 10.
    PlayerPrefs::SetInt(UpgradeManager::Key_CurrentCash, 10);
    UpgradeManager* u = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    Step();  // before its first frame it announces the starting amount
    u->AddCash(0);
    u->AddCash(-3);
    u->AddCash(5);
    u->RemoveCash(100);
    u->RemoveCash(15);
    // The start is announced as 10 to 10, then come 10 to 15 and 15 to 0. The credits of 0 and -3
    // and the refused debit of 100 raise no event.
    const std::vector<std::pair<int, int>> expected{{10, 10}, {10, 15}, {15, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(CountErrorsStartingWith(UpgradeManager::kNotEnoughCash), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(UpgradeManager::Key_CurrentCash, -1), 0);
}

TEST_F(CashWorld, DisplayShowsEqualValuesAtOnceAndRollsChanges) {
    GameObject* g = NewGameObject("CashText");
    Text* text = g->AddComponent<Text>();
    Text* delta = NewGameObject("Delta")->AddComponent<Text>();
    CashDisplayer* d = AddConfigured<CashDisplayer>(g, [&](CashDisplayer& c) {
        c.TextPrefix = "$";
        c.TextSuffix = "!";
        c.AddCashValueDisplayer = delta;
    });
    UpgradeManager* u = NewGameObject("UpgradeManager")->AddComponent<UpgradeManager>();
    Step();
    EXPECT_EQ(text->text, "$0!");
    EXPECT_FALSE(Tween::IsTweening(g));  // equal values: no animation

    u->AddCash(40);
    EXPECT_EQ(delta->text, "+40");
    RunFor(0.3f);
    // Skips the "$" prefix; stoi stops by itself at the "!" suffix.
    const int rolling = std::stoi(text->text.substr(1));
    EXPECT_GT(rolling, 0);
    RunFor(1.2f);
    EXPECT_EQ(text->text, "$40!");
    // The remembered amount has to reach 40, since the next change is measured from it: 25 - 40 =
    // -15.
    EXPECT_EQ(d->oldcash, 40);

    u->RemoveCash(15);
    EXPECT_EQ(delta->text, "-15");
    EXPECT_EQ(delta->color, d->RemoveCashColor);
    RunFor(1.5f);
    EXPECT_EQ(text->text, "$25!");

    // A destroyed display no longer follows the cash.
    engine().DestroyImmediate(g);
    u->AddCash(1);
    // The display was the only listener, so a count of 0 shows it removed itself on destruction;
    // otherwise the credit above would have called into a dead object.
    EXPECT_EQ(UpgradeManager::OnCashUpdate.count(), 0u);
}

}  // namespace
