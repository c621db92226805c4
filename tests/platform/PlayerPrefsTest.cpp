// The preference store: typed values by key, defaults that never write, a file that survives
// reloads, damage and a kill in the middle of a save.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>

#include "platform/core/Resources.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using Prefs = TestWorld;

// The tests write damage to this path and probe it by hand, so it has to be the very file that
// ReopenPrefs loads and PlayerPrefs::Save writes.
fs::path StoreFile(const TestWorld& w) {
    return w.dataDir() / "prefs.json";
}

// Replaces the whole file, byte for byte. The stream closes when it goes out of scope, so the
// bytes are in the file before a caller reopens the store on it.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Compares representations instead of using ==, which would call -0.0f equal to 0.0f and would
// call a NaN different from itself. Both values are in the round-trip test.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(Prefs, ReadsNameTheirDefaultAndNeverWrite) {
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UserConfig_QualityLevel", 3), 3);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("UserConfig_BackgroundMusicVolume", 0.35f), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("CountryCode", "none"), "none");
    // A getter that stored its default while answering would leave the key behind, so each key
    // asked for above is looked up again.
    for (const char* key :
         {"SessionCount", "UserConfig_QualityLevel", "UserConfig_BackgroundMusicVolume", "CountryCode"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_FALSE(PlayerPrefs::Store().dirty());
    EXPECT_TRUE(PlayerPrefs::Store().values().empty());
}

TEST_F(Prefs, EachTypeReadsBackAtOnce) {
    PlayerPrefs::SetInt("Money", -42);
    PlayerPrefs::SetFloat("UserConfig_SoundFXVolume", 0.5f);
    PlayerPrefs::SetString("Skin", "Pirate");
    // The defaults passed here, 7 and 1, differ from the stored values, so a read that missed its
    // key could not pass by luck.
    EXPECT_EQ(PlayerPrefs::GetInt("Money", 7), -42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("UserConfig_SoundFXVolume", 1), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Skin"), "Pirate");
    EXPECT_TRUE(PlayerPrefs::HasKey("Money"));
    EXPECT_FALSE(PlayerPrefs::HasKey("money")) << "keys are compared exactly";
    EXPECT_TRUE(PlayerPrefs::Store().dirty());
    // A write is not on disk until a save.
    EXPECT_FALSE(fs::exists(StoreFile(*this)));
}

TEST_F(Prefs, AKeyHoldsOneValueOfTheLastTypeWritten) {
    PlayerPrefs::SetInt("Mixed", 5);
    PlayerPrefs::SetString("Mixed", "five");
    EXPECT_EQ(PlayerPrefs::GetInt("Mixed", -1), -1) << "a read of another type gets its default";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Mixed", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Mixed"), "five");
    // The third write changes the type again: the text is gone from GetString, and GetInt does not
    // round 5.5 to a whole number but returns its default.
    PlayerPrefs::SetFloat("Mixed", 5.5f);
    EXPECT_EQ(PlayerPrefs::GetString("Mixed", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetInt("Mixed", -1), -1) << "no conversion from float to int";
    ASSERT_TRUE(PlayerPrefs::Save());
    ReopenPrefs();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Mixed"), 5.5f);
    // One entry after the reload shows that the earlier int and string were replaced, not left
    // under the same key in another section of the file.
    EXPECT_EQ(PlayerPrefs::Store().values().size(), 1u);
}

TEST_F(Prefs, DeleteKeyRemovesItForGood) {
    PlayerPrefs::SetInt("Keep", 1);
    PlayerPrefs::SetInt("Drop", 2);
    // Both keys are saved first, so the later deletion has to take "Drop" out of a file that
    // already holds it, not just out of memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteKey("Drop");
    // Deleting a key that was never set must do nothing, and must not disturb the other keys or
    // the save that follows.
    PlayerPrefs::DeleteKey("NeverThere");
    EXPECT_FALSE(PlayerPrefs::HasKey("Drop"));
    EXPECT_EQ(PlayerPrefs::GetInt("Drop", 9), 9);
    ASSERT_TRUE(PlayerPrefs::Save());
    ReopenPrefs();
    EXPECT_FALSE(PlayerPrefs::HasKey("Drop"));
    EXPECT_EQ(PlayerPrefs::GetInt("Keep"), 1);
    PlayerPrefs::DeleteAll();
    // The emptied store is saved before reopening because the last saved file still holds "Keep";
    // the final check is about what the file contains.
    ASSERT_TRUE(PlayerPrefs::Save());
    ReopenPrefs();
    EXPECT_TRUE(PlayerPrefs::Store().values().empty());
}

TEST_F(Prefs, SaveAndReloadKeepEveryValueExactly) {
    const std::vector<std::pair<std::string, int32_t>> ints = {{"zero", 0},
                                                               {"min", std::numeric_limits<int32_t>::min()},
                                                               {"max", std::numeric_limits<int32_t>::max()}};
    // These are the floats that a text format loses most easily: values needing all their digits,
    // the sign of zero, the smallest denormal, both ends of the range, and infinities and NaN, for
    // which JSON has no number.
    const std::vector<std::pair<std::string, float>> floats = {
        {"volume", 0.35f},
        {"third", 1.0f / 3.0f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
    };
    // The "nul" entry passes its length of 3, since building the string from a plain literal would
    // stop at the zero byte and test only "a". Awkward text is used in keys as well as values,
    // including a key that is empty before its prefix is added.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"chinese", "你好，世界"},
        {"russian", "Привет"},
        {"emoji", "\xF0\x9F\x8F\x86 trophy"},
        {"quotes", "say \"hi\" and 'bye'"},
        {"lines", "first\nsecond\r\nthird\ttab"},
        {"backslash", "C:\\path\\"},
        {"nul", std::string("a\0b", 3)},
        {"key \"quoted\"\nwith newline", "value"},
        {"", "empty key"},
        {"clé été", "accents in the key"},
    };
    for (const auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);
    // The "f " and "s " prefixes keep the groups apart. A key holds one value, so a name shared
    // between two groups would overwrite the earlier entry and upset the count at the end.
    for (const auto& [k, v] : floats) PlayerPrefs::SetFloat("f " + k, v);
    for (const auto& [k, v] : strings) PlayerPrefs::SetString("s " + k, v);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Store().dirty());

    ReopenPrefs();
    EXPECT_TRUE(PlayerPrefs::Store().setAside().empty());
    EXPECT_FALSE(Log::Contains("damaged"));
    for (const auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 1), v) << k;
    for (const auto& [k, v] : floats) {
        // The key is checked before its value so that a float dropped on saving is reported as
        // missing, not as a wrong number.
        ASSERT_TRUE(PlayerPrefs::HasKey("f " + k)) << k;
        EXPECT_TRUE(SameBits(PlayerPrefs::GetFloat("f " + k, 1), v))
            << k << " read " << PlayerPrefs::GetFloat("f " + k);
    }
    for (const auto& [k, v] : strings) EXPECT_EQ(PlayerPrefs::GetString("s " + k, "?"), v) << k;
    // The sum is 3 ints + 9 floats + 11 strings = 23, so no entry was lost, merged with another or
    // added on the way.
    EXPECT_EQ(PlayerPrefs::Store().values().size(), ints.size() + floats.size() + strings.size());
}

