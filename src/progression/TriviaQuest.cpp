/*
 * Starts a quest by copying its settings into the game manager, and works out the time left in the
 * day. PlayQuest sets the quest, clears the extra level reward and passes the rules before
 * StartQuest, so the run begins with them in place.
 */
#include "progression/TriviaQuest.h"

#include <cstdio>

#include "run/GameManager_TRIV_V2.h"
#include "run/RunAnalytics.h"

void TriviaQuest::Start() {
    if (!gm) gm = GameManager_TRIV_V2::instance;
}

int64_t TriviaQuest::RemainingTime(const DateTime& now) {
    // Runs from 86400 at 00:00:00 down to 1 at 23:59:59, so it never reaches 0.
    return 24 * 3600 - (int64_t{now.hour} * 3600 + now.minute * 60 + now.second);
}

std::string TriviaQuest::RemainingTimeString(const DateTime& now) {
    const int64_t left = RemainingTime(now);
    char text[32];
    std::snprintf(text, sizeof text, "%02lldh%02lldm%llds", static_cast<long long>(left / 3600),
                  static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
    return text;
}

void TriviaQuest::PlayQuest() {
    isNew = false;
    GameManager_TRIV_V2* run = gm ? gm.get() : GameManager_TRIV_V2::instance.get();
    if (!run) return;
    run->CurrentPlayedQuest = this;
    run->SetExtraRewardForLevel(TriviaRewardType::NONE, 0);
    // Rule sets other than TIMED_ANSWER pass -1 in place of a time, whatever TimeToAnswerQuestions
    // holds.
    const float t = QuestRuleSet == TriviaQuestRuleType::TIMED_ANSWER ? TimeToAnswerQuestions : -1.0f;
    run->SetMainRulesQuest(QuestionCount, MaxAnswersPerQuestion, Repsawn_Character, UsePlayerArmy, countArmy,
                           t);
    RunAnalytics::Design(kStartedEvent + QuestName);
    if (QuestRuleSet == TriviaQuestRuleType::ONLY_ONE_ANSWER) run->QuestOneCharacter();
    run->StartQuest();
}
