#pragma once
// Changes to the world facts that the installed data packages do not know yet, each with the day it takes
// effect and where it is published. The generator applies those in effect on the day it runs (or the day
// given with --date), so the shipped files say what is true when they are made.
#include <string>
#include <vector>

enum class FactKind {
    Currency,     // `subject` (a country) pays in `value` (an ISO 4217 code) from `from` on
    CountryName,  // `subject` (a country) is named `value` in `locale` from `from` on
    CityName,     // the city `subject` (its name in English) is named `value` in `locale` from `from` on
    CurrencyName, // the currency `subject` (an ISO 4217 code) is named `value` in `locale` from `from` on
};

struct FactChange {
    const char* from;  // "YYYY-MM-DD"
    FactKind kind;
    const char* subject;
    const char* locale;  // an ICU locale id for names; empty for currencies
    const char* value;
    const char* source;
};

const std::vector<FactChange>& FactChanges();

// True when `date` ("YYYY-MM-DD") is a calendar day.
bool IsCalendarDay(const std::string& date);
// Today in UTC as "YYYY-MM-DD".
std::string TodayUtc();

// The changes in effect on `date`.
class FactsInEffect {
public:
    explicit FactsInEffect(const std::string& date);
    // The current currency of `country`, or `known` when no change applies.
    std::string Currency(const std::string& country, const std::string& known) const;
    std::string CountryName(const std::string& country, const std::string& locale, const std::string& known) const;
    std::string CityName(const std::string& englishName, const std::string& locale,
                         const std::string& known) const;
    std::string CurrencyName(const std::string& iso, const std::string& locale, const std::string& known) const;

private:
    std::string Find(FactKind kind, const std::string& subject, const std::string& locale,
                     const std::string& known) const;
    std::vector<const FactChange*> changes;
};
