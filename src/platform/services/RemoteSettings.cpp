/*
 * Loads float settings from a JSON file, lays the overrides on top and swaps the result in from a
 * closure posted to the main thread. Reads use values_ alone, so they give the old values, or
 * defaults at first, until that closure has run and raised the update.
 */
#include "platform/services/RemoteSettings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"

LocalRemoteSettings::LocalRemoteSettings(std::filesystem::path file) : file_(std::move(file)) {}

float LocalRemoteSettings::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

void LocalRemoteSettings::ForceUpdate() {
    std::map<std::string, float> values;
    bool fromFile = false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        if (overrides_.empty()) Log::Warning(std::string(kMissing) + file_.string());
    } else {
        const auto text = Resources::ReadFile(file_);
        std::string why = "unreadable";
        const auto json = text ? ParseJson(*text, &why) : std::nullopt;
        if (!json || !json->is_object()) {
            Log::Error(std::string(kBroken) + file_.string() + ": " + (json ? "not a JSON object" : why));
        } else {
            fromFile = true;
            for (const auto& [key, value] : json->items()) {
                if (value.is_number())
                    values[key] = value.get<float>();
                else
                    Log::Error(std::string(kNotANumber) + key);
            }
        }
    }
    // A missing or broken file keeps the current values and raises no update, unless there are
    // overrides. A file holding {} counts as read and clears them.
    if (!fromFile && overrides_.empty()) return;
    for (const auto& [key, value] : overrides_) values[key] = value;
    MainThread::Post(
        alive_,
        [this, values = std::move(values)]() mutable {
            // Stored before the notification, so listeners already read the new values.
            values_ = std::move(values);
            RaiseUpdated();
        },
        "REMOTE SETTINGS");
}
