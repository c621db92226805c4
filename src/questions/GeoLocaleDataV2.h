#pragma once
// The geolocation service's reply, read by field name. Every field is kept as text; only
// country_code_iso3 is used, and fields the reply lacks or adds are ignored.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Json.h"

class GeoLocaleDataV2 {
public:
    std::string ip, city, region, region_code, country, country_code, country_code_iso3, country_capital,
        country_tld, country_name, continent_code, in_eu, postal, latitude, longitude, timezone, utc_offset,
        country_calling_code, currency, currency_name, languages, country_area, country_population, asn, org;

    // False when some field held a list or an object; each readable field is still taken.
    bool ReadJson(JsonReader& r, const nlohmann::json& j) {
        bool ok = r.ReadAsText(j, "ip", ip);
        ok &= r.ReadAsText(j, "city", city);
        ok &= r.ReadAsText(j, "region", region);
        ok &= r.ReadAsText(j, "region_code", region_code);
        ok &= r.ReadAsText(j, "country", country);
        ok &= r.ReadAsText(j, "country_code", country_code);
        ok &= r.ReadAsText(j, "country_code_iso3", country_code_iso3);
        ok &= r.ReadAsText(j, "country_capital", country_capital);
        ok &= r.ReadAsText(j, "country_tld", country_tld);
        ok &= r.ReadAsText(j, "country_name", country_name);
        ok &= r.ReadAsText(j, "continent_code", continent_code);
        ok &= r.ReadAsText(j, "in_eu", in_eu);
        ok &= r.ReadAsText(j, "postal", postal);
        ok &= r.ReadAsText(j, "latitude", latitude);
        ok &= r.ReadAsText(j, "longitude", longitude);
        ok &= r.ReadAsText(j, "timezone", timezone);
        ok &= r.ReadAsText(j, "utc_offset", utc_offset);
        ok &= r.ReadAsText(j, "country_calling_code", country_calling_code);
        ok &= r.ReadAsText(j, "currency", currency);
        ok &= r.ReadAsText(j, "currency_name", currency_name);
        ok &= r.ReadAsText(j, "languages", languages);
        ok &= r.ReadAsText(j, "country_area", country_area);
        ok &= r.ReadAsText(j, "country_population", country_population);
        ok &= r.ReadAsText(j, "asn", asn);
        ok &= r.ReadAsText(j, "org", org);
        return ok;
    }
};
