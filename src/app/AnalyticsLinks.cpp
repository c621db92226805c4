/*
 * Forwards the run's and the level manager's analytics events to the game's analytics service,
 * through two small adapters that Connect installs in the static pointers of RunAnalytics and
 * ILevelAnalytics.
 */
#include "app/AnalyticsLinks.h"

#include "platform/Services.h"
#include "run/LevelManagerLinks.h"
#include "run/RunAnalytics.h"

namespace {
// Each event goes to the service installed when it is sent, so a test's recorder or the trace sees it.
class ServiceRunSink : public RunAnalytics::Sink {
public:
    void Design(const std::string& text) override { Services::Analytics().NewDesignEvent(text); }
    void Progression(ProgressionStatus status, const std::string& part1, const std::string& part2,
                     const std::string& part3, int score) override {
        Services::Analytics().NewProgressionEvent(status, part1, part2, part3, score);
    }
};

class ServiceLevelAnalytics : public ILevelAnalytics {
public:
    void DesignEvent(const std::string& text) override { Services::Analytics().NewDesignEvent(text); }
    void ProgressionComplete(const std::string& progression01) override {
        Services::Analytics().NewProgressionEvent(ProgressionStatus::Complete, progression01);
    }
};

// Both adapters have static lifetime and hold no state, so the raw pointers set by Connect do not
// dangle when it returns.
ServiceRunSink runSink;
ServiceLevelAnalytics levelAnalytics;
}  // namespace

namespace AnalyticsLinks {
void Connect() {
    RunAnalytics::sink = &runSink;
    ILevelAnalytics::current = &levelAnalytics;
}

void Disconnect() {
    // Clears a pointer only while it still holds this adapter; a sink that someone else installed
    // after Connect stays in place.
    if (RunAnalytics::sink == &runSink) RunAnalytics::sink = nullptr;
    if (ILevelAnalytics::current == &levelAnalytics) ILevelAnalytics::current = nullptr;
}
}  // namespace AnalyticsLinks
