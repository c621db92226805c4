#pragma once
// The consent manager's stored country: the three-letter ISO 3166-1 code of the first successful
// geolocation lookup, which picks question and interface languages until the player picks one.
#include <string>

class GDPRManager {
public:
    static inline const std::string kGeoPosKey = "GeoPosKey";

    // The stored code; empty before the first successful lookup.
    static std::string CountryCodeAsString();
};
