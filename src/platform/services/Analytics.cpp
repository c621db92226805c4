/*
 * Turns gameplay reports into analytics events and serves remote configuration values as strings.
 * The New...Event methods each fill one event and hand it to Send, which the local service
 * implements by appending a JSON line to a file. That service also reads its configuration from a
 * JSON file, lays the run's overrides on top and publishes the result at a later step, so lookups
 * return the caller's default until then. A recording variant exposes its events and lets a test
 * deliver configuration values directly.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

// These names, like those of the ToString functions below, are written into the event lines, so
// changing one changes the format of the events file.
const char* ToString(AnalyticsEventKind kind) {
    switch (kind) {
        case AnalyticsEventKind::Design:
            return "design";
        case AnalyticsEventKind::Progression:
            return "progression";
        case AnalyticsEventKind::Ad:
            return "ad";
        default:
            return "resource";
    }
}
const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        default:
            return "fail";
    }
}
const char* ToString(AdAction action) {
    switch (action) {
        case AdAction::Show:
            return "show";
        case AdAction::RewardReceived:
            return "reward_received";
        case AdAction::Clicked:
            return "clicked";
        default:
            return "failed_show";
    }
}
const char* ToString(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return "interstitial";
        case AdType::RewardedVideo:
            return "rewarded_video";
        default:
            return "banner";
    }
}
const char* ToString(ResourceFlow flow) {
    return flow == ResourceFlow::Source ? "source" : "sink";
}

// Writes only the fields that belong to the event's kind; members set for other kinds are ignored.
nlohmann::json AnalyticsEvent::ToJson() const {
    nlohmann::json j;
    j["event"] = ToString(kind);
    switch (kind) {
        case AnalyticsEventKind::Design:
            j["event_id"] = eventId;
            // Tests whether a value was given, not whether it is non-zero, so a value of 0 is
            // still written.
            if (value) j["value"] = *value;
            break;
        case AnalyticsEventKind::Progression:
            j["status"] = ToString(status);
            j["progression01"] = progression01;
            // Unused progression levels are left out instead of being written as empty strings.
            if (!progression02.empty()) j["progression02"] = progression02;
            if (!progression03.empty()) j["progression03"] = progression03;
            if (score) j["score"] = *score;
            break;
        case AnalyticsEventKind::Ad:
            j["action"] = ToString(adAction);
            j["ad_type"] = ToString(adType);
            j["ad_sdk_name"] = adSdkName;
            j["placement"] = adPlacement;
            break;
        case AnalyticsEventKind::Resource:
            j["flow"] = ToString(flow);
            j["currency"] = currency;
            j["amount"] = amount;
            j["item_type"] = itemType;
            j["item_id"] = itemId;
            break;
    }
    return j;
}

// Leaves value unset, so the written line has no "value" field, unlike an event reported with 0.
void AnalyticsService::NewDesignEvent(const std::string& eventId) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Design;
    e.eventId = eventId;
    Send(e);
}

void AnalyticsService::NewDesignEvent(const std::string& eventId, float value) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Design;
    e.eventId = eventId;
    e.value = value;
    Send(e);
}

void AnalyticsService::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02, const std::string& progression03,
                                           std::optional<int> score) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Progression;
    e.status = status;
    e.progression01 = progression01;
    e.progression02 = progression02;
    e.progression03 = progression03;
    e.score = score;
    Send(e);
}

void AnalyticsService::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                  const std::string& placement) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Ad;
    e.adAction = action;
    e.adType = type;
    e.adSdkName = sdkName;
    e.adPlacement = placement;
    Send(e);
}

// The amount is passed on as given; the direction is carried by flow, and no sign is applied here.
void AnalyticsService::NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
    AnalyticsEvent e;
    e.kind = AnalyticsEventKind::Resource;
    e.flow = flow;
    e.currency = currency;
    e.amount = amount;
    e.itemType = itemType;
    e.itemId = itemId;
    Send(e);
}

// ---------------------------------------------------------------------------------------------------

bool ReadRemoteValuesFile(const std::filesystem::path& file, std::map<std::string, std::string>& out,
                          const char* missingText, const char* brokenText) {
    // Passing an error code keeps the file check from throwing; a path that cannot be examined
    // counts as missing.
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
        Log::Error(std::string(missingText) + file.string());
        return false;
    }
    // The text is empty when the file cannot be read, and the JSON is empty when reading or
    // parsing fails. The lines below pick the matching reason for the log, and for a parse failure
    // it is the one ParseJson reported.
    const auto text = Resources::ReadFile(file);
    std::string why;
    const auto json = text ? ParseJson(*text, &why) : std::nullopt;
    if (!text) why = "unreadable";
    if (json && !json->is_object()) why = "not a JSON object";
    if (!json || !json->is_object()) {
        Log::Error(std::string(brokenText) + file.string() + ": " + why);
        return false;
    }
    // Cleared only once the file has proved usable, so a failed read leaves the caller's map
    // untouched.
    out.clear();
    // Lookups deal in strings, so other types are stored as their JSON text: the number 3 becomes
    // "3", while a string keeps its content without quotes.
    for (const auto& [key, value] : json->items())
        out[key] = value.is_string() ? value.get<std::string>() : ToJsonLine(value);
    return true;
}

namespace {
// With values set for the run, a missing file is no fault; a broken one still says so.
bool ReadRemoteValuesFileIfPresent(const std::filesystem::path& file, std::map<std::string, std::string>& out) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return false;
    return ReadRemoteValuesFile(file, out, LocalAnalytics::kRemoteConfigMissing, LocalAnalytics::kRemoteConfigBroken);
}
}  // namespace

LocalAnalytics::LocalAnalytics(std::filesystem::path eventsFile, std::filesystem::path remoteConfigFile)
    : eventsFile_(std::move(eventsFile)), remoteConfigFile_(std::move(remoteConfigFile)) {}

LocalAnalytics::~LocalAnalytics() = default;

// Only the first call has an effect. It counts as initialised even if no configuration could be
// loaded, and ReloadRemoteConfigs can be called again later.
void LocalAnalytics::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    ReloadRemoteConfigs();
}

// Returns true when new values have been scheduled, not when they have arrived. On false, the
// values delivered earlier stay in force.
bool LocalAnalytics::ReloadRemoteConfigs() {
    std::map<std::string, std::string> values;
    const bool fromFile = overrides_.empty()
                              ? ReadRemoteValuesFile(remoteConfigFile_, values, kRemoteConfigMissing, kRemoteConfigBroken)
                              : ReadRemoteValuesFileIfPresent(remoteConfigFile_, values);
    // With overrides present, a missing or broken file is not fatal: values is still empty then,
    // and the overrides alone are delivered.
    if (!fromFile && overrides_.empty()) return false;
    // Overrides win over the file. With speed "1" and lives "3" in the file and an override speed
    // "2", the result is speed "2" and lives "3".
    for (const auto& [key, value] : overrides_) values[key] = value;
    // Like a server answer: the values arrive at a later step, then listeners hear of them.
    MainThread::Post(
        alive_,
        [this, values = std::move(values)]() mutable {
            // Replaces the whole set, so keys that have vanished from the file fall back to the
            // caller's default. Both members are set before listeners are told, because a listener
            // will typically look up values right away.
            values_ = std::move(values);
            ready_ = true;
            RaiseRemoteConfigsUpdated();
        },
        "REMOTE CONFIG");
    return true;
}

std::string LocalAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                          const std::string& defaultValue) const {
    // Values count only after the first delivery; before that even an existing key yields the
    // default.
    if (!ready_) return defaultValue;
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

// Adds the frame number and the unscaled session time at the moment of sending, then appends the
// event as one line.
void LocalAnalytics::Send(const AnalyticsEvent& event) {
    nlohmann::json line = event.ToJson();
    line["frame"] = Time::frameCount;
    line["session_seconds"] = Time::unscaledTime;
    if (AppendJsonLine(eventsFile_, line)) return;
    // One line, not one per event: a full disk would otherwise flood the log.
    if (!writeErrorLogged_) Log::Error(std::string(kEventsNotWritable) + eventsFile_.string());
    // Never cleared here, so later failures stay silent, although each event still tries to write.
    writeErrorLogged_ = true;
}

// ---------------------------------------------------------------------------------------------------

std::string RecordingAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                              const std::string& defaultValue) const {
    if (!remoteReady) return defaultValue;
    const auto it = remoteValues.find(key);
    return it != remoteValues.end() ? it->second : defaultValue;
}

// Runs synchronously, unlike the local service. With ready false the listeners are still notified,
// but lookups keep returning defaults, which lets a test cover that case.
void RecordingAnalytics::DeliverRemoteConfigs(std::map<std::string, std::string> values, bool ready) {
    remoteValues = std::move(values);
    remoteReady = ready;
    RaiseRemoteConfigsUpdated();
}

// Ids come in the order the events were recorded, with repeats kept.
std::vector<std::string> RecordingAnalytics::DesignEventIds() const {
    std::vector<std::string> ids;
    for (const auto& e : events)
        if (e.kind == AnalyticsEventKind::Design) ids.push_back(e.eventId);
    return ids;
}

// Returns copies, so the result stays valid when further events are recorded.
std::vector<AnalyticsEvent> RecordingAnalytics::EventsOf(AnalyticsEventKind kind) const {
    std::vector<AnalyticsEvent> out;
    for (const auto& e : events)
        if (e.kind == kind) out.push_back(e);
    return out;
}
