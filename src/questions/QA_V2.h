#pragma once
// One multiple-choice question as the run shows and judges it.
#include <string>
#include <vector>

class QA_V2 {
public:
    int index = 0;  // line of the question in its file, from 0; kept through a shuffle
    std::string question;
    std::string goodAnswer;
    std::vector<std::string> wrongAnswer;  // three after conversion, in file order
    std::string questionImageName;         // empty for a text-only question

    bool operator==(const QA_V2&) const = default;
};
