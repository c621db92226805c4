#pragma once
// Forwards the game's named events to every challenge and to the daily challenge, and keeps their
// progress saved.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

class Challenge;

class ChallengeManager : public Component {
public:
    static inline Ref<ChallengeManager> Instance;
    static inline const std::string kDuplicateId = "!! Two challenges or more share the same unique id : ";
    static inline const std::string kRenameLine =
        "!! Please rename the object: challenges sharing an id will not be saved properly.";

    bool DEBUG_ShowEventSent = false;
    std::vector<Ref<Challenge>> AvailableChallenges;
    std::vector<std::string> dispatchedEventNames;
    std::vector<std::string> dispatchedEvents;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void DispatchChallengeEvent(const std::string& eventName, int value = 0);
    void SaveProgress();
    void FindAllChallengesInScene();
    // Logs the two lines for every id met more than once; returns how many repeats were found.
    static int CheckIds(const std::vector<Ref<Challenge>>& challenges, const std::string& message);
};
