#pragma once
// The world facts behind the geography questions, read from ICU's locale data: the countries with their
// continent and currency, the time-zone cities with their country, and their names in any language.
#include <memory>
#include <string>
#include <vector>

enum class Continent { Africa, NorthAmerica, SouthAmerica, Asia, Europe, Oceania };
constexpr int kContinentCount = 6;

struct AtlasCountry {
    std::string code;      // ISO 3166-1 two letters, upper case ("FR")
    Continent continent;   // from ICU's region containment (Central America and the Caribbean count as North)
    std::string currency;  // ISO 4217 code of the country's current currency, empty when ICU knows none
};

struct AtlasCity {
    std::string zoneId;       // canonical time-zone id whose exemplar city this is ("Europe/Paris")
    std::string countryCode;  // the zone's country
};

class WorldAtlas {
public:
    // Reads the member states and the zone cities; false (with an error logged) when ICU data is missing.
    bool Load(int maxCitiesPerCountry);

    const std::vector<AtlasCountry>& Countries() const { return countries; }
    const std::vector<AtlasCity>& Cities() const { return cities; }
    const AtlasCountry* FindCountry(const std::string& code) const;

private:
    std::vector<AtlasCountry> countries;
    std::vector<AtlasCity> cities;
};

// Names of countries, currencies and cities in one display language (an ICU locale id such as "ja").
class AtlasNames {
public:
    explicit AtlasNames(const std::string& icuLocale);
    ~AtlasNames();
    AtlasNames(const AtlasNames&) = delete;
    AtlasNames& operator=(const AtlasNames&) = delete;

    std::string Country(const std::string& code) const;
    std::string Currency(const std::string& isoCode) const;
    std::string City(const std::string& zoneId) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
