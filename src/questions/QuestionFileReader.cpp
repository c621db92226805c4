/*
 * Cuts a question file into lines and each line into the parts of a question. Read drives the
 * work: SplitLines gives views into the text, ParseLine works back from the end of each view and
 * copies the parts into a row, using UnquoteQuestion and CutImageExtension on the way. The rows
 * own their strings, so the text must outlive the views but not the result. SplitFields is a plain
 * comma cut that Read does not use.
 */
#include "questions/QuestionFileReader.h"

#include <algorithm>
#include <cstring>

std::vector<std::string_view> QuestionFileReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The next "\n" and the next "\r" are each found by memchr and kept until passed.
    const auto next = [end](const char* from, char c) {
        const void* hit = from < end ? std::memchr(from, c, static_cast<size_t>(end - from)) : nullptr;
        return hit ? static_cast<const char*>(hit) : end;
    };
    const char* start = begin;
    const char* lf = next(start, '\n');
    const char* cr = next(start, '\r');
    while (lf != end || cr != end) {
        const char* brk = std::min(lf, cr);
        lines.emplace_back(start, static_cast<size_t>(brk - start));
        // For "a\r\nb" the cut is at 1 and start moves to 3, past both characters. The two lines
        // below then search again, because a position left behind start would give a negative
        // length.
        start = brk + ((*brk == '\r' && brk + 1 < end && brk[1] == '\n') ? 2 : 1);
        if (lf < start) lf = next(start, '\n');
        if (cr < start) cr = next(start, '\r');
    }
    lines.emplace_back(start, static_cast<size_t>(end - start));
    return lines;
}

std::vector<std::string_view> QuestionFileReader::SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t comma = line.find(','); comma != std::string_view::npos; comma = line.find(',', start)) {
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::string QuestionFileReader::UnquoteQuestion(std::string_view question) {
    // A lone quote is both first and last character, so the size is checked before a pair is taken
    // off.
    if (question.size() < 2 || question.front() != '"' || question.back() != '"')
        return std::string(question);
    const std::string_view inner = question.substr(1, question.size() - 2);
    std::string out;
    out.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        out.push_back(inner[i]);
        // The first quote of a pair was just copied and the second is skipped: ""hi"" inside the
        // outer quotes becomes "hi".
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
    }
    return out;
}

std::string QuestionFileReader::CutImageExtension(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::string(fileName);
    return std::string(fileName.substr(0, dot));
}

bool QuestionFileReader::ParseLine(std::string_view line, TriviaQuestion& out) {
    // Only the first comma and the last five matter: the fields between them are the question, and
    // joining cut fields back with "," gives exactly the text between those commas.
    size_t fromEnd[5];
    size_t found = 0;
    for (size_t i = line.size(); i > 0 && found < 5; --i)
        if (line[i - 1] == ',') fromEnd[found++] = i - 1;
    if (found < static_cast<size_t>(kMinFields) - 1) return false;

    const auto between = [&](size_t a, size_t b) { return std::string(line.substr(a, b - a)); };
    // "7,Who?,A,B,C,D,x.png" has its last five commas at 14, 12, 10, 8 and 6, so the right answer
    // starts at 7. With only four commas it starts at 0.
    const size_t goodStart = found == 5 ? fromEnd[4] + 1 : 0;
    const size_t firstComma = line.find(',');
    // With exactly five commas the first is also the fifth from the end, which leaves no room for
    // a question.
    if (found == 5 && fromEnd[4] > firstComma)
        out.Question = UnquoteQuestion(line.substr(firstComma + 1, fromEnd[4] - firstComma - 1));
    else
        out.Question.clear();
    out.GoodAnswer = between(goodStart, fromEnd[3]);
    out.AlternateAnswer = {between(fromEnd[3] + 1, fromEnd[2]), between(fromEnd[2] + 1, fromEnd[1]),
                           between(fromEnd[1] + 1, fromEnd[0])};
    const std::string_view image = line.substr(fromEnd[0] + 1);
    out.nameImageQuestion = image.empty() ? std::string() : CutImageExtension(image);
    return true;
}

QuestionFileReader::Result QuestionFileReader::Read(std::string_view text) {
    Result result;
    const std::vector<std::string_view> lines = SplitLines(text);
    result.rows.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TriviaQuestion row;
        if (!ParseLine(lines[i], row)) {
            result.stopped = true;
            result.stopLine = static_cast<int>(i) + 1;
            // An empty line counts as one field and stops the read, also the one left after a
            // trailing break.
            result.stopFieldCount = static_cast<int>(std::count(lines[i].begin(), lines[i].end(), ',')) + 1;
            return result;
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}
