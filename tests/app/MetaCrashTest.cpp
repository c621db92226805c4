// The built game killed (kill -9) at many moments of the treasure room and of the level end's wheel,
// then started again: no key, diamond or coin is lost or paid twice.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ProcessRunner.h"
#include "TestWorld.h"
#include "platform/core/Clock.h"
#include "platform/core/PlayerPrefs.h"

namespace {
const std::string kGame = QC_BINARY_DIR "/quizcrowd";
// Log lines of the moments the kills are aimed after: the room's scene is built, the level has ended.
constexpr const char* kRoomBuilt = "TRADUCTION MANAGER INSTANCE IS FINE";
constexpr const char* kLevelEnded = "SUCCESS Call";
constexpr const char* kCollected = "Level end collected, purse ";
constexpr const char* kShopSkins[] = {"Skin_Gentleman", "Skin_King",  "Skin_Sporty", "Skin_Devil",
                                      "Skin_Angel",     "Skin_Alien", "Skin_Party"};

struct Wallet {
    int money = 0, diamonds = 0, keys = 0, skins = 0, rolling = 0, gameStart = 0, purse = 0;
    bool operator==(const Wallet&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Wallet& w) {
    return os << "{money " << w.money << ", diamonds " << w.diamonds << ", keys " << w.keys << ", skins "
              << w.skins << ", rolling " << w.rolling << ", game start " << w.gameStart << ", purse "
              << w.purse << "}";
}

class MetaCrash : public TestWorld {
protected:
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::filesystem::path Dir(const std::string& name) const { return dataDir() / name; }

    // A player past the tutorial who took today's daily reward, with `keys` keys and some diamonds.
    void Prepare(const std::filesystem::path& folder, int keys) const {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        PreferenceStore store(folder / "prefs.json");
        store.SetInt("indexQuestion", 0);
        store.SetString("LastTimePlayerConnected", WallClock::Now().ToString());
        store.SetInt("CurrentTreasureKeyNumber", keys);
        store.SetInt("TotalCoinKey", 40);
        store.SetInt("Money", 0);       // nothing for the bot to spend on upgrades before the level
        store.SetInt("IDLEReward", 0);  // and no idle coins, whose amount would hang on the wall clock
        ASSERT_TRUE(store.Save());
    }

    static Wallet Read(const std::filesystem::path& folder) {
        PreferenceStore store(folder / "prefs.json");
        Wallet w;
        w.money = store.GetInt("Money", 0);
        w.diamonds = store.GetInt("TotalCoinKey", 0);
        w.keys = store.GetInt("CurrentTreasureKeyNumber", 0);
        for (const char* skin : kShopSkins) w.skins += store.GetInt(std::string("FT_") + skin, 0);
        w.rolling = store.GetInt("LevelEndPurseRolling", 0);
        w.gameStart = store.GetInt("GameStart", 0);
        w.purse = store.GetInt("TmpMoneySave", 0);
        return w;
    }