TEST_F(Prefs, TextThatIsNotUtf8StillSaves) {
    PlayerPrefs::SetString("Broken", "abc\xC3");  // a cut multi-byte character
    PlayerPrefs::SetInt("Other", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    ReopenPrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("Other"), 4);
    // Only the intact first three bytes are pinned down. What the reloaded text holds in place of
    // the cut character is left open.
    EXPECT_EQ(PlayerPrefs::GetString("Broken").substr(0, 3), "abc");
}

TEST_F(Prefs, DamagedFileIsSetAsideAndTheGameStartsOnDefaults) {
    // Each entry fails as a whole file: no bytes, broken JSON, or valid JSON that does not
    // identify itself as a store. Damage to single keys inside a recognised store is handled
    // differently and has its own test below.
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"empty file", ""},
        {"cut short", R"({"format":"quizcrowd-prefs","version":1,"ints":{"Money":12)"},
        {"not json", "\x01\x02garbage\xFF"},
        {"other file", R"({"hello":"world"})"},
        {"format not text", R"({"format":5,"ints":{},"floats":{},"strings":{}})"},
        {"top level a list", R"([{"format":"quizcrowd-prefs"}])"},
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        // The log and the folder are emptied each round; otherwise a message or a set-aside file
        // from the previous damage could satisfy this round's checks.
        Log::ClearSink();
        for (const auto& e : fs::directory_iterator(dataDir())) fs::remove(e.path());
        WriteFile(StoreFile(*this), bytes);

        ReopenPrefs();
        // The reference is taken after the reopen and not used beyond the next one; the end of the
        // loop asks for the store afresh.
        const PreferenceStore& store = PlayerPrefs::Store();
        EXPECT_TRUE(store.values().empty());
        // The "cut short" bytes contain Money 12, so reading the default of 100 shows that nothing
        // is salvaged from a file that does not parse.
        EXPECT_EQ(PlayerPrefs::GetInt("Money", 100), 100);
        ASSERT_FALSE(store.setAside().empty());
        EXPECT_EQ(Resources::ReadFile(store.setAside()), bytes) << "the damaged file is kept as it was";
        // The damaged file was moved, not copied, so no store file exists until the next save
        // creates one.
        EXPECT_FALSE(fs::exists(StoreFile(*this)));
        EXPECT_TRUE(Log::Contains("is damaged; set aside as " + store.setAside().string() +
                                  ", starting on defaults"));

        // The store goes on working and the next launch reads it cleanly.
        PlayerPrefs::SetInt("Money", 3);
        ASSERT_TRUE(PlayerPrefs::Save());
        ReopenPrefs();
        EXPECT_EQ(PlayerPrefs::GetInt("Money"), 3);
        EXPECT_TRUE(PlayerPrefs::Store().setAside().empty());
    }
}

