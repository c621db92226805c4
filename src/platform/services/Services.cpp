#include "platform/services/Services.h"

#include <memory>
#include <optional>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {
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
    for (size_t i = 0; i < secret.size() && i < attributionSecret.parts.size(); ++i)
        attributionSecret.parts[i] = secret[i];
    return ok;
}

ServiceSettings ServiceSettings::Load() {
    ServiceSettings settings;
    std::optional<std::string> text = Resources::ReadFile(Resources::DataFolder() / kFileName);
    std::string source = (Resources::DataFolder() / kFileName).string();
    if (!text) {
        text = Resources::LoadText(kContentFile);
        source = kContentFile;
    }
    if (!text) return settings;
    std::string why;
    const auto json = ParseJson(*text, &why);
    if (!json) {
        Log::Error(std::string(kBroken) + source + ": " + why);
        return settings;
    }
    JsonReader reader(source);
    if (!reader.ReadRecord(*json, settings)) Log::Error(std::string(kBroken) + reader.error());
    return settings;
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
    return Get(R().ads, [] {
        HouseAdSettings house;
        house.fillRate = Settings().houseAdFillRate;
        return std::make_unique<HouseAdNetwork>(house);
    });
}
AnalyticsService& Analytics() {
    return Get(R().analytics, [] {
        return std::make_unique<LocalAnalytics>(EventsFile(), DataFile(Settings().remoteConfigFile));
    });
}
RemoteSettingsService& RemoteSettings() {
    return Get(R().remoteSettings, [] {
        auto local = std::make_unique<LocalRemoteSettings>(DataFile(Settings().remoteSettingsFile));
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
    if (!R().settings) R().settings = ServiceSettings::Load();
    return *R().settings;
}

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
void SetSettings(const ServiceSettings& settings) {
    R().settings = settings;
}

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
    r.http = {};
    r.settings.reset();
}
}  // namespace Services
