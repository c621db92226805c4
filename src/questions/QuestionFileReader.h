#pragma once
// Reads the authored question files: one question a line, fields cut at every comma and taken from both
// ends, so only the question text may hold commas. Shared by the game and the content tool.
#include <string>
#include <string_view>
#include <vector>

#include "questions/TriviaQuestion.h"

class QuestionFileReader {
public:
    // A proper line has seven fields; five is the least from which the answers can still be taken.
    static constexpr int kMinFields = 5;

    struct Result {
        std::vector<TriviaQuestion> rows;  // every line parsed before a stop
        bool stopped = false;              // a line had fewer than kMinFields fields
        int stopLine = 0;                  // that line, counted from 1
        int stopFieldCount = 0;
    };

    // Cuts at "\r\n", "\n" and "\r" ("\r\n" is one break). A trailing break leaves an empty last line.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Cuts at every comma; quotes are not special.
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // False (and `out` untouched) when the line has fewer than kMinFields fields.
    static bool ParseLine(std::string_view line, TriviaQuestion& out);
    // Parses every line in order and stops at the first line that cannot be parsed.
    static Result Read(std::string_view text);

    // A question wrapped in double quotes loses the pair, then each "" left becomes ".
    static std::string UnquoteQuestion(std::string_view question);
    // Cuts from the last "." on, unless that "." is the first character.
    static std::string CutImageExtension(std::string_view fileName);
};
