#pragma once
// The offline clock of the idle template: the stamp of the last offline collection, kept under
// "Offline_LastChangeTime" as seconds within the year (day of the year, hour, minute, second, local).
#include <cstdint>
#include <string>

#include "platform/core/Engine.h"

class OfflineReward : public Component {
public:
    static inline Ref<OfflineReward> Instance;
    static inline const std::string Key_LastChangeTime = "Offline_LastChangeTime";
    static inline const std::string kClockMovedBack =
        "Offline clock: the stored collection time lies ahead of now; the time away counts as nothing";

    int lastRemaining = 0;
    int diffInSeconds = 0;

    // Seconds within the year of a moment: day of the year x 86400 + hour x 3600 + minute x 60 + second.
    static int32_t StampOf(int dayOfYear, int hour, int minute, int second);
    static int32_t CurrentStamp();

    void Awake() override;

    // Reloads and gives the seconds since the last collection. A clock set back (a stored stamp ahead of
    // now) pays nothing: the difference is 0 and the clock restarts from now.
    int SecondsSinceLastCollection();
    // Restarts the clock: stores the current stamp.
    void CollectReward() { Save(); }
    void Initialize();
    void Save();

private:
    void Load();
};
