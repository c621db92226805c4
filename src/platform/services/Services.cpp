/*
 * Gives each outside service one access point: a caller can install its own object, and otherwise
 * a local implementation is built at first use and kept. All of it lives in one registry, together
 * with the settings, which are read from JSON, checked and cached when first needed. A local
 * service gets its settings while it is being built, so SetSettings belongs before the first use
 * of the services. Reset takes everything down again. Nothing here locks, so the calls belong on
 * one thread.
 */
#include "platform/services/Services.h"

#include <memory>
#include <optional>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
// installed is borrowed: whoever set it keeps ownership and must keep it alive until it is unset
// or Reset runs. local is owned here.
template <class Interface>
struct Slot {
    Interface* installed = nullptr;
    std::unique_ptr<Interface> local;
};

struct Registry {
    Slot<HttpClient> http;
    Slot<AdNetwork> ads;
    Slot<AnalyticsService> analytics;
    Slot<RemoteSettingsService> remoteSettings;
    Slot<AttributionService> attribution;
    Slot<SocialService> social;
    Slot<CloudSaveService> cloudSave;
    Slot<BrowserOpener> browser;
    std::optional<ServiceSettings> settings;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// An installed service wins even over an existing local one, which stays in its slot; installing
// null brings the same local object back, state included. make runs only when neither exists.
template <class Interface, class Make>
Interface& Get(Slot<Interface>& slot, Make make) {
    if (slot.installed) return *slot.installed;
    if (!slot.local) slot.local = make();
    return *slot.local;
}

std::filesystem::path EventsFile() {
    return Resources::DataFolder() / LocalAnalytics::kEventsFileName;
}
}  // namespace

namespace {
struct UnitRecord {
    HouseAdUnitSettings& unit;
    bool ReadJson(JsonReader& r, const nlohmann::json& j) {
        float value = 0;
        bool ok = true;
        const auto take = [&](const char* field, std::optional<float>& out) {
            // Missing and null both leave the optional as it was, so a unit without a value of its
            // own can be told from one set to 0.
            if (!j.contains(field) || j.at(field).is_null()) return;
            if (r.Read(j, field, value))
                out = value;
            else
                ok = false;
        };
        take("fillRate", unit.fillRate);
        take("loadSeconds", unit.loadSeconds);
        take("loadFailRate", unit.loadFailRate);
        take("showFailRate", unit.displayFailRate);
        return ok;
    }
};

struct AdsRecord {
    HouseAdSettings& ads;
    bool ReadJson(JsonReader& r, const nlohmann::json& j) {
        bool ok = r.Read(j, "fillRate", ads.fillRate);
        // Using &= rather than && keeps reading after a failure, so later bad fields are reported
        // too.
        ok &= r.Read(j, "loadSeconds", ads.loadSeconds);
        ok &= r.Read(j, "loadFailRate", ads.loadFailRate);
        ok &= r.Read(j, "showFailRate", ads.displayFailRate);
        ok &= r.Read(j, "interstitialSeconds", ads.interstitialSeconds);
        ok &= r.Read(j, "rewardedSeconds", ads.rewardedSeconds);
        ok &= r.Read(j, "consentRulesApply", ads.consentRulesApply);
        UnitRecord interstitial{ads.interstitial}, rewarded{ads.rewarded}, banner{ads.banner};
        ok &= r.Read(j, "interstitial", interstitial);
        ok &= r.Read(j, "rewarded", rewarded);
        ok &= r.Read(j, "banner", banner);
        return ok;
    }
};

// {key: number}: each good value is taken, each bad one reported under its key.
struct RemoteNumbersRecord {
    std::map<std::string, float>& out;
    bool ReadJson(JsonReader& r, const nlohmann::json& j) {
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            float number = 0;
            // A bad value costs just its own key, unlike the ads block, where one error discards
            // the whole block.
            if (r.Read(j, key.c_str(), number))
                out[key] = number;
            else
                ok = false;
        }
        return ok;
    }
};

// {key: text}; numbers and true/false are taken as their text, as the remote configuration gives them.
struct RemoteTextsRecord {
    std::map<std::string, std::string>& out;
    bool ReadJson(JsonReader& r, const nlohmann::json& j) {
        bool ok = true;
        for (const auto& [key, value] : j.items()) {
            std::string text;
            if (r.ReadAsText(j, key.c_str(), text))
                out[key] = text;
            else
                ok = false;
        }
        return ok;
    }
};

std::string RateProblem(const std::string& field, const std::optional<float>& rate) {
    // An unset rate passes. The negated range test also catches NaN, which fails both comparisons;
    // testing for below 0 or above 1 would let it through.
    if (rate && !(*rate >= 0 && *rate <= 1)) return field + " must be between 0 and 1";
    return {};
}
std::string SecondsProblem(const std::string& field, const std::optional<float>& seconds) {
    if (seconds && !(*seconds >= 0 && *seconds <= 3600)) return field + " must be between 0 and 3600 seconds";
    return {};
}
}  // namespace

