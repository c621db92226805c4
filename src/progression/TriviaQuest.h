#pragma once
// One quest: a special level with its own rules (question count, answer cap, time limit, a fixed crowd
// or one character carrying the crowd's value).
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "progression/TriviaQuestRuleType.h"

class GameManager_TRIV_V2;

class TriviaQuest : public Component {
public:
    static inline const std::string kStartedEvent = "QUEST STARTED : ";

    Ref<GameManager_TRIV_V2> gm;
    TriviaQuestRuleType QuestRuleSet = TriviaQuestRuleType::CLASSIC;
    std::string QuestImage;
    std::string QuestName = "QUEST NAME HERE";
    bool UsePlayerArmy = true;
    int countArmy = 0;
    int QuestionCount = 5;
    int MaxAnswersPerQuestion = 4;
    float TimeToAnswerQuestions = 8;
    bool Repsawn_Character = false;
    bool isNew = true;

    void Start() override;
    void PlayQuest();

    // Seconds left until the next local midnight, and as text: 05h07m9s.
    static int64_t RemainingTime(const DateTime& now);
    static std::string RemainingTimeString(const DateTime& now);
    std::string RemainingTimeString() const { return RemainingTimeString(WallClock::Now()); }
};
