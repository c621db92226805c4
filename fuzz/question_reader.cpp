// The question file reader and the conversion into question records, on any bytes.
#include <vector>

#include "FuzzSupport.h"
#include "questions/QuestionConversion.h"
#include "questions/QuestionFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    const QuestionFileReader::Result read = QuestionFileReader::Read(text);
    if (!read.stopped && read.rows.empty() && !text.empty() && text.find('\n') == std::string::npos) {
        // One line of text always gives a row or a stop.
        TriviaQuestion row;
        (void)QuestionFileReader::ParseLine(text, row);
    }
    std::vector<TriviaQuestion> staging;
    std::vector<QA_V2> list;
    const QuestionConversion::Options options{size % 2 == 0, false, true};
    const bool ok = QuestionConversion::Convert("fuzz.csv", text, {}, options, staging, list);
    if (ok && list.size() != staging.size()) __builtin_trap();  // one record per row
    if (!ok && !list.empty()) __builtin_trap();                 // a stopped file leaves the list as it was
    return 0;
}
