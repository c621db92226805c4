/*
 * Feeds argument lists to CommandLine::Parse and checks the exit code, message and options that
 * come back; the game itself is not started. A table drives one parameterized test, where exit
 * code -1 means the game may run, 0 that help was asked for and 2 that the arguments were refused.
 * Two plain tests then look at the parsed options: one sets every value and reads it back, the
 * other checks what holds when values are left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
// The label also becomes the test's name, so it must be unique in the table and made of letters
// and digits.
struct Case {
    const char* label;
    std::vector<std::string> args;
    int exitCode;             // -1: runs
    const char* messagePart;  // must appear in the message (errors and help)
};

// googletest finds this function through the namespace of Case, so the two must stay together; a
// failing row is then printed by its label.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, ExitCodeAndMessage) {
    const Case& c = GetParam();
    const CommandLineResult r = CommandLine::Parse(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.message;
    // std::string::find must not be given a null pointer, so rows without an expected text skip
    // the search.
    if (c.messagePart) {
        EXPECT_NE(r.message.find(c.messagePart), std::string::npos) << r.message;
    }
    if (c.exitCode == -1) {
        EXPECT_TRUE(r.message.empty()) << r.message;
    }
}

// Several rows sit on a border: 4294967296 is one more than the largest seed accepted below, and
// "2x" starts as a number but has to be refused as a whole.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(
        Case{"none", {}, -1, nullptr}, Case{"headless", {"--headless", "--seconds", "2"}, -1, nullptr},
        Case{"inlineValue", {"--seconds=2.5"}, -1, nullptr},
        Case{"screenshot", {"--screenshot", "a.png", "--width", "64", "--height", "128"}, -1, nullptr},
        Case{"help", {"--help"}, 0, "--screenshot FILE.png"},
        Case{"helpWins", {"--headless", "--help"}, 0, "Usage: quizcrowd"},
        Case{"unknown", {"--fly"}, 2, "unknown option '--fly'"},
        Case{"positional", {"game"}, 2, "unknown option 'game'"},
        Case{"missingValue", {"--seconds"}, 2, "--seconds needs a value"},
        Case{"notANumber", {"--seconds", "two"}, 2, "not 'two'"},
        Case{"trailingJunk", {"--seconds", "2x"}, 2, "not '2x'"},
        Case{"zeroSeconds", {"--seconds", "0"}, 2, "above 0"},
        Case{"negativeSeconds", {"--seconds", "-1"}, 2, "above 0"},
        Case{"infiniteSeconds", {"--seconds", "inf"}, 2, "above 0"},
        Case{"widthTooSmall", {"--width", "3"}, 2, "from 16 to 8192"},
        Case{"heightFraction", {"--height", "9.5"}, 2, "whole number"},
        Case{"negativeSeed", {"--seed", "-4"}, 2, "--seed"},
        Case{"seedTooLarge", {"--seed", "4294967296"}, 2, "--seed"},
        Case{"emptyDataDir", {"--data-dir", ""}, 2, "non-empty path"},
        Case{"flagWithValue", {"--headless=yes"}, 2, "takes no value"},
        Case{"helpTellsVerbose", {"--help"}, 0, "--verbose"},
        Case{"helpTellsTheContentDefault", {"--help"}, 0, "the installed content, else the source checkout's"},
        Case{"helpPointsToTheButtonNames", {"--help"}, 0, "NAME: a button's object name"},
        Case{"verbose", {"--verbose"}, -1, nullptr},
        Case{"reportEvery", {"--report-every", "50"}, -1, nullptr},
        Case{"reportEveryZero", {"--report-every", "0"}, 2, "--report-every"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.label); });

// The seed 4294967295 is the largest unsigned 32-bit value; reading it through a signed int or a
// float would change it.
TEST(CommandLine, ReadsEveryValue) {
    const CommandLineResult r = CommandLine::Parse(
        {"--headless", "--seconds", "3.5", "--screenshot", "out/shot.png", "--data-dir", "/tmp/d",
         "--content-dir", "/tmp/c", "--seed", "4294967295", "--width", "720", "--height", "1280"});
    ASSERT_EQ(r.exitCode, -1) << r.message;
    const AppOptions& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_FLOAT_EQ(o.seconds, 3.5f);
    EXPECT_EQ(o.screenshot, "out/shot.png");
    EXPECT_TRUE(o.TakesScreenshot());
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "/tmp/c");
    // Reading an empty optional is undefined, so the test stops here if no seed was stored.
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
}

// A seed that was not given stays empty rather than 0, so it can be told from a given --seed 0.
TEST(CommandLine, DefaultsRunOneSecondWhenNotGiven) {
    const CommandLineResult r = CommandLine::Parse({"--headless"});
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FLOAT_EQ(r.options.SecondsToRun(), 1.0f);
    EXPECT_FALSE(r.options.TakesScreenshot());
}
}  // namespace
