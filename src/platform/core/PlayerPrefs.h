#pragma once
// The preference store: persistent ints, floats and strings by key, in one file of the data folder.
// Reads name their default and never write. Save writes a temporary file, flushes it and renames it
// over the store, so a crash at any instant leaves the old or the new store, never a broken one.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class PreferenceStore {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // Reads the file; a missing file is an empty store; a damaged one is renamed aside with a log line.
    explicit PreferenceStore(std::filesystem::path file);
    PreferenceStore() = default;  // in memory only; Save does nothing

    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Writes the store atomically; returns false (and logs) when the file could not be written.
    bool Save();

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Value>& values() const { return values_; }
    bool dirty() const { return dirty_; }
    // Where a damaged file was set aside at load (empty when it was not).
    const std::filesystem::path& setAside() const { return setAside_; }

    // Serialised form, shared by Save and the tests.
    std::string Serialize() const;
    // False when any part of the text is unreadable.
    static bool Parse(const std::string& text, std::map<std::string, Value>& out);
    // False only when the text is no store at all; otherwise every readable key is in `out` and the
    // keys (or sections) that could not be read are named in `badKeys`.
    static bool Parse(const std::string& text, std::map<std::string, Value>& out,
                      std::vector<std::string>& badKeys);

    std::function<void(const std::string& key)> onWrite;  // the trace listens here

private:
    void Written(const std::string& key);
    std::filesystem::path file_;
    std::filesystem::path setAside_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

// The game's store, as the engine's static preference API.
struct PlayerPrefs {
    // Opens (or replaces) the game's store; without one, an in-memory store is used.
    static void Open(const std::filesystem::path& file);
    static PreferenceStore& Store();
    static void Close();

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(const std::string& key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(const std::string& key, const std::string& defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(const std::string& key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};
