#pragma once
// The default values of the A/B-tested settings, by key; the key's prefix ("int_") names the value's type.
// Derived configurations override the table. Nothing reads it to pace ads: the cool-down in use is the
// advertising manager's.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/GameObject.h"

class ABConfig : public Component {
public:
    using Table = std::map<std::string, nlohmann::json>;
    static inline const std::string kInterstitialFrequency = "int_interstitialFrequency";

    // A fresh table at every call.
    virtual Table DefaultConfigValueDictionary() const { return {{kInterstitialFrequency, 30}}; }
};

// Holds the configuration used for defaults.
class ABConfigManager : public Component {
public:
    Ref<ABConfig> DefaultConfiguration;
};
