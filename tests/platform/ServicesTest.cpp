// The service registry: installed fakes, local defaults in the data folder, and the settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"

namespace {
class ServicesTest : public TestWorld {};

TEST_F(ServicesTest, TestWorldInstallsTheFakesAndResetGivesLocalOnes) {
    EXPECT_EQ(&Services::Http(), &http());
    EXPECT_EQ(&Services::Analytics(), &analytics());
    EXPECT_EQ(&Services::CloudSave(), &cloudSave());
    Services::Reset();
    EXPECT_NE(dynamic_cast<LocalAnalytics*>(&Services::Analytics()), nullptr);
    EXPECT_NE(dynamic_cast<HouseAdNetwork*>(&Services::Ads()), nullptr);
    EXPECT_NE(dynamic_cast<CurlHttpClient*>(&Services::Http()), nullptr);
    // The event goes through the default service, which writes it to a file in the test's data
    // folder.
    Services::Analytics().NewDesignEvent("from the default");
    EXPECT_TRUE(std::filesystem::exists(dataDir() / LocalAnalytics::kEventsFileName));
    Services::SetAnalytics(&analytics());
    Services::Analytics().NewDesignEvent("to the fake");
    EXPECT_EQ(analytics().DesignEventIds(), std::vector<std::string>{"to the fake"});
}

TEST_F(ServicesTest, SettingsComeFromTheDataFolderFile) {
    // Settings are read again on Reset, so each change of the file below is followed by one.
    Services::Reset();
    EXPECT_TRUE(Services::Settings().adSdkKey.empty()) << "no file: empty settings";
    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before Reset reads it.
    std::ofstream(dataDir() / ServiceSettings::kFileName)
        << R"({"adSdkKey":"k-123","rewardedAdUnitId":"r-1","attributionSecret":[1,2,3,4,5],"houseAdFillRate":0.25,
              "remoteConfigFile":"ab.json"})";
    Services::Reset();
    const ServiceSettings& s = Services::Settings();
    EXPECT_EQ(s.adSdkKey, "k-123");
    EXPECT_EQ(s.rewardedAdUnitId, "r-1");
    EXPECT_EQ(s.attributionSecret.parts[4], 5);
    EXPECT_FLOAT_EQ(s.houseAdFillRate, 0.25f);
    EXPECT_EQ(Services::DataFile(s.remoteConfigFile), dataDir() / "ab.json");
    // The cast relies on Reset having put the house network in place. It shows that the rate from
    // the file reached the service itself and not just the settings.
    EXPECT_FLOAT_EQ(static_cast<HouseAdNetwork&>(Services::Ads()).settings().fillRate, 0.25f);

    // A number where a string is expected costs only that key: it stays empty and is named in the
    // log, while the key after it is still read.
    std::ofstream(dataDir() / ServiceSettings::kFileName) << R"({"adSdkKey":7,"bannerAdUnitId":"b-1"})";
    Services::Reset();
    EXPECT_TRUE(Services::Settings().adSdkKey.empty());
    EXPECT_EQ(Services::Settings().bannerAdUnitId, "b-1");
    EXPECT_TRUE(Log::Contains("'adSdkKey'"));
}
}  // namespace
