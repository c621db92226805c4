// Local analytics (JSON lines in the data folder), remote values from files, attribution and social.
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "platform/core/Json.h"
#include "platform/core/Resources.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Fixture that names both files under the world's data folder, so a test and the object it builds
// share the same paths. None of them exist until a test or the analytics object writes them.
class AnalyticsTest : public TestWorld {
protected:
    fs::path EventsFile() const { return dataDir() / LocalAnalytics::kEventsFileName; }
    fs::path RemoteFile() const { return dataDir() / "remote_config.json"; }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the caller's next line. Opening it also cuts the old content, which lets a test
    // replace one config with another.
    void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Reads the whole file again on each call. A line that does not parse fails the test and is
    // left out, which moves later lines to lower indexes. A file that was never written gives an
    // empty vector.
    std::vector<json> Lines() {
        std::vector<json> out;
        std::ifstream in(EventsFile());
        for (std::string line; std::getline(in, line);) {
            const auto parsed = ParseJson(line);
            EXPECT_TRUE(parsed.has_value()) << line;
            if (parsed) out.push_back(*parsed);
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLine) {
    LocalAnalytics analytics(EventsFile(), RemoteFile());
    analytics.Initialize();
    analytics.NewDesignEvent("Version1.2:Q_005:Show");
    analytics.NewDesignEvent("Version1.2:Upgrade", 2.5f);
    // The empty braces leave out the third progression part while still passing a score. The Fail
    // event after it gives neither, so the checks below can tell an absent field from a written
    // one.
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "Version1.2", ":Q_005:Show", {}, 1);
    analytics.NewProgressionEvent(ProgressionStatus::Fail, "007");
    analytics.NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "house", "Continue");
    analytics.NewResourceEvent(ResourceFlow::Sink, "Stars", 150, "Ball_Stars", "Ball_07");
    // The byte 0xFF cannot occur in UTF-8, and nlohmann's dump throws on such text by default. The
    // event must still come out as a line that parses, though its exact text is not checked.
    analytics.NewDesignEvent(std::string("Daily Reward \xff broken"));

    const auto lines = Lines();
    // Stops here on a wrong count, because the checks below index up to lines[6].
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["event"], "design");
    EXPECT_EQ(lines[0]["event_id"], "Version1.2:Q_005:Show");
    // Absent fields are tested with contains: the lines are const, and operator[] on a const json
    // must not be given a missing key.
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_FLOAT_EQ(lines[1]["value"].get<float>(), 2.5f);
    EXPECT_EQ(lines[2]["event"], "progression");
    EXPECT_EQ(lines[2]["status"], "complete");
    EXPECT_EQ(lines[2]["progression01"], "Version1.2");
    EXPECT_EQ(lines[2]["progression02"], ":Q_005:Show");
    EXPECT_FALSE(lines[2].contains("progression03"));
    EXPECT_EQ(lines[2]["score"], 1);
    EXPECT_EQ(lines[3]["status"], "fail");
    EXPECT_FALSE(lines[3].contains("score"));
    EXPECT_EQ(lines[4]["action"], "reward_received");
    EXPECT_EQ(lines[4]["ad_type"], "rewarded_video");
    EXPECT_EQ(lines[4]["placement"], "Continue");
    EXPECT_EQ(lines[5]["flow"], "sink");
    EXPECT_EQ(lines[5]["currency"], "Stars");
    EXPECT_EQ(lines[5]["amount"], 150);
    EXPECT_EQ(lines[5]["item_id"], "Ball_07");
    EXPECT_EQ(lines[6]["event"], "design") << "broken text still makes a line";

    // A second session appends to the same file.
    LocalAnalytics next(EventsFile(), RemoteFile());
    // This session skips Initialize and the event is still written, so recording does not depend
    // on it. Seven lines plus this one make eight.
    next.NewDesignEvent("again");
    EXPECT_EQ(Lines().size(), 8u);
}

