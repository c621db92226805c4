#pragma once
// The analytics SDK: design, progression, ad and resource events, and its remote configuration
// (string values by key, a readiness test and an update notification).
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Notification.h"

enum class AnalyticsEventKind { Design, Progression, Ad, Resource };
enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, RewardReceived, Clicked, FailedShow };
enum class AdType { Interstitial, RewardedVideo, Banner };
enum class ResourceFlow { Source, Sink };

const char* ToString(AnalyticsEventKind kind);
const char* ToString(ProgressionStatus status);
const char* ToString(AdAction action);
const char* ToString(AdType type);
const char* ToString(ResourceFlow flow);

// One event as sent; only the fields of its kind are meaningful.
struct AnalyticsEvent {
    AnalyticsEventKind kind = AnalyticsEventKind::Design;
    // Design.
    std::string eventId;
    std::optional<float> value;
    // Progression.
    ProgressionStatus status = ProgressionStatus::Start;
    std::string progression01, progression02, progression03;
    std::optional<int> score;
    // Ad.
    AdAction adAction = AdAction::Show;
    AdType adType = AdType::Interstitial;
    std::string adSdkName, adPlacement;
    // Resource.
    ResourceFlow flow = ResourceFlow::Sink;
    std::string currency;
    float amount = 0;
    std::string itemType, itemId;

    nlohmann::json ToJson() const;
};

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // The event calls of the SDK, all built on Send.
    void NewDesignEvent(const std::string& eventId);
    void NewDesignEvent(const std::string& eventId, float value);
    void NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = {}, const std::string& progression03 = {},
                             std::optional<int> score = {});
    void NewAdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement);
    void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                          const std::string& itemType, const std::string& itemId);
    virtual void Send(const AnalyticsEvent& event) = 0;

    // Remote configuration: values are read only once ready; until then every read gives its default.
    virtual bool IsRemoteConfigsReady() const = 0;
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& defaultValue) const = 0;
    int AddRemoteConfigsUpdatedListener(std::function<void()> fn) {
        return remoteConfigsUpdated_.Add(std::move(fn));
    }
    void RemoveRemoteConfigsUpdatedListener(int id) { remoteConfigsUpdated_.Remove(id); }
    size_t remoteConfigsListenerCount() const { return remoteConfigsUpdated_.count(); }

protected:
    void RaiseRemoteConfigsUpdated() { remoteConfigsUpdated_.Raise(); }

private:
    Notification remoteConfigsUpdated_;
};

// Local analytics that works offline: one JSON object per event appended to a JSON-lines file, and
// remote values read from a JSON object file ({"key": value, ...}). Values are ready at the step after
// a good file was read; a missing or broken file logs a line and leaves them not ready.
class LocalAnalytics : public AnalyticsService {
public:
    LocalAnalytics(std::filesystem::path eventsFile, std::filesystem::path remoteConfigFile);
    ~LocalAnalytics() override;

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void Send(const AnalyticsEvent& event) override;

    bool IsRemoteConfigsReady() const override { return ready_; }
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override;
    // Reads the remote-values file again (what a server refresh would do); false when it is missing or
    // broken.
    bool ReloadRemoteConfigs();
    // Values set for this run (the service settings); they win over the file and come even without one.
    void SetRemoteOverrides(std::map<std::string, std::string> overrides) { overrides_ = std::move(overrides); }

    const std::filesystem::path& eventsFile() const { return eventsFile_; }

    static inline const char* kEventsFileName = "analytics.jsonl";
    static inline const char* kRemoteConfigMissing = "REMOTE CONFIG FILE MISSING: ";
    static inline const char* kRemoteConfigBroken = "REMOTE CONFIG FILE BROKEN: ";
    static inline const char* kEventsNotWritable = "ANALYTICS FILE NOT WRITABLE: ";

private:
    std::filesystem::path eventsFile_;
    std::filesystem::path remoteConfigFile_;
    bool initialized_ = false;
    bool ready_ = false;
    bool writeErrorLogged_ = false;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::string> overrides_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// Reads a remote-values file into text values by key; false with a log line (missing or broken).
bool ReadRemoteValuesFile(const std::filesystem::path& file, std::map<std::string, std::string>& out,
                          const char* missingText, const char* brokenText);

// Test fake: keeps the events in memory; tests set the remote values and raise the update by hand.
class RecordingAnalytics : public AnalyticsService {
public:
    void Initialize() override { ++initializeCount; }
    bool IsInitialized() const override { return initializeCount > 0; }
    void Send(const AnalyticsEvent& event) override { events.push_back(event); }

    bool IsRemoteConfigsReady() const override { return remoteReady; }
    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override;
    // Sets the values and readiness, then raises the update notification.
    void DeliverRemoteConfigs(std::map<std::string, std::string> values, bool ready = true);

    // The design event ids in order, and the events of one kind.
    std::vector<std::string> DesignEventIds() const;
    std::vector<AnalyticsEvent> EventsOf(AnalyticsEventKind kind) const;
    void Clear() { events.clear(); }

    std::vector<AnalyticsEvent> events;
    std::map<std::string, std::string> remoteValues;
    bool remoteReady = false;
    int initializeCount = 0;
};
