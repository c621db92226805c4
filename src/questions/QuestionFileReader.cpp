#include "questions/QuestionFileReader.h"

std::vector<std::string_view> QuestionFileReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(text.substr(start, i - start));
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back(text.substr(start));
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
    if (question.size() < 2 || question.front() != '"' || question.back() != '"') return std::string(question);
    const std::string_view inner = question.substr(1, question.size() - 2);
    std::string out;
    out.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        out.push_back(inner[i]);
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
    const std::vector<std::string_view> f = SplitFields(line);
    const size_t n = f.size();
    if (n < static_cast<size_t>(kMinFields)) return false;
    // Fields 1 to n-6 are the question; with five or six fields there is none.
    std::string question;
    for (size_t k = 1; k + 5 < n; ++k) {
        if (k > 1) question.push_back(',');
        question.append(f[k]);
    }
    out.Question = UnquoteQuestion(question);
    out.GoodAnswer = std::string(f[n - 5]);
    out.AlternateAnswer = {std::string(f[n - 4]), std::string(f[n - 3]), std::string(f[n - 2])};
    out.nameImageQuestion = f[n - 1].empty() ? std::string() : CutImageExtension(f[n - 1]);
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
            result.stopFieldCount = static_cast<int>(SplitFields(lines[i]).size());
            return result;
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}
