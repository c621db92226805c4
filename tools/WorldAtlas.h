#pragma once
// The world facts behind the geography questions, read from ICU's locale data: the countries with their
// region and currency, and their names in any language.
#include <memory>
#include <string>
#include <vector>

#include "QuestionTemplates.h"

struct AtlasCountry {
    std::string code;      // ISO 3166-1 two letters, upper case ("FR")
    Region region;         // from ICU's region containment (Mexico counts as North America)
    std::string currency;  // ISO 4217 code of the country's current currency, empty when ICU knows none
    std::vector<std::string> tenders;  // every currency ICU counts as legal tender there (Lesotho: loti, rand)
};

class WorldAtlas {
public:
    // Reads the member states; false (with an error logged) when ICU data is missing.
    bool Load();

    const std::vector<AtlasCountry>& Countries() const { return countries; }
    const AtlasCountry* FindCountry(const std::string& code) const;

private:
    std::vector<AtlasCountry> countries;
};

// Names of countries and currencies in one display language (an ICU locale id such as "ja").
class AtlasNames {
public:
    explicit AtlasNames(const std::string& icuLocale);
    ~AtlasNames();
    AtlasNames(const AtlasNames&) = delete;
    AtlasNames& operator=(const AtlasNames&) = delete;

    std::string Country(const std::string& code) const;
    std::string Currency(const std::string& isoCode) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
