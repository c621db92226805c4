// Designer overrides of the level data: a value put over the file's own, in every file holding the
// component, typed as JSON where it reads as JSON; a malformed override is refused with its form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/LevelData.h"

namespace {
// Overrides set through the static SetOverrides outlast the call and reach every later FromText,
// so each test that sets them declares this guard first. Its destructor also runs when a failed
// ASSERT_TRUE returns early, which keeps one test's values out of the next.
struct OverridesReset {
    ~OverridesReset() { LevelData::SetOverrides({}); }
};

constexpr const char* kFile =
    R"({ "UpgradeManager_TRIV_V2": { "UpgradeBlockWorld": 2, "ListPriceIDLEReward": [80, 140] },
                                   "Themes": { "name": "x" } })";

TEST(LevelDataOverrides, ReplaceTheFieldsOfTheNamedComponentWithTypedValues) {
    OverridesReset reset;
    // The list must be set before FromText, whose result already carries the values. 5 and
    // [10,20,30] parse as a number and an array, while plain words is not valid JSON and stays a
    // string. The array replaces [80, 140] whole, not item by item.
    LevelData::SetOverrides({"UpgradeManager_TRIV_V2.UpgradeBlockWorld=5",
                             "UpgradeManager_TRIV_V2.ListPriceIDLEReward=[10,20,30]",
                             "Themes.name=plain words", "Missing.field=1"});
    const LevelData data = LevelData::FromText("levels/test.json", kFile);
    ASSERT_TRUE(data.ok());
    int block = 0;
    std::vector<int> prices;
    std::string name;
    data.Component("UpgradeManager_TRIV_V2").Read("UpgradeBlockWorld", block);
    data.Component("UpgradeManager_TRIV_V2").Read("ListPriceIDLEReward", prices);
    data.Component("Themes").Read("name", name);
    EXPECT_EQ(block, 5);
    EXPECT_EQ(prices, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(name, "plain words");
    // A component the file does not hold is not made up.
    EXPECT_FALSE(data.root().contains("Missing"));
}

TEST(LevelDataOverrides, WithoutOverridesTheFileValuesStand) {
    OverridesReset reset;
    LevelData::SetOverrides({"UpgradeManager_TRIV_V2.UpgradeBlockWorld=5"});
    // A second call replaces the earlier list instead of adding to it, so an empty one drops the
    // 5.
    LevelData::SetOverrides({});
    // Starting from 0 tells a field that was never read (0) from the file's 2 and a leftover
    // override's 5.
    int block = 0;
    LevelData::FromText("levels/test.json", kFile)
        .Component("UpgradeManager_TRIV_V2")
        .Read("UpgradeBlockWorld", block);
    EXPECT_EQ(block, 2);
}

TEST(LevelDataOverrides, TheCommandLineKeepsEachSetAndRefusesMalformedOnes) {
    const CommandLineResult ok = CommandLine::Parse(
        {"--set", "UpgradeManager_TRIV_V2.UpgradeBlockWorld=3", "--set", "JokerManager.price=[1,2]"});
    // An exitCode of -1 marks a parse that succeeded.
    EXPECT_EQ(ok.exitCode, -1) << ok.message;
    EXPECT_EQ(
        ok.options.levelOverrides,
        (std::vector<std::string>{"UpgradeManager_TRIV_V2.UpgradeBlockWorld=3", "JokerManager.price=[1,2]"}));
    // In turn: no component before a dot, no equals sign, an empty component, an empty field.
    for (const char* bad :
         {"UpgradeBlockWorld=3", "UpgradeManager_TRIV_V2.UpgradeBlockWorld", ".x=1", "Comp.=1"}) {
        const CommandLineResult r = CommandLine::Parse({"--set", bad});
        EXPECT_EQ(r.exitCode, CommandLine::kUsageError) << bad;
        EXPECT_NE(r.message.find("COMPONENT.FIELD=VALUE"), std::string::npos) << r.message;
    }
}
}  // namespace