std::string ServiceSettings::CheckHouseAds(const HouseAdSettings& a) {
    const std::pair<const char*, const HouseAdUnitSettings*> units[] = {
        {"interstitial", &a.interstitial}, {"rewarded", &a.rewarded}, {"banner", &a.banner}};
    // Common fields stand before unit fields and the first problem in the list is returned: with
    // ads.fillRate 2 and ads.rewarded.fillRate 3 the message names ads.fillRate. The names are
    // those of the JSON, hence showFailRate for displayFailRate.
    std::vector<std::string> problems = {RateProblem("ads.fillRate", a.fillRate),
                                         SecondsProblem("ads.loadSeconds", a.loadSeconds),
                                         RateProblem("ads.loadFailRate", a.loadFailRate),
                                         RateProblem("ads.showFailRate", a.displayFailRate),
                                         SecondsProblem("ads.interstitialSeconds", a.interstitialSeconds),
                                         SecondsProblem("ads.rewardedSeconds", a.rewardedSeconds)};
    for (const auto& [name, unit] : units) {
        const std::string prefix = std::string("ads.") + name + ".";
        problems.push_back(RateProblem(prefix + "fillRate", unit->fillRate));
        problems.push_back(SecondsProblem(prefix + "loadSeconds", unit->loadSeconds));
        problems.push_back(RateProblem(prefix + "loadFailRate", unit->loadFailRate));
        problems.push_back(RateProblem(prefix + "showFailRate", unit->displayFailRate));
    }
    for (const std::string& p : problems)
        if (!p.empty()) return p;
    return {};
}

bool ServiceSettings::ReadJson(JsonReader& r, const nlohmann::json& j) {
    std::vector<int32_t> secret;
    bool ok = r.Read(j, "adSdkKey", adSdkKey);
    ok &= r.Read(j, "adSdkName", adSdkName);
    ok &= r.Read(j, "interstitialAdUnitId", interstitialAdUnitId);
    ok &= r.Read(j, "rewardedAdUnitId", rewardedAdUnitId);
    ok &= r.Read(j, "bannerAdUnitId", bannerAdUnitId);
    ok &= r.Read(j, "attributionAppToken", attributionAppToken);
    ok &= r.Read(j, "attributionSecret", secret);
    ok &= r.Read(j, "attributionTokenInterstitial10", attributionTokenInterstitial10);
    ok &= r.Read(j, "attributionTokenFirstRewarded", attributionTokenFirstRewarded);
    ok &= r.Read(j, "attributionTokenFifthRewarded", attributionTokenFifthRewarded);
    ok &= r.Read(j, "geolocationUrl", geolocationUrl);
    ok &= r.Read(j, "triviaFeedUrl", triviaFeedUrl);
    ok &= r.Read(j, "privacyPolicyUrl", privacyPolicyUrl);
    ok &= r.Read(j, "storePageUrl", storePageUrl);
    ok &= r.Read(j, "remoteConfigFile", remoteConfigFile);
    ok &= r.Read(j, "remoteSettingsFile", remoteSettingsFile);
    ok &= r.Read(j, "houseAdFillRate", houseAdFillRate);
    // Bounded by both sizes: extra numbers in the file are ignored, and missing ones leave their
    // parts as they were.
    for (size_t i = 0; i < secret.size() && i < attributionSecret.parts.size(); ++i)
        attributionSecret.parts[i] = secret[i];
    // The older single fill rate is the common fill rate unless the ads block gives one.
    houseAds.fillRate = houseAdFillRate;
    // With houseAdFillRate 0.5 and no rate in the block, the common rate stays 0.5; a block rate
    // of 0.8 replaces it.
    AdsRecord adsRecord{houseAds};
    // One bad field drops the whole block, and the houseAdFillRate copied in above goes with it.
    if (!r.Read(j, "ads", adsRecord)) {
        houseAds = HouseAdSettings{};
        ok = false;
    }
    RemoteNumbersRecord numbers{remoteSettings};
    ok &= r.Read(j, "remoteSettings", numbers);
    RemoteTextsRecord texts{remoteConfig};
    ok &= r.Read(j, "remoteConfig", texts);
    return ok;
}