    // Waits until the file holds `text` (the trace names the moment to aim at).
    static bool WaitForText(const std::filesystem::path& file, const std::string& text) {
        // Generous: a loaded machine runs the level slowly.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            std::ifstream in(file);
            std::stringstream ss;
            ss << in.rdbuf();
            if (ss.str().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Starts the game with `args` on `folder`, waits for `marker` in its log (written unbuffered as it
    // happens), lets it run `delayMs` more and kills it; then the next launch runs a moment on the title
    // screen.
    void KillAndRestart(const std::filesystem::path& folder, std::vector<std::string> args,
                        const std::string& marker, int delayMs) {
        const std::filesystem::path trace = folder.string() + ".trace";
        std::filesystem::remove(trace);
        // The moments aimed at are running notes, on stderr only with --verbose.
        args.insert(args.end(), {"--data-dir", folder.string(), "--trace", trace.string(), "--verbose", "--now",
                                 GameNow()});
        const std::filesystem::path log = folder.string() + ".log";
        const int pid = StartProgram(kGame, args, log);
        ASSERT_GT(pid, 0);
        const bool seen = WaitForText(log, marker);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        KillProgram(pid);
        ASSERT_TRUE(seen) << "the game never reached " << marker;
        const ProcessResult next =
            RunProgram(kGame, {"--headless", "--seconds", "1", "--data-dir", folder.string(), "--now", GameNow()},
                       folder.string() + ".2.log");
        ASSERT_EQ(next.status, 0) << next.output;
    }
};

TEST_F(MetaCrash, TheTreasureRoomPaysEachSpentKeyOnceWhereverItIsKilled) {
    const std::vector<std::string> args = {"--headless", "--scene",   "treasure", "--bot",
                                           "perfect",    "--seconds", "8"};
    // The room as a whole, played to its end.
    const auto whole = Dir("whole");
    Prepare(whole, 3);
    KillAndRestart(whole, args, kRoomBuilt, 3000);
    const Wallet end = Read(whole);
    EXPECT_EQ(end.keys, 0) << end;
    EXPECT_GE(end.diamonds - 40, 2 * 25) << "at least two chests hold diamonds: " << end;

    std::set<int> keysSeen;
    for (int delay : {0, 5, 10, 15, 20, 25, 30, 40, 50, 500}) {
        const auto folder = Dir("kill" + std::to_string(delay));
        Prepare(folder, 3);
        KillAndRestart(folder, args, kRoomBuilt, delay);
        const Wallet w = Read(folder);
        keysSeen.insert(w.keys);
        std::printf("treasure room killed after %d ms: %d keys left\n", delay, w.keys);
        // Every spent key opened one chest: one skin, or one amount of diamonds (25 to 150, by 25).
        const int opened = 3 - w.keys;
        const int moneyChests = opened - w.skins;
        const int gained = w.diamonds - 40;
        EXPECT_GE(w.keys, 0) << "killed after " << delay << " ms: " << w;
        EXPECT_LE(w.skins, 1) << "one skin chest a room: " << w;
        EXPECT_GE(moneyChests, 0) << "a skin without its key: " << w;
        EXPECT_EQ(gained % 25, 0) << w;
        EXPECT_GE(gained, 25 * moneyChests) << "a key spent without its diamonds: " << w;
        EXPECT_LE(gained, 150 * moneyChests) << "diamonds without a key: " << w;
    }
    EXPECT_GT(keysSeen.size(), 1u) << "the kills landed at different moments of the room";
}

TEST_F(MetaCrash, TheLevelEndPaysItsPurseKeyAndRewardOnceWhereverItIsKilled) {
    const std::vector<std::string> args = {"--headless", "--bot", "perfect",   "--seed", "3",
                                           "--levels",   "1",     "--seconds", "70"};
    // The level played through its end, undisturbed: what a finished level end leaves.
    const auto whole = Dir("whole");
    Prepare(whole, 0);
    const Wallet before = Read(whole);
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--data-dir", whole.string(), "--verbose", "--now", GameNow()});
    ASSERT_EQ(RunProgram(kGame, full, whole.string() + ".log").status, 0);
    const Wallet after = Read(whole);
    ASSERT_GT(after.money, before.money) << after;
    EXPECT_EQ(after.keys, 1) << after;
    EXPECT_EQ(after.rolling, 0) << after;

    int killedBefore = 0, killedAfter = 0;
    // Kills as the level ends, then from the collect on, while the purse rolls into the money.
    const std::pair<const char*, int> kills[] = {
        {kLevelEnded, 0}, {kLevelEnded, 5}, {kCollected, 0},  {kCollected, 2},  {kCollected, 4},
        {kCollected, 6},  {kCollected, 8},  {kCollected, 11}, {kCollected, 15}, {kCollected, 25}};
    int run = 0;
    for (const auto& [marker, delay] : kills) {
        const auto folder = Dir("kill" + std::to_string(++run));
        Prepare(folder, 0);
        KillAndRestart(folder, args, marker, delay);
        const Wallet w = Read(folder);
        // The purse this run banked, as its level end wrote it (a run's purse may differ from another's).
        const std::string log = ReadFile(folder.string() + ".log");
        const size_t at = log.find(kCollected);
        const int banked =
            at == std::string::npos ? -1 : std::atoi(log.c_str() + at + std::string(kCollected).size());
        std::printf("level end killed after %d ms: money %d, purse collected %d\n", delay, w.money, banked);
        EXPECT_EQ(w.rolling, 0) << "the next launch banks what was rolling in: " << w;
        if (w.keys == before.keys) {
            // Killed before the collect reached storage: nothing paid, the purse still waits to be resumed.
            ++killedBefore;
            EXPECT_EQ(w.money, before.money) << w;
            EXPECT_EQ(w.diamonds, before.diamonds) << w;
        } else {
            ++killedAfter;
            EXPECT_EQ(w.money, before.money + banked) << "killed after " << delay << " ms: " << w;
            EXPECT_EQ(w.keys, before.keys + 1) << w;
            EXPECT_EQ(w.gameStart, 0) << "a banked level offers no resume: " << w;
        }
    }
    EXPECT_GT(killedBefore, 0) << "some kills landed before the collect";
    EXPECT_GT(killedAfter, 0) << "some kills landed after the collect";
}
}  // namespace

namespace {
// Two days in one data folder: the bot claims one daily reward a day, in the row's order, and a launch
// later the same day claims nothing.
TEST_F(MetaCrash, TheBotClaimsOneDailyRewardADayAcrossLaunches) {
    const auto data = Dir("days");
    std::filesystem::create_directories(data);
    auto play = [&](const std::string& now, const std::string& name) {
        const auto trace = Dir(name + ".jsonl");
        const ProcessResult r =
            RunProgram(kGame,
                       {"--headless", "--bot", "perfect", "--levels", "2", "--seconds", "600", "--seed", "7",
                        "--now", now, "--data-dir", data.string(), "--trace", trace.string()},
                       Dir(name + ".log"));
        EXPECT_EQ(r.status, 0) << r.output;
        PreferenceStore store(data / "prefs.json");
        return std::pair{store.GetInt("CurrentDailyRewardIndex", -1),
                         store.GetString("LastTimePlayerConnected")};
    };
    const auto day1 = play("2026-12-23T10:00:00", "day1");
    EXPECT_EQ(day1.first, 1) << "the first cell, claimed on the first title screen after the tutorial";
    EXPECT_EQ(day1.second.rfind("2026-12-23", 0), 0u) << day1.second;
    const auto later = play("2026-12-23T20:00:00", "later");
    EXPECT_EQ(later.first, 1) << "nothing more the same day";
    const auto day2 = play("2026-12-24T09:00:00", "day2");
    EXPECT_EQ(day2.first, 2) << "the next cell the next day";
    EXPECT_EQ(day2.second.rfind("2026-12-24", 0), 0u) << day2.second;
}
}  // namespace
