// The local cloud save: saved games as files in a folder of the data folder, by checked names.
#include <gtest/gtest.h>

#include <fstream>

#include "TestWorld.h"
#include "platform/services/CloudSave.h"

namespace {
namespace fs = std::filesystem;

// Fixture around one LocalCloudSave. Each helper sends a request, steps once so that the answer
// can arrive, and returns what the callback was given.
class CloudSaveTest : public TestWorld {
protected:
    CloudSaveTest() : save_(dataDir() / LocalCloudSave::kFolderName) {}

    bool Authenticate() {
        std::optional<bool> ok;
        save_.Authenticate([&](bool r) { ok = r; });
        Step();
        // No answer counts as false, so a true result means that the callback really ran.
        return ok.value_or(false);
    }
    std::vector<SavedGame> FetchAll() {
        // If the callback never ran, this entry would be returned and the checks for an empty list
        // would fail.
        std::vector<SavedGame> all{{"sentinel", "sentinel", 0}};
        save_.FetchSavedGames([&](const std::vector<SavedGame>& r) { all = r; });
        Step();
        return all;
    }
    std::optional<SavedGame> SaveNow(const std::string& name, const SaveBytes& bytes) {
        // Starts with a value so that an answer of nullopt, which means refused, differs from no
        // answer at all.
        std::optional<SavedGame> saved{SavedGame{"unset", "unset", -1}};
        save_.Save(name, bytes, [&](std::optional<SavedGame> r) { saved = r; });
        Step();
        return saved;
    }
    bool DeleteNow(const std::string& name) {
        std::optional<bool> ok;
        save_.Delete(name, [&](bool r) { ok = r; });
        Step();
        // Refusal and silence both read as false here, unlike in the save and load helpers.
        return ok.value_or(false);
    }
    std::optional<SaveBytes> LoadNow(const std::string& name) {
        // The odd byte plays the same part: a load that is never answered is not mistaken for a
        // missing save.
        std::optional<SaveBytes> bytes{SaveBytes{0xAA}};
        save_.Load(SavedGame{LocalCloudSave::kDeviceName, name, 0},
                   [&](std::optional<SaveBytes> r) { bytes = r; });
        Step();
        return bytes;
    }

    LocalCloudSave save_;
};

TEST_F(CloudSaveTest, SaveFetchLoadDeleteRoundTrip) {
    ASSERT_TRUE(Authenticate());
    EXPECT_TRUE(FetchAll().empty());
    // A balance of 1000 and items 0 and 3, as the game writes it.
    const SaveBytes payload{0xE8, 0x03, 0x00, 0x00, 0x00, 0x03};
    // The first four bytes of the payload hold the balance with the lowest byte first: 0xE8 + 0x03
    // * 256 = 232 + 768 = 1000.
    const auto saved = SaveNow("Quizzaro_TestSave", payload);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->name, "Quizzaro_TestSave");
    EXPECT_GT(saved->modificationDate, 0);
    EXPECT_TRUE(fs::exists(save_.folder() / "Quizzaro_TestSave.sav"));
    ASSERT_TRUE(SaveNow("Other", {1}).has_value());

    const auto all = FetchAll();
    ASSERT_EQ(all.size(), 2u);
    // "Other" was saved second but comes first, so the list does not follow the order of saving.
    EXPECT_EQ(all[0].name, "Other");
    EXPECT_EQ(all[1].name, "Quizzaro_TestSave");
    EXPECT_EQ(LoadNow("Quizzaro_TestSave"), payload);

    // Saving again replaces; deleting leaves nothing, and deleting nothing is no error.
    ASSERT_TRUE(SaveNow("Quizzaro_TestSave", {0x05, 0, 0, 0}).has_value());
    EXPECT_EQ(LoadNow("Quizzaro_TestSave"), (SaveBytes{0x05, 0, 0, 0}));
    EXPECT_TRUE(DeleteNow("Quizzaro_TestSave"));
    EXPECT_TRUE(DeleteNow("Quizzaro_TestSave"));
    EXPECT_EQ(LoadNow("Quizzaro_TestSave"), std::nullopt);
    ASSERT_EQ(FetchAll().size(), 1u);
    // An empty save is still a save: loading it gives an empty block, while a missing name gives
    // nullopt.
    ASSERT_TRUE(SaveNow("Empty", {}).has_value());
    EXPECT_EQ(LoadNow("Empty"), SaveBytes{});

    std::optional<SavedGame> found;
    save_.Fetch("Other", [&](std::optional<SavedGame> r) { found = r; });
    Step();
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->deviceName, LocalCloudSave::kDeviceName);
}