TEST_F(Prefs, UnreadableKeysCostOnlyThemselves) {
    // Each store holds the good keys Money=7, Volume=0.5 and Name="Ann" beside its damage.
    struct Case {
        const char* what;
        std::string bytes;
        // Names the log must quote. For a missing or malformed section this is the section's own
        // name, such as "strings".
        std::vector<const char*> badKeys;
        // Whether each good key should survive. One is lost only when its whole section is missing
        // or is not a map.
        bool hasMoney, hasVolume, hasName;
    };
    // Builds a store file from raw section texts; an empty argument leaves that section out. For
    // example, store(ints, floats, "") ends after "floats":{"Volume":0.5}. Each section brings its
    // own leading comma, which works because the version always comes before it.
    const auto store = [](const std::string& ints, const std::string& floats, const std::string& strings) {
        std::string text = R"({"format":"quizcrowd-prefs","version":1)";
        if (!ints.empty()) text += R"(,"ints":)" + ints;
        if (!floats.empty()) text += R"(,"floats":)" + floats;
        if (!strings.empty()) text += R"(,"strings":)" + strings;
        return text + "}";
    };
    const std::string ints = R"({"Money":7})", floats = R"({"Volume":0.5})", strings = R"({"Name":"Ann"})";
    // 4294967296 is 2^32, whose low 32 bits are all zero, so a plain narrowing would quietly store
    // 0 instead of rejecting the key. 1e300 is a valid double but far above the float maximum of
    // about 3.4e38.
    const std::vector<Case> cases = {
        {"int of wrong type", store(R"({"Money":7,"LM_CurrentLevel":"12"})", floats, strings),
         {"LM_CurrentLevel"}, true, true, true},
        {"int too large", store(R"({"Money":7,"Count":4294967296,"Neg":-4294967296})", floats, strings),
         {"Count", "Neg"}, true, true, true},
        {"int as float", store(R"({"Money":7,"Half":1.5})", floats, strings), {"Half"}, true, true, true},
        {"float of wrong type", store(ints, R"({"Volume":0.5,"v":true,"w":[1]})", strings), {"v", "w"}, true,
         true, true},
        {"float past float range", store(ints, R"({"Volume":0.5,"Huge":1e300})", strings), {"Huge"}, true,
         true, true},
        {"string of wrong type", store(ints, floats, R"({"Name":"Ann","s":1,"t":null})"), {"s", "t"}, true,
         true, true},
        {"section missing", store(ints, floats, ""), {"strings"}, true, true, false},
        {"section not a map", store("[1,2]", floats, strings), {"ints"}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearSink();
        for (const auto& e : fs::directory_iterator(dataDir())) fs::remove(e.path());
        WriteFile(StoreFile(*this), c.bytes);

        ReopenPrefs();
        EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), c.hasMoney ? 7 : -1);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Volume", -1), c.hasVolume ? 0.5f : -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("Name", "?"), c.hasName ? "Ann" : "?");
        for (const char* bad : c.badKeys) {
            EXPECT_FALSE(PlayerPrefs::HasKey(bad)) << bad;
            EXPECT_TRUE(Log::Contains(std::string("\"") + bad + "\"")) << "the log names " << bad;
        }
        // A copy of the path, since the store it comes from is replaced by the second reopen
        // below.
        const fs::path aside = PlayerPrefs::Store().setAside();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(Resources::ReadFile(aside), c.bytes) << "the original file is kept as it was";
        EXPECT_TRUE(Log::Contains("has unreadable keys"));

        // The good keys are on disk already: a launch that saves nothing keeps them.
        ReopenPrefs();
        EXPECT_TRUE(PlayerPrefs::Store().setAside().empty()) << "the rewritten store reads cleanly";
        EXPECT_EQ(PlayerPrefs::GetInt("Money", -1), c.hasMoney ? 7 : -1);
        EXPECT_EQ(PlayerPrefs::GetString("Name", "?"), c.hasName ? "Ann" : "?");
    }
}

