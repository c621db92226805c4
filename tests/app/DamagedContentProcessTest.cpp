// The built game on damaged content folders and stores: what the player gets and the line that says why.
#include <fcntl.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;

// Runs the built game as a separate process on folders below dataDir(), then judges it by its exit
// status, its output, its trace and the preferences it leaves behind.
class DamagedContent : public TestWorld {
protected:
    // A copy of the shipped content with one file damaged (nullptr bytes: the file is removed).
    fs::path ContentWith(const std::string& file, const char* bytes) const {
        // The copy is made afresh on each call, so the damage of one case does not carry over into
        // the next. A path returned earlier points to the same folder and sees the new content.
        const fs::path root = dataDir() / "content";
        fs::remove_all(root);
        fs::copy(QC_SOURCE_DIR "/content", root, fs::copy_options::recursive);
        // Bytes are appended, not written over the file: the shipped text stays in front of them.
        // A "}" after a complete JSON object therefore tests trailing garbage, not an empty or
        // short file.
        if (bytes)
            std::ofstream(root / file, std::ios::binary | std::ios::app) << bytes;
        else
            fs::remove(root / file);
        return root;
    }
    void Replace(const fs::path& file, const std::string& bytes) const {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    ProcessResult Run(const fs::path& content, const fs::path& data, std::vector<std::string> more) const {
        std::vector<std::string> args = {"--headless", "--seed", "5", "--content-dir", content.string(),
                                         "--data-dir", data.string()};
        args.insert(args.end(), more.begin(), more.end());
        return RunProgram(QC_BINARY_DIR "/quizcrowd", args, dataDir() / "out.txt");
    }
    // Looks for the text within single lines, so a text that spans two lines is not found. A trace
    // that cannot be opened gives false. The trace is JSON, so quotes and backslashes in the text
    // would have to be given in their escaped form.
    static bool TraceHas(const fs::path& trace, const std::string& text) {
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(DamagedContent, BrokenLevelDataStopsTheGameWithAMessageNamingTheFile) {
    struct Case {
        const char* what;
        const char* bytes;  // appended to game.json; nullptr removes it
        const char* message;
    } const cases[] = {
        {"missing", nullptr, "levels/game.json could not be read"},
        {"trailing garbage", "}", "Level data levels/game.json is not a JSON object"},
    };
    // Both kinds of damage must end in exit status 1, with the program's name before the message,
    // rather than in a crash or a run without levels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path content = ContentWith("levels/game.json", c.bytes);
        const ProcessResult r = Run(content, dataDir() / "data", {"--seconds", "2"});
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(std::string("quizcrowd: ") ), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

TEST_F(DamagedContent, AFinalLineBreakInTheEnglishFileIsNamedOnTheTitleScreen) {
    const fs::path content = ContentWith("questions/QuestionsUS.txt", "\n");
    const fs::path data = dataDir() / "data";
    fs::create_directories(data);
    {
        // The inner block closes the store before the game starts. The game is another process and
        // learns of these values only through the saved file.
        PreferenceStore store(data / "prefs.json");
        store.SetInt("indexQuestion", 0);  // the tutorial was played
        store.SetInt("Money", 42);
        store.Save();
    }
    const fs::path trace = dataDir() / "trace.jsonl";
    const ProcessResult r = Run(content, data, {"--seconds", "2", "--trace", trace.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    // The match ends at " line ", so the test does not depend on how many lines the shipped
    // question file has.
    EXPECT_TRUE(TraceHas(trace, "No question can be read: " + (content / "questions/QuestionsUS.txt").string() +
                                    " line "))
        << r.output;
    // Opened only after the game has ended, so it reads the file as the game left it.
    PreferenceStore after(data / "prefs.json");
    EXPECT_EQ(after.GetInt("Money"), 42) << "nothing stored before is lost";
}

TEST_F(DamagedContent, ABrokenTutorialFileStillTakesANewPlayerThroughTheTutorial) {
    // With three open braces at its end the file as a whole cannot parse as JSON, whatever stands
    // before them.
    const fs::path content = ContentWith("questions/tutorials.json", "{{{");
    const fs::path trace = dataDir() / "trace.jsonl";
    const ProcessResult r = Run(content, dataDir() / "data",
                                {"--bot", "perfect", "--levels", "1", "--seconds", "300", "--trace", trace.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("the built-in question is used"), std::string::npos) << r.output;
    // The built-in question alone is not enough: the trace must also show the last tutorial step,
    // so the new player was not left stuck on the way.
    EXPECT_TRUE(TraceHas(trace, ":L_00000_Tuto:fourth Step")) << "the tutorial ended";
}

// 2147483647 is the largest 32-bit int. Adding 1 to it is signed overflow, which usually shows as
// -2147483648, so each stored counter here is one step from turning negative.
TEST_F(DamagedContent, AStoredLevelAtTheLargestNumberPlaysAndIsNeverStoredNegative) {
    const fs::path data = dataDir() / "data";
    fs::create_directories(data);
    {
        PreferenceStore store(data / "prefs.json");
        store.SetInt("indexQuestion", 0);
        store.SetInt("LM_CurrentLevel", 2147483647);
        store.SetInt("PlayerPref_CurrentProgressWorld", 2147483647);
        store.SetInt("PlayerPref_CurrentProgressWorld_ToADD", 2147483647);
        store.SetInt("SessionCount", 2147483647);
        store.SetInt("Money", 2147483647);
        store.Save();
    }
    const fs::path trace = dataDir() / "trace.jsonl";
    // The second launch starts from what the first one stored, so a bad value written at the end
    // of a level would be met here.
    for (int launch = 0; launch < 2; ++launch) {
        const ProcessResult r = Run(QC_SOURCE_DIR "/content", data,
                                    {"--bot", "perfect", "--levels", "1", "--seconds", "300", "--trace", trace.string()});
        ASSERT_EQ(r.status, 0) << "launch " << launch << ": " << r.output;
        if (launch == 0) {
            EXPECT_NE(r.output.find("Preference \"LM_CurrentLevel\" = 2147483647 is out of range"), std::string::npos)
                << r.output;
        }
    }
    PreferenceStore after(data / "prefs.json");
    // A wrapped number would be negative and fail both checks; the level must also not fall to 0.
    EXPECT_GE(after.GetInt("LM_CurrentLevel"), 1);
    EXPECT_GE(after.GetInt("Money"), 0);
}
}  // namespace

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

// posix_spawn takes the child's environment as an argument, and POSIX leaves it to the program to
// declare this variable.
extern char** environ;

namespace {
// Runs the game twice with the same options but for --verbose. The level note must be missing from
// the quiet output, present in the verbose one, and in the log file even when the run was quiet.
TEST_F(DamagedContent, StderrCarriesOnlyWhatAPersonShouldActOnAndEveryLineIsInTheLogFile) {
    const fs::path data = dataDir() / "quiet";
    const ProcessResult quiet = Run(QC_SOURCE_DIR "/content", data, {"--seconds", "2"});
    ASSERT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output.find("CONSECUTIVE LEVEL"), std::string::npos) << quiet.output;
    EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
    std::ifstream in(data / "log.txt");
    std::stringstream logText;
    logText << in.rdbuf();
    EXPECT_NE(logText.str().find("[note] CONSECUTIVE LEVEL : 1"), std::string::npos) << logText.str();

    const ProcessResult verbose = Run(QC_SOURCE_DIR "/content", data, {"--seconds", "2", "--verbose"});
    ASSERT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_NE(verbose.output.find("CONSECUTIVE LEVEL : 1"), std::string::npos) << verbose.output;

    // A trace path whose folder is missing is refused with status 2, the same code the parser uses
    // for bad arguments.
    const ProcessResult badTrace =
        Run(QC_SOURCE_DIR "/content", data, {"--trace", (dataDir() / "no/such/folder/t.jsonl").string()});
    EXPECT_EQ(badTrace.status, 2) << badTrace.output;
    EXPECT_NE(badTrace.output.find("--trace folder does not exist"), std::string::npos) << badTrace.output;
}

// SIGKILL cannot be caught, so the child gets no chance to flush buffers or run destructors. The
// file holds only what was written out before, which must end on a whole line.
TEST_F(DamagedContent, AKilledRunLeavesEveryTraceLineWhole) {
    const fs::path data = dataDir() / "killed";
    const fs::path trace = dataDir() / "killed.jsonl";
    const std::string program = QC_BINARY_DIR "/quizcrowd";
    std::vector<std::string> args = {program,         "--headless", "--bot",  "perfect", "--seconds", "900",
                                     "--content-dir", QC_SOURCE_DIR "/content", "--data-dir", data.string(),
                                     "--trace",       trace.string()};
    // posix_spawn wants mutable char pointers with a null at the end. They point into the strings
    // of args, so args must not be changed or destroyed before the call.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 2 is the child's stderr; its messages are dropped here.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Spawned directly because the test needs the process id while the game is still running.
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Wait until the run has written a good part of its trace, then kill it mid-play.
    for (int i = 0; i < 200 && (!fs::exists(trace) || fs::file_size(trace) < 20000); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Holds only if the signal ended the child. A run that had finished by itself would say
    // nothing about being cut off in mid-play.
    ASSERT_TRUE(WIFSIGNALED(status));

    std::ifstream in(trace, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // Also guards the call to back() below, which is undefined on an empty string.
    ASSERT_GT(text.size(), 1000u);
    EXPECT_EQ(text.back(), '\n') << "the last line is whole";
    std::istringstream lines(text);
    int count = 0;
    // With exceptions turned off, parse returns a discarded value for a broken line, so each bad
    // line is reported and the loop goes on.
    for (std::string line; std::getline(lines, line); ++count)
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    EXPECT_GT(count, 20);
}
}  // namespace

namespace {
TEST_F(DamagedContent, AnInstalledGameFindsTheContentInstalledBesideIt) {
    // <prefix>/bin/quizcrowd and <prefix>/share/quizcrowd/content, as cmake --install lays them out.
    const fs::path prefix = dataDir() / "prefix";
    fs::create_directories(prefix / "bin");
    fs::copy_file(QC_BINARY_DIR "/quizcrowd", prefix / "bin/quizcrowd");
    const fs::path content = prefix / "share/quizcrowd/content";
    // Only the parent is made here; the recursive copy creates the content folder itself.
    fs::create_directories(content.parent_path());
    fs::copy(QC_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    // A mark only the installed copy has: its English file ends on a line break.
    std::ofstream(content / "questions/QuestionsUS.txt", std::ios::app) << "\n";
    const fs::path data = dataDir() / "installed";
    fs::create_directories(data);
    {
        PreferenceStore store(data / "prefs.json");
        store.SetInt("indexQuestion", 0);
        store.Save();
    }
    const fs::path trace = dataDir() / "installed.jsonl";
    // Does not go through Run, which passes --content-dir: here the program has to find its
    // content from its own place.
    const ProcessResult r = RunProgram((prefix / "bin/quizcrowd").string(),
                                       {"--headless", "--seconds", "2", "--data-dir", data.string(), "--trace",
                                        trace.string()},
                                       dataDir() / "installed.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // The path in the message is that of the installed copy, which shows that the content was not
    // taken from the source checkout.
    EXPECT_TRUE(TraceHas(trace, "No question can be read: " + (content / "questions/QuestionsUS.txt").string()))
        << r.output;
}
}  // namespace

namespace {
TEST_F(DamagedContent, ALongBotRunReportsItsMemoryAndLiveObjectsAtTheAskedLevels) {
    const ProcessResult r = Run(QC_SOURCE_DIR "/content", dataDir() / "soak",
                                {"--bot", "perfect", "--levels", "3", "--report-every", "1", "--seconds", "900"});
    ASSERT_EQ(r.status, 0) << r.output;
    for (int level = 1; level <= 3; ++level) {
        // The text after the number keeps level 1 from matching a line for level 10 or more.
        const std::string head = "soak levels=" + std::to_string(level) + " rss_kib=";
        const size_t at = r.output.find(head);
        ASSERT_NE(at, std::string::npos) << r.output;
        // stol reads the digits after the label and stops at the first other character. More than
        // 1000 KiB rules out a zero or a placeholder.
        EXPECT_GT(std::stol(r.output.substr(at + head.size())), 1000) << "a real resident size";
        EXPECT_NE(r.output.find(" objects=", at), std::string::npos);
    }
    // The bot was asked for three levels, so a fourth report would mean it played on.
    EXPECT_EQ(r.output.find("soak levels=4"), std::string::npos);
}
}  // namespace
