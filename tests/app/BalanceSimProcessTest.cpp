// The balance report tool played for real through the game binary: two bots, a few levels, its CSV's
// columns, the same rows for the same seed, and a designer's price list reaching the game and the report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"

namespace fs = std::filesystem;

namespace {
const std::string kSim = std::string(QC_BINARY_DIR) + "/quizcrowd-sim";

std::vector<std::string> Lines(const fs::path& file) {
    // A file that is not there gives no lines, so a run without a report fails on the row count.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    // Splits on bare commas without quoting, and an empty last cell is dropped, which would show
    // up as a column count mismatch.
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    return cells;
}

// A folder of this test process's own: two checkouts testing at once on one machine keep apart.
fs::path OwnFolder() {
    return fs::temp_directory_path() / ("qc_balance_sim_" + std::to_string(::getpid()));
}

struct SimRun {
    ProcessResult result;
    std::vector<std::string> csv;
    std::string summary;
};

SimRun RunSim(const fs::path& out, std::vector<std::string> extra) {
    // Clears an earlier report so that old rows cannot pass for new ones. Only the parent is
    // created again, because the log is written beside the folder, not in it.
    fs::remove_all(out);
    fs::create_directories(out.parent_path());
    // Three levels for two bots, with two levels to a day; the fixed seed is what makes two runs
    // comparable.
    std::vector<std::string> args = {"--levels",         "3", "--bots", "perfect,wrong", "--seed",    "7",
                                     "--levels-per-day", "2", "--out",  out.string(),    "--no-plots"};
    args.insert(args.end(), extra.begin(), extra.end());
    SimRun run;
    run.result = RunProgram(kSim, args, out.string() + ".log");
    run.csv = Lines(out / "levels.csv");
    std::ifstream in(out / "summary.txt");
    run.summary.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

TEST(BalanceSim, SameSeedSameRowsWithTheReportColumns) {
    const fs::path root = OwnFolder();
    // Separate folders, as RunSim wipes the one it is given.
    const SimRun a = RunSim(root / "a", {});
    const SimRun b = RunSim(root / "b", {});
    ASSERT_EQ(a.result.status, 0) << a.result.output;
    ASSERT_EQ(b.result.status, 0) << b.result.output;

    ASSERT_EQ(a.csv.size(), 1u + 2 * 3) << "a header and one row per level and bot";
    EXPECT_EQ(
        a.csv[0],
        "bot,level,world,day,questions_right,crowd_size,coins_earned,money,count_level,count_next_price,"
        "value_level,value_next_price,idle_level,idle_next_price,diamonds,keys,jokers,skins_owned,time_"
        "played_s");
    EXPECT_EQ(a.csv, b.csv);

    const size_t columns = Cells(a.csv[0]).size();
    int perfectRight = 0, wrongRight = 0;
    double lastTime = -1;
    // Starts at 1 to skip the header.
    for (size_t i = 1; i < a.csv.size(); ++i) {
        // Cells 0, 1, 3 and 4 are bot, level, day and questions right. Levels 1 and 2 fall on day
        // 1, and level 3 gives (3 - 1) / 2 + 1 = day 2.
        const std::vector<std::string> row = Cells(a.csv[i]);
        ASSERT_EQ(row.size(), columns) << a.csv[i];
        (row[0] == "perfect" ? perfectRight : wrongRight) += std::stoi(row[4]);
        // Days follow the levels-per-day count; time played only grows within a bot.
        EXPECT_EQ(std::stoi(row[3]), (std::stoi(row[1]) - 1) / 2 + 1) << a.csv[i];
        const double t = std::stod(row[18]);
        // Level 1 begins another bot's rows, where the clock starts over, so it is not compared
        // with the row before.
        if (row[1] != "1") {
            EXPECT_GT(t, lastTime) << a.csv[i];
        }
        lastTime = t;
    }
    // Together these show that the bots really answer differently: one gets some questions right,
    // the other none.
    EXPECT_GT(perfectRight, 0);
    EXPECT_EQ(wrongRight, 0);
    EXPECT_NE(a.summary.find("Overrides: none"), std::string::npos) << a.summary;
    EXPECT_NE(a.result.output.find("6/6 levels"), std::string::npos) << "the progress bar reaches the end";
}

TEST(BalanceSim, AnOverriddenPriceListIsPlayedAndReported) {
    const fs::path out = OwnFolder() / "set";
    const SimRun run = RunSim(out, {"--set", "UpgradeManager_TRIV_V2.ListPriceIDLEReward=[7777,8888]"});
    ASSERT_EQ(run.result.status, 0) << run.result.output;
    ASSERT_GE(run.csv.size(), 2u);
    // Cell 13 is idle_next_price. The first row still shows the list's first price, which proves
    // the override reached the game and not just the summary.
    EXPECT_EQ(Cells(run.csv[1])[13], "7777") << run.csv[1];
    EXPECT_NE(run.summary.find("Overrides: UpgradeManager_TRIV_V2.ListPriceIDLEReward=[7777,8888]"),
              std::string::npos)
        << run.summary;

    // Reuses the folder, since the first run's results are already in memory. An override with no
    // dot in its name must fail with a message giving the expected form.
    const SimRun bad = RunSim(out, {"--set", "no-dot=1"});
    EXPECT_NE(bad.result.status, 0);
    EXPECT_NE(bad.result.output.find("COMPONENT.FIELD=VALUE"), std::string::npos) << bad.result.output;
}
}  // namespace
