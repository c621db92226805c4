#pragma once
// One parsed line of a question file, before it becomes a question record.
#include <string>
#include <vector>

class TriviaQuestion {
public:
    std::string Question;
    std::string GoodAnswer;
    std::vector<std::string> AlternateAnswer;
    std::string nameImageQuestion;  // picture file name with its extension cut

    bool operator==(const TriviaQuestion&) const = default;
};
