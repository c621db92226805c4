#pragma once
// The question bank: one ordered question list and one tutorial question per question language, and the
// choice of the player's list by picked language or, failing that, by country code. The game converts the
// ten question files and reads the tutorial questions when the bank is first used; the conversion
// commands below are the authoring commands (the content tool runs the same conversion).
#include <array>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "questions/QA_V2.h"
#include "questions/QuestionLanguage.h"
#include "questions/TriviaQuestion.h"

class QuestionManager_V2_TRIV : public Component {
public:
    static inline Ref<QuestionManager_V2_TRIV> instance;
    static inline const std::string kCountryCodeSelecting = "COUNTRY CODE WHEN SELECTING QUESTION LIST : ";
    static inline const std::string kGdprCurrentCountryCode = "GDPR CURRENT COUNTRY CODE ";
    static inline const std::string kTutorialFile = "questions/tutorials.json";
    static inline const std::string kTutorialUnreadable = "TUTORIAL QUESTIONS UNREADABLE : ";
    static inline const std::string kTutorialDamaged = "TUTORIAL QUESTIONS DAMAGED : ";
    static inline const std::string kTutorialBuiltIn =
        "Tutorial questions: the built-in question is used for every language the file does not give: ";
    static inline const std::string kFallbackToEnglish = "No question could be read for this language; "
                                                         "English questions are used instead of ";

    enum class CategoryEnum { Art = 0, Movie = 1, Pop = 2, Music = 3, Game = 4 };

    bool _onlyEnglish = false;
    bool ShuffleQuestions = false;
    std::vector<TriviaQuestion> Questions;  // staging rows of the last conversion
    std::string CSV_Input;                  // whole text of the last file read
    // Converts the files and reads the tutorial questions when first needed; off for hand-made lists.
    bool loadContentAtStart = true;

    void Awake() override;
    void Start() override;

    // The chosen language's stored list (possibly empty) and tutorial question.
    // An empty list of the chosen language gives the English list (logged once).
    std::vector<QA_V2>& GetListQuestion();
    // Why no question can be played (the file and line that stopped it), empty when questions can be.
    std::string UnplayableReason();
    QA_V2& GetListQuestionTutorial();

    // Per-language content, as ListQuestion<suffix>, QuestionTutorial<suffix> and questionText<suffix>.
    std::vector<QA_V2>& ListQuestion(QuestionLanguage l) { return lists_[QuestionLanguages::Slot(l)]; }
    QA_V2& QuestionTutorial(QuestionLanguage l) { return tutorials_[QuestionLanguages::Slot(l)]; }
    std::string& questionText(QuestionLanguage l) { return questionTexts_[QuestionLanguages::Slot(l)]; }
    // The language whose list GetListQuestion and GetListQuestionTutorial choose now.
    QuestionLanguage ChosenListLanguage() const;
    QuestionLanguage ChosenTutorialLanguage() const;

    // Authoring commands: append the converted file to the language's list; empty it and the staging rows.
    bool ConvertCSVToDatabase(QuestionLanguage language);
    void CleanArray(QuestionLanguage language);
    bool ConvertCSVToDatabaseUS() { return ConvertCSVToDatabase(QuestionLanguage::US); }
    bool ConvertCSVToDatabaseFR() { return ConvertCSVToDatabase(QuestionLanguage::FR); }
    bool ConvertCSVToDatabaseDE() { return ConvertCSVToDatabase(QuestionLanguage::DE); }
    bool ConvertCSVToDatabaseESP() { return ConvertCSVToDatabase(QuestionLanguage::ESP); }
    bool ConvertCSVToDatabasePOR() { return ConvertCSVToDatabase(QuestionLanguage::POR); }
    bool ConvertCSVToDatabaseRUS() { return ConvertCSVToDatabase(QuestionLanguage::RUS); }
    bool ConvertCSVToDatabaseITA() { return ConvertCSVToDatabase(QuestionLanguage::ITA); }
    bool ConvertCSVToDatabaseKOR() { return ConvertCSVToDatabase(QuestionLanguage::KOR); }
    bool ConvertCSVToDatabaseJAP() { return ConvertCSVToDatabase(QuestionLanguage::JAP); }
    bool ConvertCSVToDatabaseCHI() { return ConvertCSVToDatabase(QuestionLanguage::CHIN); }
    void CleanArrayUS() { CleanArray(QuestionLanguage::US); }
    void CleanArrayFR() { CleanArray(QuestionLanguage::FR); }
    void CleanArrayDE() { CleanArray(QuestionLanguage::DE); }
    void CleanArrayESP() { CleanArray(QuestionLanguage::ESP); }
    void CleanArrayPOR() { CleanArray(QuestionLanguage::POR); }
    void CleanArrayRUS() { CleanArray(QuestionLanguage::RUS); }
    void CleanArrayITA() { CleanArray(QuestionLanguage::ITA); }
    void CleanArrayKOR() { CleanArray(QuestionLanguage::KOR); }
    void CleanArrayJAP() { CleanArray(QuestionLanguage::JAP); }
    void CleanArrayCHI() { CleanArray(QuestionLanguage::CHIN); }

    // The stored content: every language converted once (pictures read once) and the tutorial questions.
    void LoadContent();
    // The file of a language below the content root: questionText<suffix> + ".txt" or ".csv".
    std::string QuestionFile(QuestionLanguage language) const;

    // Reads the tutorial questions ({"US": {...}, ...}); logs and leaves a record empty when it cannot.
    static bool ReadTutorials(const std::string& text, const std::string& fileLabel,
                              std::array<QA_V2, 10>& out);

private:
    void EnsureContent();
    std::array<std::vector<QA_V2>, QuestionLanguages::kCount> lists_;
    std::array<QA_V2, QuestionLanguages::kCount> tutorials_;
    std::array<std::string, QuestionLanguages::kCount> questionTexts_ = DefaultQuestionTexts();
    bool contentReady_ = false;
    std::array<std::string, QuestionLanguages::kCount> loadProblems_;  // why a language's file gave nothing
    std::array<bool, QuestionLanguages::kCount> fallbackLogged_{};

    static std::array<std::string, QuestionLanguages::kCount> DefaultQuestionTexts();
};
