#pragma once
// One quest card of the title screen: name, icon, state overlays, the countdown to midnight and the
// play button.
#include <string>

#include "platform/core/Engine.h"
#include "progression/TriviaQuestRuleType.h"

class TriviaQuest;
class Text;
class Image;

class TriviaQuestDisplayer : public Component {
public:
    static inline const std::string RemainingTimePrefix = "Ends in:";
    static inline const std::string kNoQuest = "No Quest to display!!";

    int QuestIndex = 1;
    Ref<TriviaQuest> QuestToDisplay;
    Ref<Text> DescriptionTextDisplayer;
    Ref<Text> RemainingTimeDisplayer;
    Ref<Image> QuestTypeImage;
    Ref<GameObject> NewGO;
    Ref<GameObject> SuccessGO;
    Ref<GameObject> PendingGO;
    TriviaQuestState state = TriviaQuestState::PENDING;

    void InitializeDisplay(int questIndex, TriviaQuest* quest, TriviaQuestState state, bool isNew);
    void PlayQuest();

private:
    void WriteRemainingTime();
};
