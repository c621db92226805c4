#pragma once
// The large cities of the world with their populations and their names in every language, from the
// GeoNames data set that Debian ships in libgeonames (CC BY 4.0, see the licence note in content/).
#include <cstdint>
#include <string>
#include <vector>

struct AtlasCityEntry {
    std::string id;           // the GeoNames id, the key of the translated names
    std::string englishName;  // the data set's own (English) name
    std::string countryCode;  // ISO 3166-1 two letters
    std::string zone;         // its time zone ("America/Sao_Paulo")
    std::uint32_t population = 0;
};

class CityAtlas {
public:
    // Every city of the data set; false (with an error logged) when the data set is missing.
    bool Load();
    const std::vector<AtlasCityEntry>& Cities() const { return cities; }
    // The folder of the translated names of `catalogLocale` ("ja", "zh_CN").
    static std::string CatalogFile(const std::string& catalogLocale);

private:
    std::vector<AtlasCityEntry> cities;
};
