#pragma once
// The run's analytics: design and progression events through the analytics service.
#include <optional>
#include <string>

#include "platform/services/Analytics.h"  // ProgressionStatus

namespace RunAnalytics {
// Where the run's events go when set (tests record them); unset, they go to the analytics service.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Design(const std::string& text) = 0;
    // score is empty for the one-string events, which carry none.
    virtual void Progression(ProgressionStatus status, const std::string& part1, const std::string& part2,
                             const std::string& part3, std::optional<int> score) = 0;
};
inline Sink* sink = nullptr;

void Design(const std::string& text);
// Without a score unless one is given: only the pair events carry one.
void Progression(ProgressionStatus status, const std::string& part1, const std::string& part2 = "",
                 const std::string& part3 = "", std::optional<int> score = std::nullopt);
// One design event "Version" + version + text and one progression event (status, "Version" + version, text,
// 1).
void Pair(const std::string& version, const std::string& text,
          ProgressionStatus status = ProgressionStatus::Complete);
}  // namespace RunAnalytics
