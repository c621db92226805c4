#pragma once
// An answer platform: a row of two to four traps; puts the answers on them, shows them one by one, detects a
// perfect answer, opens the wrong traps and hands the survivors back one at a time.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

class BehaviourTrap_TRIV_V2;
class CharactereScript_TRIV_V2;

class PlatformScript_TRIV_V2 : public Component {
public:
    static inline const std::string kNoRemainingTrap = "No remaining trap to open";
    static inline const std::string kIndexQuestion = "indexQuestion";

    std::vector<Ref<BehaviourTrap_TRIV_V2>> listTrap;  // left to right
    int indexGoodAnswer = 0;
    int currentTrapIndex = 0;
    int indexCurrentTrap = 0;
    int checkPlatform = 0;
    std::vector<Ref<BehaviourTrap_TRIV_V2>> listOpenTraps;
    bool _perfect = false;
    // Where the platform rests; the run raises it from 2 units below when the answer count changes.
    Vector3 restLocalPosition{};

    void Awake() override;

    void InitPlatform();
    bool CheckAnswerCount(int count) const;
    void InitTrapsAnswer(const std::string& goodAnswer, const std::vector<std::string>& alternateAsnwers);
    bool DisplayAnswer();
    CharactereScript_TRIV_V2* GetPlayer();
    bool OpenTraps();
    bool OpenOneTrap();
    void ResetHintDisabledTraps();
    void ClosedTrap(BehaviourTrap_TRIV_V2* trap);
    void ClearTrap();
    void Perfect(int nbOfRemaining);
};
