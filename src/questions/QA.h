#pragma once
// A two-answer question of the legacy bank, as the earlier trivia modes show it.
#include <string>

class QA {
public:
    int index = 0;  // position of the question within its category
    std::string question;
    std::string goodAnswer;
    std::string wrongAnswer;  // the one wrong answer

    bool operator==(const QA&) const = default;
};
