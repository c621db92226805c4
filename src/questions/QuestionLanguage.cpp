/*
 * Two fixed tables answer the lookups here, one describing the question languages and one mapping
 * country codes to them. Info goes straight to a row by the enum value, while the text lookups
 * compare row by row, exactly and with case, and take the first match. Language names and country
 * codes that match no row fall back to US, but FromSuffix returns nothing, so its caller can tell
 * an unknown suffix from English.
 */
#include "questions/QuestionLanguage.h"

#include <utility>

namespace {
// Rows must stand in enum order, because Info uses the enum value as the row number: ESP has value
// 3 and is row 3, counted from 0. A new language needs an enum value, a row and a larger kCount.
// With a row too few, the last one would hold null pointers that the lookups then compare with.
constexpr std::array<QuestionLanguageInfo, QuestionLanguages::kCount> kLanguages{{
    {QuestionLanguage::US, "US", "English", ".txt"},
    {QuestionLanguage::FR, "FR", "French", ".txt"},
    {QuestionLanguage::DE, "DE", "German", ".csv"},
    {QuestionLanguage::ESP, "ESP", "Spanish", ".csv"},
    {QuestionLanguage::POR, "POR", "Portuguese", ".csv"},
    {QuestionLanguage::RUS, "RUS", "Russian", ".csv"},
    {QuestionLanguage::ITA, "ITA", "Italian", ".csv"},
    {QuestionLanguage::KOR, "KOR", "Korean", ".csv"},
    {QuestionLanguage::JAP, "JAP", "Japanese", ".csv"},
    {QuestionLanguage::CHIN, "CHIN", "Chinese", ".csv"},
}};

// France is listed by its three-letter code only; the stored code is always the three-letter one.
constexpr std::pair<const char*, QuestionLanguage> kCountries[] = {
    {"FRA", QuestionLanguage::FR},   {"BE", QuestionLanguage::FR},   {"BEL", QuestionLanguage::FR},
    {"DE", QuestionLanguage::DE},    {"DEU", QuestionLanguage::DE},  {"AT", QuestionLanguage::DE},
    {"AUT", QuestionLanguage::DE},   {"IT", QuestionLanguage::ITA},  {"ITA", QuestionLanguage::ITA},
    {"ES", QuestionLanguage::ESP},   {"ESP", QuestionLanguage::ESP}, {"AR", QuestionLanguage::ESP},
    {"ARG", QuestionLanguage::ESP},  {"MX", QuestionLanguage::ESP},  {"MEX", QuestionLanguage::ESP},
    {"PE", QuestionLanguage::ESP},   {"PER", QuestionLanguage::ESP}, {"BO", QuestionLanguage::ESP},
    {"BOL", QuestionLanguage::ESP},  {"CO", QuestionLanguage::ESP},  {"COL", QuestionLanguage::ESP},
    {"VE", QuestionLanguage::ESP},   {"VEN", QuestionLanguage::ESP}, {"CL", QuestionLanguage::ESP},
    {"CHL", QuestionLanguage::ESP},  {"PY", QuestionLanguage::ESP},  {"PRY", QuestionLanguage::ESP},
    {"UY", QuestionLanguage::ESP},   {"URY", QuestionLanguage::ESP}, {"CU", QuestionLanguage::ESP},
    {"CUB", QuestionLanguage::ESP},  {"CR", QuestionLanguage::ESP},  {"CRI", QuestionLanguage::ESP},
    {"PT", QuestionLanguage::POR},   {"PRT", QuestionLanguage::POR}, {"BR", QuestionLanguage::POR},
    {"BRA", QuestionLanguage::POR},  {"RU", QuestionLanguage::RUS},  {"RUS", QuestionLanguage::RUS},
    {"BY", QuestionLanguage::RUS},   {"BLR", QuestionLanguage::RUS}, {"KZ", QuestionLanguage::RUS},
    {"KAZ", QuestionLanguage::RUS},  {"JP", QuestionLanguage::JAP},  {"JPN", QuestionLanguage::JAP},
    {"KR", QuestionLanguage::KOR},   {"KOR", QuestionLanguage::KOR}, {"CN", QuestionLanguage::CHIN},
    {"CHN", QuestionLanguage::CHIN},
};
}  // namespace

const std::array<QuestionLanguageInfo, QuestionLanguages::kCount>& QuestionLanguages::All() {
    return kLanguages;
}

const QuestionLanguageInfo& QuestionLanguages::Info(QuestionLanguage language) {
    // There is no range check, so the value must be one of the enumerators.
    return kLanguages[Slot(language)];
}

std::optional<QuestionLanguage> QuestionLanguages::FromSuffix(std::string_view suffix) {
    // The table only knows "CHIN", so the short form is matched ahead of it.
    if (suffix == "CHI") return QuestionLanguage::CHIN;
    for (const QuestionLanguageInfo& info : kLanguages)
        if (suffix == info.suffix) return info.language;
    return std::nullopt;
}

std::string QuestionLanguages::DefaultQuestionText(QuestionLanguage language) {
    // Gives no extension; the question bank adds the one from the table, so German becomes
    // "questions/QuestionsDE.csv".
    return std::string("questions/Questions") + Info(language).suffix;
}

QuestionLanguage QuestionLanguages::ForLanguageName(std::string_view languageName) {
    for (const QuestionLanguageInfo& info : kLanguages)
        if (languageName == info.languageName) return info.language;
    return QuestionLanguage::US;
}

QuestionLanguage QuestionLanguages::ForCountryCode(std::string_view countryCode) {
    // "AUT" gives DE, while "aut" finds no row and gives US.
    for (const auto& [code, language] : kCountries)
        if (countryCode == code) return language;
    return QuestionLanguage::US;
}
