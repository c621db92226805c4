#pragma once
// The engine's remote-settings service: float values by key, refreshed from a server, with an update
// notification after each refresh.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Notification.h"

class RemoteSettingsService {
public:
    virtual ~RemoteSettingsService() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    // Asks for fresh values; listeners hear of them at a later step.
    virtual void ForceUpdate() = 0;

    int AddUpdatedListener(std::function<void()> fn) { return updated_.Add(std::move(fn)); }
    void RemoveUpdatedListener(int id) { updated_.Remove(id); }

protected:
    void RaiseUpdated() { updated_.Raise(); }

private:
    Notification updated_;
};

// Local remote settings from a JSON object file of numbers ({"interstitial_frequency": 45}).
// A missing file keeps the game on its defaults; values that are not numbers are left out with an error.
class LocalRemoteSettings : public RemoteSettingsService {
public:
    explicit LocalRemoteSettings(std::filesystem::path file);
    bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    void ForceUpdate() override;
    // Values set for this run (the service settings); they win over the file and come even without one.
    void SetOverrides(std::map<std::string, float> overrides) { overrides_ = std::move(overrides); }

    static inline const char* kFileName = "remote_settings.json";
    static inline const char* kMissing = "REMOTE SETTINGS FILE MISSING: ";
    static inline const char* kBroken = "REMOTE SETTINGS FILE BROKEN: ";
    static inline const char* kNotANumber = "REMOTE SETTINGS VALUE IS NOT A NUMBER: ";

private:
    std::filesystem::path file_;
    std::map<std::string, float> values_;
    std::map<std::string, float> overrides_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Test fake: tests set values and raise the update by hand.
class RecordingRemoteSettings : public RemoteSettingsService {
public:
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    float GetFloat(const std::string& key, float defaultValue = 0) const override {
        const auto it = values.find(key);
        return it != values.end() ? it->second : defaultValue;
    }
    void ForceUpdate() override { ++forceUpdateCount; }
    // Sets the values, then raises the update notification.
    void Deliver(std::map<std::string, float> newValues) {
        values = std::move(newValues);
        RaiseUpdated();
    }

    std::map<std::string, float> values;
    int forceUpdateCount = 0;
};
