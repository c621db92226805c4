// Stored numbers outside what the game can play are brought back in and logged; sums saturate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestWorld.h"
#include "platform/core/CheckedValue.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"

namespace {
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Each row gives two operands and the three results expected from them. The smallest value times
// -1 would be one more than the largest, so it stops at kMax, while the smallest plus the largest
// is exactly -1 and must not be touched.
TEST(Saturating, SumsAndProductsStopAtTheBounds) {
    struct Case {
        int32_t a, b, sum, difference, product;
    } const cases[] = {
        {1, 2, 3, -1, 2},
        {kMax, 1, kMax, kMax - 1, kMax},
        {kMin, -1, kMin, kMin + 1, kMax},
        {kMin, 1, kMin + 1, kMin, kMin},
        {kMax, kMax, kMax, 0, kMax},
        {kMin, kMax, -1, kMin, kMin},
        {-5, 0, -5, -5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Saturating::Add(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Saturating::Sub(c.a, c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(Saturating::Mul(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
    EXPECT_EQ(Saturating::Increment(kMax), kMax);
    EXPECT_EQ(Saturating::FromDouble(1e300), kMax);
    EXPECT_EQ(Saturating::FromDouble(-1e300), kMin);
    // Not a number has no nearest bound, so it becomes 0 and not one of the limits.
    EXPECT_EQ(Saturating::FromDouble(std::nan("")), 0);
    // The fraction is cut off towards zero; rounding down would give -8.
    EXPECT_EQ(Saturating::FromDouble(-7.9), -7);
    // Widened before the addition, since adding 5 to kMax as a 32-bit value would overflow in the
    // test itself.
    EXPECT_EQ(Saturating::FromWide(int64_t(kMax) + 5), kMax);
}

// Adds nothing to the world; it gives these tests their own suite name, with access to the
// preferences and the log.
class CheckedPrefs : public TestWorld {};

// Covers both ends of the range, which are valid and silent, and values beyond each end, which are
// clamped to the nearer one. The message must name the value used, not only the stored one.
TEST_F(CheckedPrefs, AStoredValueOutsideItsRangeIsLoggedWithTheKeyAndTheValueUsed) {
    struct Case {
        int32_t stored;
        int32_t read;
        const char* log;  // nullptr: nothing is logged
    } const cases[] = {
        {7, 7, nullptr},
        {1, 1, nullptr},
        {100, 100, nullptr},
        {2147483647, 100, "Preference \"Level\" = 2147483647 is out of range 1..100; using 100"},
        {0, 1, "Preference \"Level\" = 0 is out of range 1..100; using 1"},
        {-2147483648, 1, "Preference \"Level\" = -2147483648 is out of range 1..100; using 1"},
    };
    for (const Case& c : cases) {
        // The silent cases require an empty log, so anything left by the case before has to go.
        Log::ClearSink();
        PlayerPrefs::SetInt("Level", c.stored);
        EXPECT_EQ(Checked::PrefInt("Level", 1, 1, 100), c.read) << c.stored;
        if (c.log)
            EXPECT_TRUE(Log::Contains(c.log, LogLevel::Warning)) << c.stored;
        else
            EXPECT_TRUE(Log::Lines().empty()) << c.stored;
        // The clamped number goes to the caller only, so a later read meets the same stored value.
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.stored) << "a read never rewrites the store";
    }
    PlayerPrefs::DeleteKey("Level");
    Log::ClearSink();
    // The default is 5 here, different from both bounds, so the answer cannot come from clamping.
    EXPECT_EQ(Checked::PrefInt("Level", 5, 1, 100), 5) << "a missing key is the default";
    EXPECT_TRUE(Log::Lines().empty());
}

// Infinity is clamped to 1 like any value that is too large. NaN compares with neither bound, so
// the default 0.35 is used and the case is logged.
TEST_F(CheckedPrefs, FloatsAreClampedAndNotANumberGivesTheDefault) {
    struct Case {
        float stored, read;
        bool logged;
    } const cases[] = {
        {0.5f, 0.5f, false},
        {3.0f, 1.0f, true},
        {-1.0f, 0.0f, true},
        {std::numeric_limits<float>::infinity(), 1.0f, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.35f, true},
    };
    for (const Case& c : cases) {
        Log::ClearSink();
        PlayerPrefs::SetFloat("Volume", c.stored);
        EXPECT_FLOAT_EQ(Checked::PrefFloat("Volume", 0.35f, 0.0f, 1.0f), c.read) << c.stored;
        // Matches only the start of the message, so the test does not depend on how a float,
        // infinity or NaN is printed.
        EXPECT_EQ(Log::Contains("Preference \"Volume\" = ", LogLevel::Warning), c.logged) << c.stored;
    }
}
}  // namespace
