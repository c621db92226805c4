#pragma once
// The run written as it happens, one JSON object a line in time order: every analytics event sent,
// every error-log line, every panel shown or hidden and every preference key written, each with the
// simulated time: {"t": seconds, "kind": "event"|"log"|"panel"|"pref"|"ad", ...}; an "ad" record names
// the unit (interstitial, rewarded, banner), the step (load, loaded, failed, show, shown, closed,
// rewarded) and the placement.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/Analytics.h"
#include "platform/core/Object.h"

class PreferenceStore;
class UIPanel;

class PlayTrace {
public:
    // Opens the file for writing (truncating it); ok() is false when it cannot be opened.
    explicit PlayTrace(const std::filesystem::path& file);
    ~PlayTrace();
    PlayTrace(const PlayTrace&) = delete;
    PlayTrace& operator=(const PlayTrace&) = delete;

    bool ok() const { return file_ != nullptr; }

    // Starts listening to the log, the analytics service and the preference store.
    void Install();
    void Uninstall();
    // Once a frame, after the game's update: panel changes, and the store when it was replaced.
    void Poll();

    void Write(nlohmann::json line);

private:
    // Passes every call on to the service it stands in front of, writing each sent event.
    class TracingAnalytics : public AnalyticsService {
    public:
        TracingAnalytics(PlayTrace& trace, AnalyticsService& inner);
        ~TracingAnalytics() override;
        void Initialize() override { inner_.Initialize(); }
        bool IsInitialized() const override { return inner_.IsInitialized(); }
        void Send(const AnalyticsEvent& event) override;
        bool IsRemoteConfigsReady() const override { return inner_.IsRemoteConfigsReady(); }
        std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                  const std::string& defaultValue) const override {
            return inner_.GetRemoteConfigsValueAsString(key, defaultValue);
        }
        AnalyticsService& inner() { return inner_; }

    private:
        PlayTrace& trace_;
        AnalyticsService& inner_;
        int relay_ = -1;
    };

    void HookStore();
    void PrefWritten(const std::string& key);

    std::FILE* file_ = nullptr;
    std::unique_ptr<TracingAnalytics> analytics_;
    PreferenceStore* hookedStore_ = nullptr;
    std::map<std::pair<uint32_t, uint32_t>, bool> panels_;  // shown state by panel handle
    std::map<std::pair<uint32_t, uint32_t>, std::string> names_;
    bool installed_ = false;
};