TEST_F(Prefs, TwoDamagedFilesAreBothKept) {
    WriteFile(StoreFile(*this), "first");
    ReopenPrefs();
    // Copied before the second reopen, so that the two names can be compared. The second damaged
    // file needs a free name, or it would overwrite the first one kept.
    const fs::path first = PlayerPrefs::Store().setAside();
    WriteFile(StoreFile(*this), "second");
    ReopenPrefs();
    const fs::path second = PlayerPrefs::Store().setAside();
    EXPECT_NE(first, second);
    EXPECT_EQ(Resources::ReadFile(first), "first");
    EXPECT_EQ(Resources::ReadFile(second), "second");
}

TEST_F(Prefs, FailedSaveIsReportedAndLogged) {
    // A folder where the store file should be, and a file where its folder should be.
    const fs::path taken = dataDir() / "taken" / "prefs.json", blocked = dataDir() / "blocker" / "prefs.json";
    for (const fs::path& file : {taken, blocked}) {
        SCOPED_TRACE(file.string());
        Log::ClearSink();
        // The store is built while nothing is at its path, so loading finds no obstacle. The
        // obstacle is put in place afterwards and only Save runs into it.
        PreferenceStore store(file);
        store.SetInt("Money", 1);
        // The extra "inside" folder makes prefs.json a non-empty directory, which a file cannot be
        // renamed over. In the other case the parent "blocker" is a regular file, so nothing can
        // be created below it.
        if (file == taken)
            fs::create_directories(taken / "inside");
        else
            WriteFile(dataDir() / "blocker", "not a folder");
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.dirty()) << "unsaved changes stay pending";
        EXPECT_TRUE(Log::Contains("Preference store could not be saved"));
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
}

TEST_F(Prefs, InMemoryStoreSavesNothing) {
    // Built without a path, the store has nowhere to write. Save still reports success, and the
    // values remain readable.
    PreferenceStore memory;
    memory.SetInt("a", 1);
    EXPECT_TRUE(memory.Save());
    EXPECT_EQ(memory.GetInt("a"), 1);
}

TEST_F(Prefs, PauseAndQuitSaveTheStore) {
    PlayerPrefs::SetInt("Money", 250);
    engine().SetApplicationPaused(true);
    EXPECT_FALSE(PlayerPrefs::Store().dirty());
    // A separate store reads the same file while the global one stays open, so the 250 must come
    // from disk and not from shared memory.
    PreferenceStore nextLaunch(StoreFile(*this));
    EXPECT_EQ(nextLaunch.GetInt("Money"), 250);

    // Set while still paused, after the pause has already saved, so this value reaches the disk
    // only through Quit.
    PlayerPrefs::SetInt("Money", 300);
    engine().SetApplicationPaused(false);
    EXPECT_TRUE(PlayerPrefs::Store().dirty()) << "coming back does not save";
    engine().Quit();
    EXPECT_EQ(PreferenceStore(StoreFile(*this)).GetInt("Money"), 300);
}

