#pragma once
// One category of the legacy question bank with its questions, in conversion order.
#include <vector>

#include "questions/QA.h"

class Category {
public:
    int category = 0;  // a QuestionManager_TRIV::CategoryEnum value
    std::vector<QA> questions;

    bool operator==(const Category&) const = default;
};
