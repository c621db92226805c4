#pragma once
// The daily pair of quests: drawn from the configured list once a calendar day (or for a rewarded
// ad), kept with their states for the rest of the day.
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "progression/TriviaQuestRuleType.h"

class TriviaQuest;
class TriviaQuestDisplayer;

class TriviaQuestManager : public Component {
public:
    static inline Ref<TriviaQuestManager> Instance;
    static inline const std::string Key_DayOfYearQuests = "TQM_DayOfYear";
    static inline const std::string Key_QuestState1 = "TQM_QuestState_1";
    static inline const std::string Key_QuestState2 = "TQM_QuestState_2";
    static inline const std::string Key_QuestIndex1 = "TQM_QuestIndex_1";
    static inline const std::string Key_QuestIndex2 = "TQM_QuestIndex_2";
    static inline const std::string kSuccessLog = "SUCCESS QUEST : ";

    std::vector<Ref<TriviaQuest>> AvailableQuests;
    std::vector<Ref<TriviaQuestDisplayer>> QuestDisplayers;
    int PlayedQuestIndex = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadQuests();
    void ResetQuestTime();
    static void SuccessQuest();

    // The pair on show: quest indices and states (as the cards got them).
    int questIndex[2] = {0, 1};
    TriviaQuestState questState[2] = {TriviaQuestState::PENDING, TriviaQuestState::PENDING};

private:
    void Show(int card, int index, TriviaQuestState state);
};
