/*
 * Checks how amounts are shortened to text with a K, M, B or T suffix.
 */
#include "framework/ValueConvertor.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double value;
    const char* text;
};

TEST(ValueConvertor, ShortTextOfAmounts) {
    // The suffix is chosen before rounding: 999999 / 1000 = 999.999 prints as 1000.00K, not 1.00M.
    // Negatives and 1e15 stay plain.
    const Case cases[] = {
        {999, "999"},          {1000, "1.00K"},     {1500, "1.50K"},      {12340, "12.34K"},
        {999999, "1000.00K"},  {2500000, "2.50M"},  {3e9, "3.00B"},       {1e12, "1.00T"},
        {999.6, "1000"},       {1e15, "1000000000000000"}, {-5000, "-5000"}, {0, "0"},
        {0.4, "0"},            {0.5, "1"},          {999999999999999.0, "1000.00T"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueConvertor::ConvertDoubleToString(c.value), c.text) << c.value;
}

}  // namespace
