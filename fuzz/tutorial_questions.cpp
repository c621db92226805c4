// The tutorial questions file, on any bytes: every language ends with a question to ask.
#include <array>

#include "FuzzSupport.h"
#include "questions/QuestionManager_V2_TRIV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::array<QA_V2, 10> tutorials{};
    const bool complete = QuestionManager_V2_TRIV::ReadTutorials(FuzzText(data, size), "tutorials.json", tutorials);
    if (complete)
        for (const QA_V2& q : tutorials)
            if (q.index < 0) __builtin_trap();
    return 0;
}
