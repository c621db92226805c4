/*
 * Routes each event to the sink if one is set, otherwise to the analytics service. The sink is
 * looked up on every call, so it can be swapped at run time, and it must outlive its use.
 */
#include "run/RunAnalytics.h"

#include "platform/services/Services.h"

namespace RunAnalytics {
void Design(const std::string& text) {
    if (Sink* s = sink)
        s->Design(text);
    else
        Services::Analytics().NewDesignEvent(text);
}

void Progression(ProgressionStatus status, const std::string& part1, const std::string& part2,
                 const std::string& part3, std::optional<int> score) {
    if (Sink* s = sink)
        s->Progression(status, part1, part2, part3, score);
    else
        Services::Analytics().NewProgressionEvent(status, part1, part2, part3, score);
}

// Version "2" with text "Win" sends the design event "Version2Win", then the progression parts
// "Version2" and "Win".
void Pair(const std::string& version, const std::string& text, ProgressionStatus status) {
    Design("Version" + version + text);
    Progression(status, "Version" + version, text, "", 1);
}
}  // namespace RunAnalytics
