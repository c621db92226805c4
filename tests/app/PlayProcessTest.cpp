// The built game run with --script, --bot, --trace and --levels, read back through its trace.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestWorld.h"
#include "platform/core/Clock.h"
#include "platform/core/PlayerPrefs.h"

namespace {
// Starts quizcrowd with the arguments (no shell) and waits for it; stdout and stderr go to one file.
// The game runs on the test's day, the day the stores written for it were left on.
ProcessResult RunGame(std::vector<std::string> args, const std::filesystem::path& logFile) {
    args.insert(args.end(), {"--now", TestWorld::GameNow()});
    return RunProgram(QC_BINARY_DIR "/quizcrowd", args, logFile);
}

std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

bool HasDesign(const std::vector<nlohmann::json>& trace, const std::string& id) {
    for (const auto& l : trace)
        if (l.value("kind", "") == "event" && l.value("event_id", "") == id) return true;
    return false;
}

bool HasLog(const std::vector<nlohmann::json>& trace, const std::string& text) {
    for (const auto& l : trace)
        if (l.value("kind", "") == "log" && l.value("text", "").find(text) != std::string::npos) return true;
    return false;
}

class PlayProcess : public TestWorld {
protected:
    std::filesystem::path File(const std::string& name) const { return dataDir() / name; }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(File(name)) << text; }
    // A store that says the tutorial was played, as the game would leave it.
    void TutorialPlayed(const std::filesystem::path& folder) const {
        std::filesystem::create_directories(folder);
        PreferenceStore store(folder / "prefs.json");
        store.SetInt("indexQuestion", 0);
        // Today's daily reward is taken already, so its popup does not lie over the title screen.
        store.SetString("LastTimePlayerConnected", WallClock::Now().ToString());
        store.Save();
    }
};

TEST_F(PlayProcess, ABadScriptLineIsAUsageErrorNamingTheLine) {
    Write("bad.txt", "# play\nat 1 click Play Button\nat 2 jump\n");
    const ProcessResult r =
        RunGame({"--headless", "--script", File("bad.txt").string(), "--data-dir", File("data").string()},
                File("log.txt"));
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("bad.txt:3: unknown command 'jump'"), std::string::npos) << r.output;
    const ProcessResult bot = RunGame({"--headless", "--bot", "lucky"}, File("log2.txt"));
    EXPECT_EQ(bot.status, 2);
    EXPECT_NE(bot.output.find("--bot must be perfect, random or wrong"), std::string::npos) << bot.output;
}

