/*
 * Builds the category lists from two text files and later hands out questions by a position kept
 * in PlayerPrefs. ConvertCSVToDatabase makes the categories and their counters, then runs
 * ConvertFile on the normal and the easy file; each file is parsed into its own staging list
 * before its rows are filed. At play time GetQuestion only reads the stored position and
 * QuestionShown moves it on, so a mode needs both calls to go forward.
 */
#include "questions/QuestionManager_TRIV.h"

#include <charconv>
#include <limits>

#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "questions/QuestionFileReader.h"

void QuestionManager_TRIV::Awake() {
    SingleInstance::RegisterLast(instance, this);
}

std::optional<int> QuestionManager_TRIV::ParseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign, so a plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " +7 " gives 7, while "3a" stops early and 99999999999 does
    // not fit an int, so both give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool QuestionManager_TRIV::ParseLine(std::string_view line, TriviaQuestion& out, std::string& why) {
    const std::vector<std::string_view> fields = QuestionFileReader::SplitFields(line);
    const size_t n = fields.size();
    // Also keeps n - 2 below from wrapping round, as the count is unsigned.
    if (n < 2) {
        why = "fewer than two fields";
        return false;
    }
    const std::optional<int> category = ParseDecimal(fields[0]);
    if (!category) {
        why = "the category \"" + std::string(fields[0].substr(0, 40)) + "\" is not a decimal number";
        return false;
    }
    out.category = *category;
    out.Question.clear();
    // The last two fields are the answers and the ones between are joined without their commas:
    // "2,Who, me?,Yes,No" gives the question "Who me?", right answer "Yes" and wrong answer "No".
    for (size_t i = 1; i + 2 < n; ++i) out.Question += fields[i];
    out.GoodAnswer = std::string(fields[n - 2]);
    out.AlternateAnswer = std::string(fields[n - 1]);
    return true;
}

bool QuestionManager_TRIV::ConvertFile(const std::string& baseName, std::vector<TriviaQuestion>& staging) {
    const std::string file = FileOf(baseName);
    const std::string label = (Resources::ContentRoot() / file).string();
    const std::optional<std::string> text = Resources::LoadText(file);
    if (!text) {
        Log::Error(kConversionStopped + label + " cannot be read");
        return false;
    }
    CSV_Input = *text;

    // The whole file is parsed before any of it is filed, so a bad line leaves its file out entirely.
    const std::vector<std::string_view> lines = QuestionFileReader::SplitLines(CSV_Input);
    staging.clear();
    staging.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        TriviaQuestion row;
        std::string why;
        if (!ParseLine(lines[i], row, why)) {
            Log::Error(kConversionStopped + label + " line " + std::to_string(i + 1) + ": " + why);
            return false;
        }
        staging.push_back(std::move(row));
    }

    for (size_t i = 0; i < staging.size(); ++i) {
        const TriviaQuestion& row = staging[i];
        // Both vectors are public and both are indexed below, so the category is checked against
        // each. Rows filed before a bad category stay filed.
        if (row.category < 0 || row.category >= static_cast<int>(ListQuestion.size()) ||
            row.category >= static_cast<int>(indexList.size())) {
            Log::Error(kConversionStopped + label + " line " + std::to_string(i + 1) + ": category " +
                       std::to_string(row.category) + " is not between 0 and " +
                       std::to_string(kCategoryCount - 1));
            return false;
        }
        const size_t c = static_cast<size_t>(row.category);
        QA qa;
        // The counter carries on from the normal to the easy file: if the first gave a category
        // indexes 0 to 9, the second starts at 10 there.
        qa.index = indexList[c]++;
        qa.question = row.Question;
        qa.goodAnswer = row.GoodAnswer;
        qa.wrongAnswer = row.AlternateAnswer;
        ListQuestion[c].questions.push_back(std::move(qa));
    }
    return true;
}

// Adds to whatever the lists hold, so CleanArray comes first when the bank is rebuilt. Without it
// the questions are added once more to the first five categories.
bool QuestionManager_TRIV::ConvertCSVToDatabase() {
    for (int c = 0; c < kCategoryCount; ++c) {
        Category category;
        category.category = c;
        ListQuestion.push_back(std::move(category));
        indexList.push_back(0);
    }
    Random::InitState(kConversionSeed);
    if (!ConvertFile(questionNormalText, QuestionsNormals)) return false;
    return ConvertFile(questionEasyText, QuestionsFaciles);
}

void QuestionManager_TRIV::CleanArray() {
    QuestionsNormals.clear();
    QuestionsFaciles.clear();
    ListQuestion.clear();
    indexList.clear();
}

// The pointer leads into ListQuestion, so it must not be kept across a conversion or CleanArray.
const QA* QuestionManager_TRIV::GetQuestion(int category) {
    if (category < 0 || category >= static_cast<int>(ListQuestion.size())) return nullptr;
    const std::vector<QA>& questions = ListQuestion[static_cast<size_t>(category)].questions;
    if (questions.empty()) return nullptr;
    const int count = static_cast<int>(questions.size());
    int index = PlayerPrefs::GetInt(kIndexQuestionKey + std::to_string(category), 0);
    // With 12 questions, a stored 11 gives the last one and a stored 12 gives a random one. A
    // category with no stored value starts at 0.
    if (index < 0 || index >= count) index = Random::Range(0, count);
    return &questions[static_cast<size_t>(index)];
}

void QuestionManager_TRIV::QuestionShown(int category) {
    const std::string key = kIndexQuestionKey + std::to_string(category);
    const int shown = PlayerPrefs::GetInt(key, 0);
    // Stops at the largest int, since adding one more would overflow. The position is not wrapped
    // to the list size, which is what lets GetQuestion see that the list has run out.
    if (shown < std::numeric_limits<int>::max()) PlayerPrefs::SetInt(key, shown + 1);
}
