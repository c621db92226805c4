/*
 * Follows ad and remote values from the JSON of services.json to the places that use them. Some
 * tests call ServiceSettings::Parse directly and inspect the result and the log. Others write the
 * file, reset the services and let a MonetizationManager or the remote settings run for some
 * frames, since loads and values arrive over time. The file has to be written before the services
 * are used again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "platform/core/Time.h"
#include "services/MonetizationManager.h"

namespace {

class AdSettingsTest : public TestWorld {
protected:
    // Writes services.json and starts the services again from it, as a launch would.
    void WriteSettings(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the reset.
        std::ofstream(dataDir() / ServiceSettings::kFileName) << text;
        Services::Reset();
        Log::ClearSink();
    }
};

// Common values land directly on houseAds and unit values in optional overrides. The JSON name
// showFailRate fills displayFailRate, and the rewarded unit, which does not set it, stays empty
// instead of copying the common 0.1.
TEST_F(AdSettingsTest, AdBlockSetsTheCommonAndPerUnitBehaviour) {
    const ServiceSettings s = ServiceSettings::Parse(
        R"({"ads":{"fillRate":0.5,"loadSeconds":2,"showFailRate":0.1,"rewardedSeconds":7,
                   "rewarded":{"fillRate":1,"loadSeconds":0},"interstitial":{"loadFailRate":1}}})",
        "services.json");
    EXPECT_FALSE(Log::Contains(ServiceSettings::kBroken));
    EXPECT_FLOAT_EQ(s.houseAds.fillRate, 0.5f);
    EXPECT_FLOAT_EQ(s.houseAds.loadSeconds, 2.0f);
    EXPECT_FLOAT_EQ(s.houseAds.displayFailRate, 0.1f);
    EXPECT_FLOAT_EQ(s.houseAds.rewardedSeconds, 7.0f);
    EXPECT_EQ(s.houseAds.rewarded.fillRate, 1.0f);
    // An empty optional never equals a number, so this also proves that an explicit zero is kept
    // apart from an unset value.
    EXPECT_EQ(s.houseAds.rewarded.loadSeconds, 0.0f);
    EXPECT_FALSE(s.houseAds.rewarded.displayFailRate.has_value());
    EXPECT_EQ(s.houseAds.interstitial.loadFailRate, 1.0f);
}

TEST_F(AdSettingsTest, BrokenAdSettingsNameTheFieldAndLeaveTheAdsOnTheirDefaults) {
    struct Case {
        const char* text;
        const char* named;  // what the error line must name
    };
    // The first text breaks off inside an object, so the error can name only the source. The
    // others parse as JSON and fail on a type or a range: -0.5 and 1.5 lie on either side of the
    // allowed 0 to 1.
    const Case cases[] = {
        {R"({"ads":{"fillRate":1,)", "services.json"},
        {R"({"ads":{"rewarded":{"fillRate":"all"}}})", "ads.rewarded.fillRate"},
        {R"({"ads":{"showFailRate":-0.5}})", "ads.showFailRate must be between 0 and 1"},
        {R"({"ads":{"banner":{"loadFailRate":1.5}}})", "ads.banner.loadFailRate must be between 0 and 1"},
        {R"({"ads":{"interstitial":{"loadSeconds":-1}}})", "ads.interstitial.loadSeconds"},
        {R"({"ads":[1,2]})", "'ads'"},
        {R"({"remoteSettings":{"interstitial_frequency":"soon"}})", "remoteSettings.interstitial_frequency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The rows share one sink; without this, a line from an earlier row could satisfy a later
        // one.
        Log::ClearSink();
        const ServiceSettings s = ServiceSettings::Parse(c.text, "services.json");
        // The last log line is printed on failure; the empty test keeps back() from being called
        // on an empty list.
        EXPECT_TRUE(Log::Contains(c.named)) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
        EXPECT_FLOAT_EQ(s.houseAds.fillRate, 1.0f);
        EXPECT_FLOAT_EQ(s.houseAds.displayFailRate, 0.0f);
        EXPECT_FALSE(s.houseAds.rewarded.fillRate.has_value());
        EXPECT_TRUE(s.remoteSettings.empty());
    }
}

// One wrong field costs only itself: the number 12 is reported as a bad address, yet 0.25 replaces
// the default fill rate of 1.
TEST_F(AdSettingsTest, AWrongFieldElsewhereKeepsTheGoodAdSettings) {
    const ServiceSettings s =
        ServiceSettings::Parse(R"({"storePageUrl":12,"ads":{"fillRate":0.25}})", "services.json");
    EXPECT_TRUE(Log::Contains("'storePageUrl'"));
    EXPECT_FLOAT_EQ(s.houseAds.fillRate, 0.25f);
}

TEST_F(AdSettingsTest, UnsetAdsAreReadyAfterAShortLoad) {
    WriteSettings("{}");
    MonetizationManager& mm = CreateMonetizationManager();
    RunFor(1);
    EXPECT_TRUE(mm.isRewardedAdAvailable());
    EXPECT_TRUE(mm.isInterstitialAdAvailable());
}

TEST_F(AdSettingsTest, ADesignerCanMakeTheRewardedUnitNeverFill) {
    WriteSettings(R"({"ads":{"rewarded":{"fillRate":0}}})");
    MonetizationManager& mm = CreateMonetizationManager();
    // Ten seconds, against one in the test of the defaults, so that a late fill would show up too.
    // Only the rewarded unit is overridden, so the interstitial still fills.
    RunFor(10);
    EXPECT_FALSE(mm.isRewardedAdAvailable());
    EXPECT_TRUE(mm.isInterstitialAdAvailable());
}

TEST_F(AdSettingsTest, ABrokenFileStillPlaysWithReadyAds) {
    WriteSettings(R"({"ads":{"fillRate":-3}})");
    MonetizationManager& mm = CreateMonetizationManager();
    // WriteSettings emptied the sink after its reset, so finding the message here means the file
    // was read afterwards, when the services were next used.
    EXPECT_TRUE(Log::Contains("ads.fillRate"));
    RunFor(1);
    EXPECT_TRUE(mm.isRewardedAdAvailable());
}

// The two blocks take different ways: the number under remoteSettings ends up in
// AdShowingFrequency, the text under remoteConfig is read through the analytics service. The
// fallback text would come back if the key had not arrived.
TEST_F(AdSettingsTest, RemoteValuesOfTheSettingsReachTheGame) {
    WriteSettings(
        R"({"remoteSettings":{"interstitial_frequency":12},"remoteConfig":{"AD_Inter_ABT":"Gradual"}})");
    MonetizationManager& mm = CreateMonetizationManager();
    Step(3);
    EXPECT_FLOAT_EQ(mm.AdShowingFrequency, 12.0f);
    ASSERT_TRUE(Services::Analytics().IsRemoteConfigsReady());
    EXPECT_EQ(Services::Analytics().GetRemoteConfigsValueAsString("AD_Inter_ABT", "No Data Receive"),
              "Gradual");
}

TEST_F(AdSettingsTest, RemoteValuesOfTheSettingsWinOverTheFiles) {
    std::ofstream(dataDir() / "remote_settings.json") << R"({"interstitial_frequency":45,"other":3})";
    WriteSettings(R"({"remoteSettings":{"interstitial_frequency":12}})");
    Services::RemoteSettings();
    Step(2);
    EXPECT_FLOAT_EQ(Services::RemoteSettings().GetFloat("interstitial_frequency"), 12.0f);
    EXPECT_FLOAT_EQ(Services::RemoteSettings().GetFloat("other"), 3.0f);
}

}  // namespace