TEST_F(PlayProcess, ThePerfectBotPlaysTheTutorialAndALevelAndTheTraceTellsIt) {
    const auto data = File("data");
    const ProcessResult r = RunGame({"--headless", "--bot", "perfect", "--levels", "2", "--seed", "3",
                                     "--data-dir", data.string(), "--trace", File("trace.jsonl").string()},
                                    File("log.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto trace = ReadTrace(File("trace.jsonl"));
    ASSERT_GT(trace.size(), 50u);
    double last = 0;
    bool levelEndShown = false, moneyWritten = false;
    for (const auto& l : trace) {
        ASSERT_TRUE(l.is_object());
        const std::string kind = l.value("kind", "");
        EXPECT_TRUE(kind == "event" || kind == "log" || kind == "panel" || kind == "pref" || kind == "ad")
            << l.dump();
        const double t = l.value("t", -1.0);
        EXPECT_GE(t, last) << "in time order: " << l.dump();
        last = t;
        levelEndShown |=
            kind == "panel" && l.value("panel", "") == "LEVEL_SUCCESS" && l.value("shown", false);
        moneyWritten |= kind == "pref" && l.value("key", "") == "Money";
    }
    EXPECT_TRUE(HasDesign(trace, "Version1.0:L_00000_Tuto:Start"));
    EXPECT_TRUE(HasDesign(trace, "Version1.0:L_00000_Tuto:fourth Step"));
    EXPECT_TRUE(HasDesign(trace, "Version1.0:Level:L_001:Start"));
    EXPECT_TRUE(HasDesign(trace, "Version1.0:Perfect:FlawLess"));
    EXPECT_TRUE(HasDesign(trace, "Version1.0:EndGame"));
    EXPECT_TRUE(HasLog(trace, "SUCCESS Call"));
    EXPECT_TRUE(levelEndShown);
    EXPECT_TRUE(moneyWritten);

    // It stopped after the second level end, with the money banked and the next level stored.
    PreferenceStore store(data / "prefs.json");
    EXPECT_GT(store.GetInt("Money", 0), 100);
    EXPECT_EQ(store.GetInt("LM_CurrentLevel", 1), 2);
    EXPECT_EQ(store.GetInt("GameStart", -1), 0);
}

TEST_F(PlayProcess, AScriptPressesPlayAndSendsTheCrowdOntoATrap) {
    const auto data = File("data");
    TutorialPlayed(data);
    Write("play.txt",
          "at 1 click Play Button\n"
          "at 1.5 click No Such Button\n"
          "at 5 press-trap 0\n"
          "at 8 release\n");
    const ProcessResult r =
        RunGame({"--headless", "--script", File("play.txt").string(), "--seconds", "16", "--seed", "3",
                 "--data-dir", data.string(), "--trace", File("trace.jsonl").string()},
                File("log.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto trace = ReadTrace(File("trace.jsonl"));
    EXPECT_TRUE(HasDesign(trace, "Version1.0:Level:L_001:Start"));
    EXPECT_TRUE(HasLog(trace, "SCRIPT: NO SUCH BUTTON ON SCREEN, line 2 (No Such Button)"));
    // The whole crowd went to the first trap: a perfect answer, or a lost crowd and the level's end.
    bool perfect = false;
    for (const auto& l : trace) perfect |= l.value("event_id", "").rfind("Version1.0:Perfect:Q_", 0) == 0;
    EXPECT_NE(perfect, HasLog(trace, "SUCCESS Call")) << "one or the other";
}
// The ad steps of one unit and placement, in order ("show", "shown", "rewarded", "closed").
std::vector<std::string> AdSteps(const std::vector<nlohmann::json>& trace, const std::string& unit,
                                 const std::string& placement) {
    std::vector<std::string> steps;
    for (const auto& l : trace)
        if (l.value("kind", "") == "ad" && l.value("unit", "") == unit && l.value("placement", "") == placement)
            steps.push_back(l.value("step", ""));
    return steps;
}

// A losing bot meets the continue offer; what it does with it and with the ads shows in the trace.
TEST_F(PlayProcess, TheBotsAdChoiceDecidesWhatBecomesOfTheContinueOffer) {
    struct Case {
        const char* choice;
        std::vector<std::string> continueSteps;  // the first continue ad's steps
        bool revived;                            // the crowd was refilled
    };
    const Case cases[] = {
        {"watch", {"show", "shown", "rewarded", "closed"}, true},
        {"close", {"show", "shown", "closed"}, false},
        {"skip", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        const auto data = File(std::string("data-") + c.choice);
        TutorialPlayed(data);
        const auto traceFile = File(std::string("trace-") + c.choice + ".jsonl");
        const ProcessResult r = RunGame({"--headless", "--bot", "wrong", "--bot-ads", c.choice, "--levels", "1",
                                         "--seed", "3", "--data-dir", data.string(), "--trace", traceFile.string()},
                                        File(std::string("log-") + c.choice + ".txt"));
        ASSERT_EQ(r.status, 0) << r.output;
        const auto trace = ReadTrace(traceFile);
        std::vector<std::string> steps = AdSteps(trace, "rewarded", "Continue");
        if (steps.size() > c.continueSteps.size()) steps.resize(c.continueSteps.size());
        EXPECT_EQ(steps, c.continueSteps);
        EXPECT_EQ(HasDesign(trace, "Rewarded:Watched:Continue"), c.revived);
        EXPECT_EQ(HasDesign(trace, "Rewarded:Closed:Continue"), std::string(c.choice) == "close");
        // Every ad record names its unit and step.
        for (const auto& l : trace)
            if (l.value("kind", "") == "ad") {
                EXPECT_FALSE(l.value("unit", "").empty()) << l.dump();
                EXPECT_FALSE(l.value("step", "").empty()) << l.dump();
            }
    }
    const ProcessResult bad = RunGame({"--headless", "--bot", "perfect", "--bot-ads", "maybe"}, File("log-bad.txt"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--bot-ads must be watch, skip or close"), std::string::npos) << bad.output;
}
// From the rating prompt's level on, the prompt comes up over the title screen; the bot answers it
// and plays on.
TEST_F(PlayProcess, TheBotAnswersTheRatingPromptAndPlaysOn) {
    const auto data = File("data-rating");
    std::filesystem::create_directories(data);
    {
        PreferenceStore store(data / "prefs.json");
        store.SetInt("indexQuestion", 0);
        store.SetInt("LM_CurrentLevel", 5);
        store.Save();
    }
    const ProcessResult r = RunGame({"--headless", "--bot", "perfect", "--levels", "1", "--seconds", "300", "--seed",
                                     "3", "--data-dir", data.string(), "--trace", File("trace-rating.jsonl").string()},
                                    File("log-rating.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto trace = ReadTrace(File("trace-rating.jsonl"));
    EXPECT_TRUE(HasLog(trace, "Display rating Android"));
    EXPECT_TRUE(HasDesign(trace, "Version1.0:EndGame")) << "the level was played after the prompt";
    PreferenceStore store(data / "prefs.json");
    EXPECT_EQ(store.GetInt("Check_Rating", 0), 1);
    EXPECT_EQ(store.GetInt("AndroidRating_AskedState", 0), 0) << "answered later";
}
// The level log: one line per ended level with the level count, the simulated seconds, the questions
// right and the store as it stands; the same lines as the store file the game leaves at its end.
TEST_F(PlayProcess, TheLevelLogHasOneLineOfStoredStatePerEndedLevel) {
    const auto data = File("data");
    const ProcessResult r = RunGame({"--headless", "--bot", "perfect", "--levels", "3", "--seed", "3",
                                     "--data-dir", data.string(), "--level-log", File("levels.jsonl").string(),
                                     "--trace", File("trace.jsonl").string()},
                                    File("log.txt"));
    ASSERT_EQ(r.status, 0) << r.output;
    const auto lines = ReadTrace(File("levels.jsonl"));
    ASSERT_EQ(lines.size(), 3u) << "the tutorial and two levels";
    double last = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_TRUE(lines[i].is_object());
        EXPECT_EQ(lines[i].value("level", 0), static_cast<int>(i) + 1);
        EXPECT_GT(lines[i].value("t", 0.0), last);
        last = lines[i].value("t", 0.0);
        ASSERT_TRUE(lines[i]["prefs"].is_object());
    }
    // The perfect bot's levels: every question of the level right, as many as its trace's marks.
    int marks = 0;
    for (const auto& l : ReadTrace(File("trace.jsonl")))
        if (l.value("kind", "") == "pref" && l.value("key", "").rfind("Save_Perfect", 0) == 0 && l.value("value", 0) == 1)
            ++marks;
    EXPECT_GT(lines[1].value("right", 0), 0);
    EXPECT_EQ(lines[1].value("right", 0) + lines[2].value("right", 0), marks);
    // Money grows from level to level, and the last line is what the game stored at its end.
    EXPECT_GT(lines[2]["prefs"].value("Money", 0), lines[1]["prefs"].value("Money", 0));
    PreferenceStore store(data / "prefs.json");
    EXPECT_EQ(store.GetInt("Money", -1), lines[2]["prefs"].value("Money", -2));
    EXPECT_EQ(store.GetInt("LM_CurrentLevel", -1), lines[2]["prefs"].value("LM_CurrentLevel", -2));

    const ProcessResult bad = RunGame({"--headless", "--bot", "perfect", "--level-log",
                                       File("no-such-folder/levels.jsonl").string(), "--data-dir", data.string()},
                                      File("log2.txt"));
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("--level-log folder does not exist"), std::string::npos) << bad.output;
}
}  // namespace
