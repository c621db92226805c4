// The built game opened on the versus scene with --bot, --levels and --trace.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"

namespace {
// Reads one JSON value per line and keeps the text of the "log" entries. Parsing runs with
// exceptions off, so a broken or half-written line gives a discarded value, fails is_object and is
// skipped. A file that cannot be opened gives an empty list, which then fails the counts.
std::vector<std::string> TraceLogs(const std::filesystem::path& file) {
    std::vector<std::string> logs;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json l = nlohmann::json::parse(line, nullptr, false);
        if (l.is_object() && l.value("kind", "") == "log") logs.push_back(l.value("text", ""));
    }
    return logs;
}
// Counts only the lines that begin with the prefix; the same words further along a line do not
// count.
int CountStarting(const std::vector<std::string>& logs, const std::string& prefix) {
    int n = 0;
    for (const std::string& s : logs)
        if (s.rfind(prefix, 0) == 0) ++n;
    return n;
}
}  // namespace

using VersusProcess = TestWorld;

TEST_F(VersusProcess, TheBotPlaysTwoVersusGamesAndTheTraceNamesOpponentTotalsAndRatingChanges) {
    const auto data = dataDir() / "data";
    std::filesystem::create_directories(data);
    {
        // The inner scope closes this store before the program starts. Save has to come first,
        // because the other process sees only what is in the file.
        PreferenceStore store(data / "prefs.json");
        store.SetInt("indexQuestion", 0);  // the tutorial was played
        store.Save();
    }
    const auto trace = dataDir() / "trace.jsonl";
    // The fixed seed repeats the same draws in each run, and --levels 2 ends the program after two
    // games.
    const ProcessResult r =
        RunProgram(QC_BINARY_DIR "/quizcrowd",
                   {"--headless", "--scene", "versus", "--bot", "perfect", "--levels", "2", "--seed", "5",
                    "--data-dir", data.string(), "--trace", trace.string()},
                   dataDir() / "log.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> logs = TraceLogs(trace);
    EXPECT_EQ(CountStarting(logs, "VERSUS OPPONENT : "), 2);
    EXPECT_EQ(CountStarting(logs, "VERSUS TOTALS : player "), 2);
    EXPECT_EQ(CountStarting(logs, "VERSUS COTE : "), 2);

    // A perfect player wins both games: the rating grew twice and the record says so.
    PreferenceStore store(data / "prefs.json");
    // The store is opened again after the program has ended, so these values are what the game
    // itself saved.
    EXPECT_EQ(store.GetInt("count_Game", 0), 2);
    EXPECT_EQ(store.GetInt("games_Win", 0), 2);
    EXPECT_GT(store.GetInt("Player_Cote", 0), 0);
    EXPECT_EQ(store.GetInt("Money", 0), 0);
}