TEST_F(AnalyticsTest, UnwritableFileLogsOnce) {
    // A directory at that path makes opening it for writing fail whatever rights the test runs
    // with.
    fs::create_directories(EventsFile());  // a folder where the file should be
    LocalAnalytics analytics(EventsFile(), RemoteFile());
    analytics.NewDesignEvent("a");
    analytics.NewDesignEvent("b");
    int lines = 0;
    // Counts the matching lines because a plain Contains could not tell one message from two. Both
    // events fail to write, yet the total must be 1.
    for (const auto& l : Log::Lines())
        lines += l.text.find(LocalAnalytics::kEventsNotWritable) != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// One remote file and what it should lead to. The ready flag also sets the expected number of
// updates and decides whether logPart is looked at.
struct RemoteCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    bool ready;
    // Start of the expected message; the check appends the path of the remote file. It is empty
    // for the good case, where no message is looked up.
    const char* logPart;
    // For the failing cases this equals the default passed to the getter, which shows that no
    // value was taken from the file.
    std::string abValue;
};

TEST_F(AnalyticsTest, RemoteConfigIsReadyOnlyFromAGoodFileAndAtTheNextStep) {
    const std::vector<RemoteCase> cases = {
        {"ok", R"({"AD_Inter_ABT":"Gradual","interstitial_frequency":45})", true, "", "Gradual"},
        {"missing", std::nullopt, false, LocalAnalytics::kRemoteConfigMissing, "No Data Receive"},
        {"broken", R"({"AD_Inter_ABT": )", false, LocalAnalytics::kRemoteConfigBroken, "No Data Receive"},
        {"not an object", R"(["Gradual"])", false, LocalAnalytics::kRemoteConfigBroken, "No Data Receive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message left by an earlier case could satisfy the Contains below.
        Log::ClearSink();
        // Removing a file that is not there is no error, so this also works in the first round. It
        // keeps the missing case from seeing the file of the case before.
        fs::remove(RemoteFile());
        if (c.file) Write(RemoteFile(), *c.file);
        // A new object for each case, so readiness gained in the first one cannot carry over.
        LocalAnalytics analytics(EventsFile(), RemoteFile());
        int updates = 0;
        const int id = analytics.AddRemoteConfigsUpdatedListener([&] { ++updates; });
        analytics.Initialize();
        EXPECT_FALSE(analytics.IsRemoteConfigsReady()) << "never inside Initialize";
        // Values, readiness and the listener call all arrive with this step, not with Initialize.
        Step();
        EXPECT_EQ(analytics.IsRemoteConfigsReady(), c.ready);
        EXPECT_EQ(updates, c.ready ? 1 : 0);
        EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("AD_Inter_ABT", "No Data Receive"), c.abValue);
        if (c.ready) {
            // The file holds the number 45, not a string, and the string getter gives it as text.
            EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("interstitial_frequency", ""), "45");
        } else {
            EXPECT_TRUE(Log::Contains(std::string(c.logPart) + RemoteFile().string())) << c.logPart;
        }
        // The listener holds a reference to updates, which is declared after analytics and so is
        // destroyed before it. Removing the listener first ends that reference in time.
        analytics.RemoveRemoteConfigsUpdatedListener(id);
    }
}

TEST_F(AnalyticsTest, ReloadKeepsGoodValuesWhenTheNewFileIsBroken) {
    Write(RemoteFile(), R"({"AD_Inter_ABT":"None"})");
    LocalAnalytics analytics(EventsFile(), RemoteFile());
    analytics.Initialize();
    Step();
    Write(RemoteFile(), "{broken");
    // The refusal is reported at once. The step after it gives a bad reload the chance to do
    // damage before the old value and the ready flag are checked.
    EXPECT_FALSE(analytics.ReloadRemoteConfigs());
    Step();
    EXPECT_TRUE(analytics.IsRemoteConfigsReady());
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("AD_Inter_ABT", ""), "None");
    Write(RemoteFile(), R"({"AD_Inter_ABT":"One"})");
    // The result is known at once here too, but the new value is read only after a step.
    EXPECT_TRUE(analytics.ReloadRemoteConfigs());
    Step();
    EXPECT_EQ(analytics.GetRemoteConfigsValueAsString("AD_Inter_ABT", ""), "One");
}

