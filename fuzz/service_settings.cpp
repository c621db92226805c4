// services.json, on any bytes, read as the game reads it.
#include "FuzzSupport.h"
#include "platform/core/Json.h"
#include "platform/services/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto json = ParseJson(FuzzText(data, size), &why);
    if (!json) return 0;
    ServiceSettings settings;
    JsonReader reader("services.json");
    if (!reader.ReadRecord(*json, settings) && reader.error().empty()) __builtin_trap();
    return 0;
}