TEST_F(CloudSaveTest, NamesThatCouldLeaveTheFolderAreRefused) {
    ASSERT_TRUE(Authenticate());
    fs::create_directories(dataDir() / "outside");
    // Lies beside the save folder, where "../victim" with the save ending would lead. It must
    // survive both the save and the delete tried under that name.
    std::ofstream(dataDir() / "victim.sav") << "keep me";
    // Beside path parts and a leading dot, the list holds an empty name, one of 65 characters, a
    // zero byte, a non-ASCII letter and a space. The length passed for the zero byte keeps the
    // string from ending there. The accepted names further down include one of 64 characters, the
    // longest allowed.
    const std::vector<std::string> refused = {"../victim",
                                              "..",
                                              ".hidden",
                                              "a/b",
                                              "/tmp/x",
                                              "a\\b",
                                              "",
                                              std::string(65, 'a'),
                                              std::string("nul\0l", 5),
                                              "caf\xc3\xa9",
                                              "spaced name"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        Log::ClearSink();
        EXPECT_EQ(SaveNow(name, {1, 2, 3}), std::nullopt);
        EXPECT_TRUE(Log::Contains(LocalCloudSave::kNameRefused));
        // All three operations check the name themselves; a check in Save alone would leave the
        // others open.
        EXPECT_FALSE(DeleteNow(name));
        EXPECT_EQ(LoadNow(name), std::nullopt);
    }
    EXPECT_TRUE(fs::exists(dataDir() / "victim.sav"));
    // The session is authenticated, so an empty list means that no refused name left a save
    // behind.
    EXPECT_TRUE(FetchAll().empty());
    for (const std::string& name :
         std::vector<std::string>{"Quizzaro_TestSave", "save-2.v1", std::string(64, 'z')})
        EXPECT_TRUE(CloudSaveService::IsValidName(name)) << name;
}

TEST_F(CloudSaveTest, NothingWorksBeforeAuthentication) {
    EXPECT_FALSE(save_.IsAuthenticated());
    EXPECT_EQ(SaveNow("Quizzaro_TestSave", {1, 0, 0, 0}), std::nullopt);
    EXPECT_TRUE(Log::Contains(LocalCloudSave::kNotAuthenticated));
    // The request is still answered, with an empty list; silence would have left the helper's
    // marker entry.
    EXPECT_TRUE(FetchAll().empty());
    EXPECT_FALSE(fs::exists(save_.folder() / "Quizzaro_TestSave.sav"));
    ASSERT_TRUE(Authenticate());
    // The same call as above now succeeds, so only the missing authentication had stopped it.
    EXPECT_TRUE(SaveNow("Quizzaro_TestSave", {1, 0, 0, 0}).has_value());
}

TEST_F(CloudSaveTest, AnswersComeAtTheNextStepAndNotAfterTheServiceIsGone) {
    ASSERT_TRUE(Authenticate());
    bool answered = false;
    save_.Save("A", {1}, [&](std::optional<SavedGame>) { answered = true; });
    EXPECT_FALSE(answered);
    Step();
    EXPECT_TRUE(answered);

    answered = false;
    auto shortLived = std::make_unique<LocalCloudSave>(save_.folder());
    shortLived->Authenticate([&](bool) { answered = true; });
    // Destroyed while its answer is still waiting for the next step. The answer must be dropped,
    // because its callback may refer to things that went away together with the service.
    shortLived.reset();
    Step();
    EXPECT_FALSE(answered);
}

TEST_F(CloudSaveTest, RecordingFakeKeepsSavesInMemory) {
    RecordingCloudSave& fake = cloudSave();
    // Put fills the fake directly: it works before authentication and does not appear in the calls
    // compared at the end.
    fake.Put("Quizzaro_TestSave", {0x10, 0, 0, 0});
    fake.Put("Stale", {1});
    bool ok = false;
    fake.Authenticate([&](bool r) { ok = r; });
    Step();
    ASSERT_TRUE(ok);
    std::vector<SavedGame> all;
    fake.FetchSavedGames([&](const std::vector<SavedGame>& r) { all = r; });
    Step();
    ASSERT_EQ(all.size(), 2u);
    fake.failNextDelete = true;
    // Starts as true, so only a callback that reports failure can make the check below pass.
    bool deleted = true;
    fake.Delete("Stale", [&](bool r) { deleted = r; });
    Step();
    EXPECT_FALSE(deleted);
    // A delete that is told to fail must also leave the save where it was.
    EXPECT_EQ(fake.saves.count("Stale"), 1u);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"Authenticate", "Fetch", "Delete Stale"}));
}
}  // namespace
