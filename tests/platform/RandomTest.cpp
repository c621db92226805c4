// The global random generator: the same draws for the same seed, and the documented bounds.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/core/Random.h"
#include "support/TestWorld.h"

namespace {

using RandomGenerator = TestWorld;

// Seeds the shared generator, then makes 50 rounds of three kinds of draw, 150 numbers in all.
// Integers below 1000 fit a float exactly, so the conversion hides no difference.
std::vector<float> Draws(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-3.0f, 3.0f));
        out.push_back(Random::value());
    }
    return out;
}

TEST_F(RandomGenerator, SameSeedGivesTheSameDraws) {
    EXPECT_EQ(Draws(42), Draws(42));
    EXPECT_NE(Draws(42), Draws(43));
    // Seed 0 must be a seed of its own and not fall together with 1.
    EXPECT_NE(Draws(0), Draws(1));
}

TEST_F(RandomGenerator, IntegerRangeExcludesMax) {
    struct Case {
        int min, max;
    };
    for (const Case c : {Case{0, 3}, Case{-5, -2}, Case{10, 11}, Case{-1, 2}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int r = Random::Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            seen.insert(r);
        }
        // Having as many distinct values as the range is wide, all within bounds, means each one
        // occurred. Case{10, 11} can only give 10.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << "every value can come out";
    }
    for (int i = 0; i < 1000; ++i) {
        // This range spans 2^32 - 1 values, more than an int can hold, so its width cannot be
        // computed in int without overflow.
        const int r = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
    }
}

TEST_F(RandomGenerator, EmptyRangesReturnMin) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // With the bounds reversed the first argument comes back; they are not swapped.
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(RandomGenerator, FloatRangeIncludesBothBounds) {
    Random::InitState(7);  // this seed draws both ends within a few million draws
    const float lo = 0.1f, hi = 0.7f;
    bool sawLo = false, sawHi = false;
    // Stops once both ends are seen, and gives up after 2^24, or 16777216, draws.
    for (int i = 0; i < (1 << 24) && !(sawLo && sawHi); ++i) {
        const float r = Random::Range(lo, hi);
        ASSERT_GE(r, lo);
        ASSERT_LE(r, hi);
        sawLo |= r == lo;
        sawHi |= r == hi;
    }
    EXPECT_TRUE(sawLo);
    EXPECT_TRUE(sawHi);
}

TEST_F(RandomGenerator, ValueSpreadsOverZeroToOne) {
    int buckets[10] = {};
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // A draw of exactly 1.0 gives index 10, which is clamped into the last bucket. Each bucket
        // expects 20000 / 10 = 2000 draws.
        ++buckets[std::min(9, static_cast<int>(v * 10))];
    }
    for (const int b : buckets) EXPECT_NEAR(b, 2000, 300);
}

}  // namespace
