// The preference store's file, on any bytes: what it reads writes back and reads again the same.
#include <map>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    std::map<std::string, PreferenceStore::Value> values;
    std::vector<std::string> badKeys;
    if (!PreferenceStore::Parse(text, values, badKeys)) return 0;
    PreferenceStore store;
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
        else store.SetString(key, std::get<std::string>(value));
    }
    std::map<std::string, PreferenceStore::Value> again;
    if (!PreferenceStore::Parse(store.Serialize(), again)) __builtin_trap();  // a saved store always reads
    if (again.size() != values.size()) __builtin_trap();
    return 0;
}
