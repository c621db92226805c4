#pragma once
// The OS game-services cloud save: authenticate the player, then fetch, load, delete and save saved
// games by name. Every answer arrives on the main thread at a later step.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SavedGame {
    std::string deviceName;
    std::string name;
    double modificationDate = 0;  // seconds since 1970
};

using SaveBytes = std::vector<uint8_t>;

class CloudSaveService {
public:
    virtual ~CloudSaveService() = default;

    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Conflicts found at start-up (a list, possibly empty), and a conflicting save changed later.
    virtual void InitSavedGames(std::function<void(const std::vector<SavedGame>&)> onConflicts,
                                std::function<void(const SavedGame&)> onModified) = 0;
    // Every saved game of the player (possibly none).
    virtual void FetchSavedGames(std::function<void(const std::vector<SavedGame>&)> done) = 0;
    // The bytes of one saved game; nullopt on failure.
    virtual void Load(const SavedGame& save, std::function<void(std::optional<SaveBytes>)> done) = 0;
    // True when no error (deleting a name that holds nothing is no error).
    virtual void Delete(const std::string& name, std::function<void(bool ok)> done) = 0;
    // The saved game's record, or nullopt on failure.
    virtual void Save(const std::string& name, const SaveBytes& data,
                      std::function<void(std::optional<SavedGame>)> done) = 0;

    // One saved game by name, through FetchSavedGames.
    void Fetch(const std::string& name, std::function<void(std::optional<SavedGame>)> done);

    // 1 to 64 letters, digits, '_', '-' and '.', not starting with '.': a name that stays a plain file name.
    static bool IsValidName(std::string_view name);
    static constexpr size_t kMaxSaveBytes = 1 << 20;
};

// Local cloud save: each saved game is a file "<name>.sav" in a folder of the data folder, written
// atomically. Until Authenticate succeeds every operation fails, as the OS service does.
class LocalCloudSave : public CloudSaveService {
public:
    explicit LocalCloudSave(std::filesystem::path folder);
    ~LocalCloudSave() override;

    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void InitSavedGames(std::function<void(const std::vector<SavedGame>&)> onConflicts,
                        std::function<void(const SavedGame&)> onModified) override;
    void FetchSavedGames(std::function<void(const std::vector<SavedGame>&)> done) override;
    void Load(const SavedGame& save, std::function<void(std::optional<SaveBytes>)> done) override;
    void Delete(const std::string& name, std::function<void(bool)> done) override;
    void Save(const std::string& name, const SaveBytes& data,
              std::function<void(std::optional<SavedGame>)> done) override;

    const std::filesystem::path& folder() const { return folder_; }

    static inline const char* kFolderName = "cloud_saves";
    static inline const char* kExtension = ".sav";
    static inline const char* kDeviceName = "local";
    static inline const char* kNameRefused = "CLOUD SAVE NAME REFUSED: ";
    static inline const char* kNotAuthenticated = "CLOUD SAVE NOT AUTHENTICATED";
    static inline const char* kTooLarge = "CLOUD SAVE TOO LARGE: ";
    static inline const char* kIoError = "CLOUD SAVE FILE ERROR: ";

private:
    bool Check(const std::string& name);
    std::filesystem::path PathOf(const std::string& name) const { return folder_ / (name + kExtension); }
    std::optional<SavedGame> Describe(const std::string& name) const;
    void Later(std::function<void()> fn);

    std::filesystem::path folder_;
    bool authenticated_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Test fake: saved games in memory, answered at the next step; every call is recorded.
class RecordingCloudSave : public CloudSaveService {
public:
    RecordingCloudSave();
    ~RecordingCloudSave() override;

    void Authenticate(std::function<void(bool)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    void InitSavedGames(std::function<void(const std::vector<SavedGame>&)> onConflicts,
                        std::function<void(const SavedGame&)> onModified) override;
    void FetchSavedGames(std::function<void(const std::vector<SavedGame>&)> done) override;
    void Load(const SavedGame& save, std::function<void(std::optional<SaveBytes>)> done) override;
    void Delete(const std::string& name, std::function<void(bool)> done) override;
    void Save(const std::string& name, const SaveBytes& data,
              std::function<void(std::optional<SavedGame>)> done) override;

    // A saved game already in the cloud (another device's).
    void Put(const std::string& name, SaveBytes data, std::string deviceName = "other device");

    bool authenticateSucceeds = true;
    bool failNextDelete = false;
    bool failNextSave = false;
    std::vector<SavedGame> conflicts;  // what InitSavedGames reports
    std::map<std::string, SaveBytes> saves;
    std::map<std::string, std::string> devices;
    std::vector<std::string> calls;  // "Authenticate", "Fetch", "Load name", "Delete name", "Save name"

private:
    void Later(std::function<void()> fn);
    bool authenticated_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
