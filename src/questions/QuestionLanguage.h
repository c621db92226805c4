#pragma once
// The ten question languages: suffix, language name, file extension and default file base name.
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class QuestionLanguage { US, FR, DE, ESP, POR, RUS, ITA, KOR, JAP, CHIN };

struct QuestionLanguageInfo {
    QuestionLanguage language;
    const char* suffix;        // "US", "FR", ... as in ListQuestionUS
    const char* languageName;  // "English", "French", ... as the localisation names them
    const char* extension;     // ".txt" for English and French, ".csv" for the others
};

class QuestionLanguages {
public:
    static constexpr size_t kCount = 10;
    static const std::array<QuestionLanguageInfo, kCount>& All();
    static const QuestionLanguageInfo& Info(QuestionLanguage language);
    static size_t Slot(QuestionLanguage language) { return static_cast<size_t>(language); }
    // By suffix ("US" ... "CHIN"; "CHI" is accepted too, as in ConvertCSVToDatabaseCHI).
    static std::optional<QuestionLanguage> FromSuffix(std::string_view suffix);
    // "questions/Questions" + suffix: where the content root keeps the file.
    static std::string DefaultQuestionText(QuestionLanguage language);
    // The picked language's list: the nine other names choose theirs; "English" and any other name, US.
    static QuestionLanguage ForLanguageName(std::string_view languageName);
    // The country's list by exact, case-sensitive code; a code in no row (the empty code included), US.
    static QuestionLanguage ForCountryCode(std::string_view countryCode);
};
