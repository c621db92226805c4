// The country lookup's reply, on any bytes.
#include "FuzzSupport.h"
#include "questions/GDPRManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GeoLocaleDataV2 reply;
    std::string why;
    if (GDPRManager::ReadGeoLocale(FuzzText(data, size), reply, why)) {
        (void)GDPRManager::IsCountryCode(reply.country_code_iso3);
    } else if (why.empty()) {
        __builtin_trap();  // a refused reply always says why
    }
    return 0;
}
