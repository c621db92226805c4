#pragma once
// Keys, tokens and addresses of the outside services. They are settings, read from "services.json" in
// the data folder or, failing that, "config/services.json" in the content; every value may be absent
// (empty), and the local services work without any.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/AdNetwork.h"
#include "platform/services/Attribution.h"

class JsonReader;

struct ServiceSettings {
    // Ad mediation.
    std::string adSdkKey;
    std::string adSdkName = "house";  // the mediation SDK's short name in ad events
    // The house ads answer any id; an id set to "" in the file turns that unit off.
    std::string interstitialAdUnitId = "house-interstitial";
    std::string rewardedAdUnitId = "house-rewarded";
    std::string bannerAdUnitId = "house-banner";
    // Attribution: app token, secret and the three milestone event tokens.
    std::string attributionAppToken;
    AttributionSecret attributionSecret;
    std::string attributionTokenInterstitial10, attributionTokenFirstRewarded, attributionTokenFifthRewarded;
    // Addresses.
    std::string geolocationUrl, triviaFeedUrl, privacyPolicyUrl, storePageUrl;
    // Local stand-ins: files in the data folder (an absolute path is used as it is).
    std::string remoteConfigFile = "remote_config.json";
    std::string remoteSettingsFile = "remote_settings.json";
    float houseAdFillRate = 1;
    // The house ads: "ads" {fillRate, loadSeconds, loadFailRate, showFailRate, interstitialSeconds,
    // rewardedSeconds, consentRulesApply, and per unit "interstitial" / "rewarded" / "banner" with the
    // first four}. A broken block is reported field by field and the ads run on their defaults.
    HouseAdSettings houseAds;
    // Remote values for this run (a local remote-configuration source): "remoteSettings" {key: number}
    // for the engine's remote settings, "remoteConfig" {key: text} for the analytics remote configuration.
    // They win over the files of the same values.
    std::map<std::string, float> remoteSettings;
    std::map<std::string, std::string> remoteConfig;

    bool ReadJson(JsonReader& reader, const nlohmann::json& json);

    static inline const char* kFileName = "services.json";
    static inline const char* kContentFile = "config/services.json";
    static inline const char* kBroken = "SERVICE SETTINGS BROKEN: ";
    static inline const char* kAdsUnset = " (the ads run on their defaults)";
    // Reads the settings file; defaults (and an error line) when it is broken, defaults alone when absent.
    static ServiceSettings Load();
    // Reads settings text as the file would be read; every problem is one error line naming its field.
    static ServiceSettings Parse(const std::string& text, const std::string& source);
    // The first ad setting out of range ("ads.rewarded.fillRate must be between 0 and 1"), or empty.
    static std::string CheckHouseAds(const HouseAdSettings& ads);
};