ServiceSettings ServiceSettings::Parse(const std::string& text, const std::string& source) {
    ServiceSettings settings;
    std::string why;
    const auto json = ParseJson(text, &why);
    if (!json) {
        Log::Error(std::string(kBroken) + source + ": " + why + kAdsUnset);
        return settings;
    }
    JsonReader reader(source);
    if (!reader.ReadRecord(*json, settings))
        for (const std::string& e : reader.errors()) Log::Error(std::string(kBroken) + e);
    // ReadJson does no range checks, so this comes after it. A houseAdFillRate of 2 is caught here
    // as well when the ads block gives no rate of its own.
    const std::string problem = CheckHouseAds(settings.houseAds);
    if (!problem.empty()) {
        Log::Error(std::string(kBroken) + source + ": " + problem + kAdsUnset);
        settings.houseAds = HouseAdSettings{};
    }
    return settings;
}

// The content file is tried only if the one in the data folder gives no text. A data file that can
// be read but is broken yields defaults and does not fall back to the content. source follows the
// file used, so errors name the right one.
ServiceSettings ServiceSettings::Load() {
    std::optional<std::string> text = Resources::ReadFile(Resources::DataFolder() / kFileName);
    std::string source = (Resources::DataFolder() / kFileName).string();
    if (!text) {
        text = Resources::LoadText(kContentFile);
        source = kContentFile;
    }
    if (!text) return {};
    return Parse(*text, source);
}

namespace Services {
std::filesystem::path DataFile(const std::string& name) {
    const std::filesystem::path p(name);
    return p.is_absolute() ? p : Resources::DataFolder() / p;
}

HttpClient& Http() {
    return Get(R().http, [] { return std::make_unique<CurlHttpClient>(); });
}
AdNetwork& Ads() {
    return Get(R().ads, [] { return std::make_unique<HouseAdNetwork>(Settings().houseAds); });
}
AnalyticsService& Analytics() {
    return Get(R().analytics, [] {
        auto local = std::make_unique<LocalAnalytics>(EventsFile(), DataFile(Settings().remoteConfigFile));
        local->SetRemoteOverrides(Settings().remoteConfig);
        return local;
    });
}
RemoteSettingsService& RemoteSettings() {
    return Get(R().remoteSettings, [] {
        auto local = std::make_unique<LocalRemoteSettings>(DataFile(Settings().remoteSettingsFile));
        // Must come before ForceUpdate, which merges the overrides into the values it posts; set
        // later, they would wait for another update.
        local->SetOverrides(Settings().remoteSettings);
        local->ForceUpdate();  // the service refreshes itself at start-up
        return local;
    });
}
AttributionService& Attribution() {
    return Get(R().attribution, [] { return std::make_unique<LocalAttribution>(EventsFile()); });
}
SocialService& Social() {
    return Get(R().social, [] { return std::make_unique<LocalSocial>(EventsFile()); });
}
CloudSaveService& CloudSave() {
    return Get(R().cloudSave, [] {
        return std::make_unique<LocalCloudSave>(Resources::DataFolder() / LocalCloudSave::kFolderName);
    });
}
BrowserOpener& Browser() {
    return Get(R().browser, [] { return std::make_unique<SdlBrowser>(); });
}
const ServiceSettings& Settings() {
    // Loaded once and cached, so a changed file is seen only after Reset, which also ends the life
    // of the reference returned here.
    if (!R().settings) R().settings = ServiceSettings::Load();
    return *R().settings;
}

// Null uninstalls the client and lets the local one serve again. Installing does not shut down a
// local client built earlier. The other service setters work alike.
void SetHttp(HttpClient* client) {
    R().http.installed = client;
}
void SetAds(AdNetwork* ads) {
    R().ads.installed = ads;
}
void SetAnalytics(AnalyticsService* analytics) {
    R().analytics.installed = analytics;
}
void SetRemoteSettings(RemoteSettingsService* settings) {
    R().remoteSettings.installed = settings;
}
void SetAttribution(AttributionService* attribution) {
    R().attribution.installed = attribution;
}
void SetSocial(SocialService* social) {
    R().social.installed = social;
}
void SetCloudSave(CloudSaveService* cloudSave) {
    R().cloudSave.installed = cloudSave;
}
void SetBrowser(BrowserOpener* browser) {
    R().browser.installed = browser;
}
// Stores a copy; when this comes before the first Settings call, the file is not read at all.
void SetSettings(const ServiceSettings& settings) {
    R().settings = settings;
}

// Assigning an empty slot forgets the installed pointer and destroys the local object, so the next
// access builds a new one.
void Reset() {
    Registry& r = R();
    // The local ones go in the reverse order of their use: nothing reaches a service already gone.
    r.browser = {};
    r.cloudSave = {};
    r.social = {};
    r.attribution = {};
    r.remoteSettings = {};
    r.analytics = {};
    r.ads = {};
    // Destroying a local CurlHttpClient cancels its transfer and joins its worker here.
    r.http = {};
    r.settings.reset();
}
}  // namespace Services
