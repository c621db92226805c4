#pragma once
// The question languages of the generated files: their file, the locales their names come from, and the
// wording of every kind of question. The audit reads the same table to tell a line's category.
#include <array>
#include <string>

enum class Category {
    Flag,                // which country does this flag belong to
    City,                // which country is this large city in
    Continent,           // which continent (or region) is this country in
    CountryInContinent,  // which of these countries is in this continent
    Currency,            // which currency is used in this country
    Element,             // which chemical element has this symbol / atomic number
    RomanNumeral,        // which number is this Roman numeral
    NumberWord,          // which number is written in these words
    Picture,             // what does this picture show
};
constexpr int kCategoryCount = 9;
const char* CategoryName(Category category);

// The regions a country is asked in. Central America and the Caribbean are their own answers only in
// languages that count them apart; elsewhere they are part of North America.
enum class Region { Africa, NorthAmerica, CentralAmerica, Caribbean, SouthAmerica, Asia, Europe, Oceania };
constexpr int kRegionCount = 8;

// "{}" stands for the subject; "{T}" for the Korean topic particle that suits the subject's last syllable.
struct QuestionLanguage {
    const char* suffix;
    const char* extension;
    const char* icuLocale;
    const char* catalogLocale;  // folder of the gettext catalogs in /usr/share/locale
    bool splitsAmericas;
    const char* flagQuestion;
    const char* cityQuestion;
    const char* continentQuestion;
    const char* inContinentQuestion;
    const char* currencyQuestion;
    const char* symbolQuestion;
    const char* atomicNumberQuestion;
    const char* romanQuestion;
    const char* numberWordQuestion;
    const char* pictureQuestion;
    std::array<const char*, kRegionCount> regions;
    std::array<const char*, kRegionCount> inRegion;  // the phrase "in <region>" where grammar needs its own
};

extern const std::array<QuestionLanguage, 10> kQuestionLanguages;
const QuestionLanguage* FindQuestionLanguage(const std::string& suffix);

// The category of a worded question of `language`, by the wording it follows; false when it follows none.
bool CategoryOfQuestion(const QuestionLanguage& language, const std::string& question, Category& out);
