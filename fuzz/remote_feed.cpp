// The remote question feed's reply, on any bytes.
#include <vector>

#include "FuzzSupport.h"
#include "questions/APITrivial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<QA> questions;
    std::string why;
    if (!APITrivial::ReadQuestions(FuzzText(data, size), questions, why)) {
        if (!questions.empty() || why.empty()) __builtin_trap();  // untouched, and it says why
    }
    for (QA& q : questions) (void)APITrivial::CleanQuestion(q.question);
    return 0;
}
