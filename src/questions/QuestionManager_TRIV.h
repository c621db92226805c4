#pragma once
// The legacy question bank of the earlier trivia modes: two-answer questions sorted into five
// categories, built by an authoring command from a normal file and an easy file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "questions/Category.h"
#include "questions/QA.h"

class QuestionManager_TRIV : public Component {
public:
    enum class CategoryEnum { Art = 0, Movie = 1, Pop = 2, Music = 3, Game = 4 };
    static constexpr int kCategoryCount = 5;

    // One parsed line of a legacy file.
    class TriviaQuestion {
    public:
        int category = 0;
        std::string Question;
        std::string GoodAnswer;
        std::string AlternateAnswer;

        bool operator==(const TriviaQuestion&) const = default;
    };

    static inline Ref<QuestionManager_TRIV> instance;
    static inline const std::string kConversionStopped = "LEGACY QUESTION CONVERSION STOPPED : ";
    // The earlier modes' stored position in each category: this key followed by the category number.
    static inline const std::string kIndexQuestionKey = "indexQuestion";
    static constexpr uint32_t kConversionSeed = 351;

    std::vector<Category> ListQuestion;
    std::string questionNormalText = "questions/LegacyQuestionsNormal";
    std::string questionEasyText = "questions/LegacyQuestionsEasy";
    std::string CSV_Input;
    std::vector<int> indexList;
    std::vector<TriviaQuestion> QuestionsNormals;
    std::vector<TriviaQuestion> QuestionsFaciles;
    bool ShuffleQuestions = false;  // kept for the level data; the legacy bank never shuffles

    void Awake() override;

    // Authoring commands. The conversion appends the normal then the easy file's questions to their
    // categories; it stops at the first bad line or category, keeping what it appended before.
    bool ConvertCSVToDatabase();
    void CleanArray();

    // How the earlier modes draw a question of a category: the stored position, or a random one once
    // the stored position has run past the end. Null for an unknown or empty category.
    const QA* GetQuestion(int category);
    // The mode showed the category's question: its stored position moves on by one.
    static void QuestionShown(int category);

    // A legacy line: category number, question (its commas dropped), right answer, wrong answer.
    // False, with why, when field 0 is not a decimal number or the line has fewer than two fields.
    static bool ParseLine(std::string_view line, TriviaQuestion& out, std::string& why);
    // Decimal integer as the authoring tool read it: spaces around, an optional sign, digits.
    static std::optional<int> ParseDecimal(std::string_view text);
    // The file of a base name below the content root.
    static std::string FileOf(const std::string& baseName) { return baseName + ".txt"; }

private:
    bool ConvertFile(const std::string& baseName, std::vector<TriviaQuestion>& staging);
};
