/*
 * Holds a table of dated corrections to world facts and answers which value holds on a given day.
 * FactsInEffect picks the rows in effect once, when it is built, and its four lookups pass through
 * Find, which falls back to the value the caller already knows. The date must be a valid
 * "YYYY-MM-DD" text, which IsCalendarDay can check and TodayUtc produces.
 */
#include "FactChanges.h"

#include <ctime>
#include <string_view>

// The table is built on the first call and lives until the program ends, so FactsInEffect can keep
// pointers to its rows.
const std::vector<FactChange>& FactChanges() {
    // Rows may stand in any order, because Find compares their dates. A currency's name needs its
    // own row even when the country has one: the Korean names for TR and TRY are looked up
    // separately.
    static const std::vector<FactChange> table = {
        {"2026-01-01", FactKind::Currency, "BG", "", "EUR",
         "Council of the European Union, decision of 8 July 2025: Bulgaria adopts the euro on 1 January 2026"},
        {"2024-04-08", FactKind::Currency, "ZW", "", "ZWG",
         "Reserve Bank of Zimbabwe, Monetary Policy Statement of 5 April 2024: the Zimbabwe Gold (ZiG) "
         "replaces the Zimbabwe dollar from 8 April 2024"},
        {"2022-06-01", FactKind::CountryName, "TR", "en", "Türkiye",
         "United Nations: the Republic of Türkiye is named Türkiye at the UN from 1 June 2022"},
        {"2022-06-24", FactKind::CountryName, "TR", "ko", "튀르키예",
         "Republic of Korea Ministry of Foreign Affairs: Korean name 튀르키예 following the country's request of "
         "June 2022"},
        {"2022-06-24", FactKind::CurrencyName, "TRY", "ko", "튀르키예 리라",
         "Republic of Korea Ministry of Foreign Affairs: Korean name 튀르키예 following the country's request of "
         "June 2022"},
        {"2022-04-01", FactKind::CityName, "Kyiv", "ko", "키이우",
         "Republic of Korea government and National Institute of Korean Language: Korean names of Ukrainian "
         "cities from their Ukrainian form (키이우 for Kyiv) since 2022"},
        {"2022-04-01", FactKind::CityName, "Kharkiv", "ko", "하르키우",
         "Republic of Korea government and National Institute of Korean Language: Korean names of Ukrainian "
         "cities from their Ukrainian form (하르키우 for Kharkiv) since 2022"},
        {"2022-03-31", FactKind::CityName, "Kyiv", "ja", "キーウ",
         "Government of Japan, Ministry of Foreign Affairs: Japanese name キーウ for Kyiv from 31 March 2022"},
    };
    return table;
}

bool IsCalendarDay(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    // Checking the digits first means that std::stoi below cannot throw. Positions 4 and 7 are the
    // dashes tested above.
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (date[i] < '0' || date[i] > '9') return false;
    const int month = std::stoi(date.substr(5, 2)), day = std::stoi(date.substr(8, 2));
    const int year = std::stoi(date.substr(0, 4));
    constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it serves as an index into kDays. February has 29 days in that
    // table, so the 29th passes here and is settled by the leap year test.
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
    // By this rule 2024 and 2000 are leap years, while 1900 and 2023 are not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return !(month == 2 && day == 29 && !leap);
}

std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof(text), "%Y-%m-%d", &utc);
    return text;
}

// A change counts from its own day on, since the comparison includes equality. The date is not
// checked here: a text in another form would still be compared and could select the wrong rows.
FactsInEffect::FactsInEffect(const std::string& date) {
    // Dates of the same form compare as text.
    for (const FactChange& change : FactChanges())
        if (std::string_view(change.from) <= date) changes.push_back(&change);
}

std::string FactsInEffect::Find(FactKind kind, const std::string& subject, const std::string& locale,
                                const std::string& known) const {
    std::string value = known;
    std::string latest;
    for (const FactChange* change : changes) {
        // The locale must match exactly: a row for "ko" is not found with "ko_KR", and the
        // caller's own value is returned.
        if (change->kind != kind || subject != change->subject || locale != change->locale) continue;
        // The latest change wins wherever it stands in the table. With two rows of the same day,
        // the one further down wins.
        if (latest.empty() || latest <= change->from) {
            latest = change->from;
            value = change->value;
        }
    }
    return value;
}

// Currency rows have an empty locale, so the empty text here is what makes them match.
std::string FactsInEffect::Currency(const std::string& country, const std::string& known) const {
    return Find(FactKind::Currency, country, "", known);
}

std::string FactsInEffect::CountryName(const std::string& country, const std::string& locale,
                                       const std::string& known) const {
    return Find(FactKind::CountryName, country, locale, known);
}

// The city is found by its English name, spelled exactly as in the table: "Kyiv" matches, another
// spelling returns `known`.
std::string FactsInEffect::CityName(const std::string& englishName, const std::string& locale,
                                    const std::string& known) const {
    return Find(FactKind::CityName, englishName, locale, known);
}

std::string FactsInEffect::CurrencyName(const std::string& iso, const std::string& locale,
                                        const std::string& known) const {
    return Find(FactKind::CurrencyName, iso, locale, known);
}
