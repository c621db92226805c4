#pragma once
// The rules of a quest level and the daily state of a quest.

enum class TriviaQuestRuleType { CLASSIC = 0, ONLY_ONE_ANSWER = 1, TIMED_ANSWER = 2 };

enum class TriviaQuestState { PENDING = 0, SUCCESS = 1, FAILED = 2 };