TEST_F(AnalyticsTest, ListenerRemovedWhileRaisedIsNotCalledAgain) {
    RecordingAnalytics& fake = analytics();
    int a = 0, b = 0;
    // Captured by reference because the second listener's id is known only after the first
    // listener has been added.
    int idB = 0;
    fake.AddRemoteConfigsUpdatedListener([&] {
        ++a;
        // The first delivery removes the second listener before its turn, so b stays 0. The second
        // delivery removes the same id again, which must do no harm, and a reaches 2.
        fake.RemoveRemoteConfigsUpdatedListener(idB);
    });
    idB = fake.AddRemoteConfigsUpdatedListener([&] { ++b; });
    fake.DeliverRemoteConfigs({{"AD_Inter_ABT", "One"}});
    fake.DeliverRemoteConfigs({{"AD_Inter_ABT", "One"}});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(fake.GetRemoteConfigsValueAsString("AD_Inter_ABT", "x"), "One");
    // The pair is the same as before, but with false as the second argument the getter must fall
    // back to its default.
    fake.DeliverRemoteConfigs({{"AD_Inter_ABT", "One"}}, false);
    EXPECT_EQ(fake.GetRemoteConfigsValueAsString("AD_Inter_ABT", "x"), "x");
}

TEST_F(AnalyticsTest, RemoteSettingsFloatsFromAFile) {
    const fs::path file = dataDir() / LocalRemoteSettings::kFileName;
    LocalRemoteSettings missing(file);
    // Both settings objects below add to this one counter, so it must be 0 after the missing file
    // and 1 after the good one.
    int updates = 0;
    missing.AddUpdatedListener([&] { ++updates; });
    missing.ForceUpdate();
    Step();
    EXPECT_EQ(updates, 0);
    EXPECT_FALSE(missing.HasKey("interstitial_frequency"));
    EXPECT_FLOAT_EQ(missing.GetFloat("interstitial_frequency", 30), 30);
    EXPECT_TRUE(Log::Contains(LocalRemoteSettings::kMissing, LogLevel::Warning));

    // One number and one string: the string must be skipped with a message naming its key, without
    // spoiling the number beside it.
    Write(file, R"({"interstitial_frequency":45.5,"label":"x"})");
    LocalRemoteSettings settings(file);
    settings.AddUpdatedListener([&] { ++updates; });
    settings.ForceUpdate();
    // ForceUpdate alone makes nothing visible; the key appears with the next step.
    EXPECT_FALSE(settings.HasKey("interstitial_frequency"));
    Step();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(settings.HasKey("interstitial_frequency"));
    EXPECT_FLOAT_EQ(settings.GetFloat("interstitial_frequency", 30), 45.5f);
    EXPECT_FALSE(settings.HasKey("label"));
    EXPECT_TRUE(Log::Contains(std::string(LocalRemoteSettings::kNotANumber) + "label"));
}

TEST_F(AnalyticsTest, AttributionWritesTokensButNeverTheSecret) {
    LocalAttribution attribution(EventsFile());
    // Tracking before Start is logged but leaves no line. That is why only two lines are expected
    // below: the start and the later token.
    attribution.TrackEvent("abc123");
    EXPECT_TRUE(Log::Contains(std::string(LocalAttribution::kNotStarted) + "abc123"));
    AttributionSecret secret;
    secret.parts = {1, 987654321, 123456789, 555555555, 424242424};
    attribution.Start("apptoken12", AttributionEnvironment::Sandbox, secret);
    attribution.TrackEvent("xyz789");

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "attribution_start");
    EXPECT_EQ(lines[0]["app_token"], "apptoken12");
    EXPECT_EQ(lines[0]["environment"], "sandbox");
    EXPECT_EQ(lines[0]["app_secret_set"], true);
    EXPECT_EQ(lines[1]["token"], "xyz789");
    // Searches the raw text instead of parsed fields, so a secret part would be found under
    // whatever key it was written. The size check above has already shown that the file can be
    // read.
    const std::string text = *Resources::ReadFile(EventsFile());
    // The first part, 1, is not searched for, since that digit also occurs in the app token.
    for (const char* part : {"987654321", "123456789", "555555555", "424242424"})
        EXPECT_EQ(text.find(part), std::string::npos) << part;
}

TEST_F(AnalyticsTest, SocialActivatesOnlyOnceInitialized) {
    LocalSocial social(EventsFile());
    social.ActivateApp();
    EXPECT_TRUE(Log::Contains(LocalSocial::kNotInitialized));
    bool done = false;
    // The callback stores what IsInitialized says at that moment, so done becomes true only if the
    // flag is set before the callback runs.
    social.Init([&] { done = social.IsInitialized(); }, nullptr);
    EXPECT_FALSE(social.IsInitialized());
    Step();
    EXPECT_TRUE(done);
    social.ActivateApp();
    // The call refused before Init is not counted, and it leaves no line either.
    EXPECT_EQ(social.activateCount(), 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]["event"], "social_activate_app");
}
}  // namespace
