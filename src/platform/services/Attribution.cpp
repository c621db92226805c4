/*
 * Appends one JSON object per call to the events file: a record of the start, then one per tracked
 * event, both stamped with the frame count. Start has to run first, since TrackEvent logs and
 * drops its token until started_ is set.
 */
#include "platform/services/Attribution.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void LocalAttribution::Start(const std::string& appToken, AttributionEnvironment environment,
                             const AttributionSecret& secret) {
    // Set before the write, so a failed append is logged while later events are still accepted.
    started_ = true;
    const nlohmann::json line = {
        {"event", "attribution_start"},
        {"app_token", appToken},
        {"environment", environment == AttributionEnvironment::Sandbox ? "sandbox" : "production"},
        {"app_secret_set", !secret.empty()},
        {"frame", Time::frameCount},
    };
    if (!AppendJsonLine(eventsFile_, line)) Log::Error(std::string(kNotWritable) + eventsFile_.string());
}

void LocalAttribution::TrackEvent(const std::string& eventToken) {
    if (!started_) {
        Log::Error(std::string(kNotStarted) + eventToken);
        return;
    }
    const nlohmann::json line = {
        {"event", "attribution_event"}, {"token", eventToken}, {"frame", Time::frameCount}};
    if (!AppendJsonLine(eventsFile_, line)) Log::Error(std::string(kNotWritable) + eventsFile_.string());
}
