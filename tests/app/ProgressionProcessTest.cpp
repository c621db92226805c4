// The built game played by the thrifty bot across two days of one data folder (--now), read back
// through its trace and its preference file.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"

namespace {

// Runs the game as a separate process and judges it by the files it leaves. Play starts a run on
// the test's data folder, ReadTrace turns the trace into JSON records, and the two filters pick
// out events by prefix or stored values by key. The two-day test depends on order: the preferences
// must be read after day one ends and before day two changes them.
std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    // With exceptions off, a line that is not JSON becomes a discarded value and keeps its place
    // in the list.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

int CountDesignsStartingWith(const std::vector<nlohmann::json>& trace, const std::string& prefix) {
    int n = 0;
    for (const auto& l : trace)
        if (l.value("kind", "") == "event" && l.value("event_id", "").rfind(prefix, 0) == 0) ++n;
    return n;
}

// The values written under a key, in order.
std::vector<nlohmann::json> Writes(const std::vector<nlohmann::json>& trace, const std::string& key) {
    // Values keep their JSON type, so callers compare stamps with strings and amounts with
    // numbers.
    std::vector<nlohmann::json> out;
    for (const auto& l : trace)
        if (l.value("kind", "") == "pref" && l.value("key", "") == key) out.push_back(l["value"]);
    return out;
}

class ProgressionProcess : public TestWorld {
protected:
    std::filesystem::path File(const std::string& name) const { return dataDir() / name; }
    // The data folder is the same for each call within a test, which lets day two continue from
    // day one. The trace name also names the log, so a second run keeps the first one's output.
    ProcessResult Play(const std::vector<std::string>& extra, const std::string& trace) const {
        std::vector<std::string> args{"--headless", "--seconds", "900", "--data-dir", File("data").string(),
                                      "--trace", File(trace).string(), "--seed", "7"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProgram(QC_BINARY_DIR "/quizcrowd", args, File(trace + ".log"));
    }
};

TEST_F(ProgressionProcess, TheThriftyBotBuysUpgradesAndCollectsTheIdleRewardOfTheNextDay) {
    // Day one: the tutorial and three levels; the first start stamps the idle clock at the given time.
    const ProcessResult day1 = Play({"--bot", "perfect", "--levels", "4", "--now", "2026-12-23T10:00:00"}, "day1.jsonl");
    ASSERT_EQ(day1.status, 0) << day1.output;
    const auto trace1 = ReadTrace(File("day1.jsonl"));
    const auto stamps1 = Writes(trace1, "lastConnect_PlayerPref");
    ASSERT_FALSE(stamps1.empty());
    // The stamp's fields carry no leading zeros, so 10:00:00 ends in 10/0/0.
    EXPECT_EQ(stamps1.front(), "2026/12/23/10/0/0");
    EXPECT_GE(CountDesignsStartingWith(trace1, "Version1.0:Upgrade:Upgrade_"), 1) << "a step bought on day one";
    EXPECT_EQ(Writes(trace1, "SKIP").size(), 0u) << "the perfect bot never needs a joker";

    // Day two, same folder: the full idle chest (four minutes at the stored rate) is collected first.
    PreferenceStore before(File("data") / "prefs.json");
    const int money = before.GetInt("Money", 0);
    const int rate = before.GetInt("IDLEReward", 1);
    const ProcessResult day2 = Play({"--bot", "perfect", "--levels", "1", "--now", "2026-12-24T09:30:00"}, "day2.jsonl");
    ASSERT_EQ(day2.status, 0) << day2.output;
    const auto trace2 = ReadTrace(File("day2.jsonl"));
    const auto stamps2 = Writes(trace2, "lastConnect_PlayerPref");
    ASSERT_FALSE(stamps2.empty());
    // The seconds are left open, as the clock may have moved on from --now by the time of this
    // write.
    EXPECT_EQ(stamps2.front().get<std::string>().rfind("2026/12/24/9/30/", 0), 0u) << stamps2.front();
    const auto moneyWrites = Writes(trace2, "Money");
    ASSERT_FALSE(moneyWrites.empty());
    // Four minutes are 240 seconds, so 500 coins at a rate of 2 become 980. Without the cap, the
    // roughly 23.5 hours away would pay for over 84000 seconds. The first write is the one
    // compared, because the level played afterwards can add more money.
    EXPECT_EQ(moneyWrites.front(), money + rate * 240) << "the capped idle reward, paid once";
}

TEST_F(ProgressionProcess, TheRandomBotFiresAJokerWhenItsPickWouldLose) {
    const ProcessResult r = Play({"--bot", "random", "--levels", "3", "--now", "2026-12-23T10:00:00"}, "random.jsonl");
    ASSERT_EQ(r.status, 0) << r.output;
    const auto trace = ReadTrace(File("random.jsonl"));
    const auto skips = Writes(trace, "SKIP");
    ASSERT_FALSE(skips.empty()) << "a random pick is wrong often enough in two levels";
    // A joker with no stored count starts at 3, so the first write after one use is 2.
    EXPECT_EQ(skips.front(), 2);
}

}  // namespace
