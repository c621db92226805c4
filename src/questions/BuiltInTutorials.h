#pragma once
// The tutorial question of each language as the game ships it, built in, so a new player can always
// finish the tutorial even when the tutorial file is missing or damaged.
#include <string>

#include "questions/QA_V2.h"
#include "questions/QuestionLanguage.h"

namespace BuiltInTutorials {
// The built-in tutorial question of a language (English for a language without one).
QA_V2 For(QuestionLanguage language);
}  // namespace BuiltInTutorials
