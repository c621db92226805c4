/*
 * Copies the city records of libgeonames into plain AtlasCityEntry values, so that nothing from
 * the library is held after loading, and builds the path of the catalog with the translated city
 * names.
 */
#include "CityAtlas.h"

#include <geonames.h>

#include "platform/core/Log.h"

bool CityAtlas::Load() {
    // Loading again replaces the list instead of adding to it.
    cities.clear();
    const gint count = geonames_get_n_cities();
    for (gint i = 0; i < count; ++i) {
        GeonamesCity* city = geonames_get_city(i);
        if (city == nullptr) continue;
        AtlasCityEntry entry;
        // A city is the record (id, name, state code, state, country code, country, zone, population, ...).
        if (g_variant_n_children(city) > 0) {
            const gchar* id = nullptr;
            // "&s" lends a pointer into the record instead of a copy, so the id must be in `entry`
            // before the city is freed below.
            g_variant_get_child(city, 0, "&s", &id);
            if (id != nullptr) entry.id = id;
        }
        if (const gchar* name = geonames_city_get_name(city)) entry.englishName = name;
        if (const gchar* code = geonames_city_get_country_code(city)) entry.countryCode = code;
        if (const gchar* zone = geonames_city_get_timezone(city)) entry.zone = zone;
        entry.population = geonames_city_get_population(city);
        geonames_city_free(city);
        // Entries without an id, a name or a two-letter country code are dropped silently.
        if (!entry.id.empty() && !entry.englishName.empty() && entry.countryCode.size() == 2)
            cities.push_back(std::move(entry));
    }
    if (cities.empty()) {
        Log::Error("CITY ATLAS: GEONAMES DATA MISSING (install libgeonames-common and libgeonames0)");
        return false;
    }
    return true;
}

// Only builds the path and does not look whether the file exists.
std::string CityAtlas::CatalogFile(const std::string& catalogLocale) {
    return "/usr/share/locale/" + catalogLocale + "/LC_MESSAGES/geonames.mo";
}