// Two known stores saved in turn by a child process that is killed at a random instant.
class PrefsKill : public TestWorld {
public:
    // Builds int, float and string entries in turn. Each value depends on the variant, so a file
    // mixing the two contents equals neither: key_3 is 21 or 22, key_4 about 1.48 or 2.48, and
    // key_2 forty times 'c' or 'd' followed by "é".
    static std::map<std::string, PreferenceStore::Value> Content(int variant, int keys) {
        std::map<std::string, PreferenceStore::Value> m;
        for (int i = 0; i < keys; ++i) {
            const std::string k = "key_" + std::to_string(i);
            switch (i % 3) {
                case 0:
                    m[k] = int32_t(i * 7 + variant);
                    break;
                case 1:
                    m[k] = float(i) * 0.37f + float(variant);
                    break;
                default:
                    m[k] = std::string(40, char('a' + (i + variant) % 26)) + "é";
                    break;
            }
        }
        return m;
    }
    // Goes through the typed setters, so every value keeps the alternative it has in the map. The
    // later comparison with parsed contents depends on that, because variants of different types
    // are never equal.
    static void Fill(PreferenceStore& s, const std::map<std::string, PreferenceStore::Value>& m) {
        for (const auto& [k, v] : m) {
            if (const auto* i = std::get_if<int32_t>(&v))
                s.SetInt(k, *i);
            else if (const auto* f = std::get_if<float>(&v))
                s.SetFloat(k, *f);
            else
                s.SetString(k, std::get<std::string>(v));
        }
    }
};

TEST_F(PrefsKill, AKillAtAnyInstantOfSaveLeavesTheOldOrTheNewStore) {
    const fs::path file = dataDir() / "killed.json";
    const auto contentA = Content(0, 600);
    // B has 60 keys more than A, so the two files also differ in length, and a shorter save
    // written over a longer one in place would leave a telltale tail.
    const auto contentB = Content(1, 660);
    // Both stores are opened before the first save, so neither loads the other's keys from the
    // file they share.
    PreferenceStore a(file), b(file);
    Fill(a, contentA);
    Fill(b, contentB);
    ASSERT_TRUE(a.Save());

    // Kill points spread over about two saves, whatever this machine's disk speed.
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(b.Save());
    ASSERT_TRUE(a.Save());
    const auto saveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() /
        2;
    std::mt19937 rng(2026);
    // The upper bound is two average saves, but at least 200 microseconds. An average of 900 gives
    // delays from 0 to 1800; an average of 50 gives 0 to 200.
    std::uniform_int_distribution<long> delay(0, std::max<long>(200, 2 * saveMicros));

    int sawA = 0, sawB = 0;
    for (int iteration = 0; iteration < 200; ++iteration) {
        SCOPED_TRACE(iteration);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            // The child never leaves this loop, so it cannot run the rest of the test or its
            // teardown. The test needs both saves to write every time, even with nothing changed
            // since the last one.
            for (;;) {
                a.Save();
                const char done = 1;
                if (::write(ready[1], &done, 1) < 0) {
                }
                b.Save();
            }
        }
        ::close(ready[1]);
        // Wait until the child has saved once, so the kill lands among saves in full flow.
        pollfd pfd{ready[0], POLLIN, 0};
        // Waits at most ten seconds. The result is only asserted after the child has been killed
        // and reaped, because a failed assertion returns at once and would leave the child
        // running.
        const bool started = ::poll(&pfd, 1, 10000) == 1;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(started) << "the saving process never saved";
        ASSERT_TRUE(WIFSIGNALED(status));

        // The child has been reaped by now, so the file can no longer change while it is read.
        const std::optional<std::string> text = Resources::ReadFile(file);
        ASSERT_TRUE(text) << "the store file is missing";
        std::map<std::string, PreferenceStore::Value> read;
        // Parses the raw text instead of opening a store, which would set a damaged file aside and
        // carry on with defaults, hiding the failure.
        ASSERT_TRUE(PreferenceStore::Parse(*text, read)) << "the store file is broken";
        if (read == contentA)
            ++sawA;
        else if (read == contentB)
            ++sawB;
        else
            FAIL() << "the store holds neither of the two saved contents";
    }
    // Both sides of the swap were hit: kills landed before and after the new file took over.
    EXPECT_GT(sawA, 0);
    EXPECT_GT(sawB, 0);

    // A killed save may leave its temporary file; the next launch reads the real store.
    const PreferenceStore next(file);
    EXPECT_TRUE(next.setAside().empty());
    EXPECT_TRUE(next.values() == contentA || next.values() == contentB);
}

}  // namespace
