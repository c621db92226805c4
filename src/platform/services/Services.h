#pragma once
// The one place where game code reaches the outside services. Each accessor gives the active
// implementation: the one a Set call installed (a test's recording fake), else the local one, made
// on first use. Main thread only.
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/Browser.h"
#include "platform/services/CloudSave.h"
#include "platform/services/Http.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Social.h"

namespace Services {
HttpClient& Http();
AdNetwork& Ads();
AnalyticsService& Analytics();
RemoteSettingsService& RemoteSettings();
AttributionService& Attribution();
SocialService& Social();
CloudSaveService& CloudSave();
BrowserOpener& Browser();
const ServiceSettings& Settings();

// Installs an implementation the caller keeps alive; nullptr goes back to the local one.
void SetHttp(HttpClient* client);
void SetAds(AdNetwork* ads);
void SetAnalytics(AnalyticsService* analytics);
void SetRemoteSettings(RemoteSettingsService* settings);
void SetAttribution(AttributionService* attribution);
void SetSocial(SocialService* social);
void SetCloudSave(CloudSaveService* cloudSave);
void SetBrowser(BrowserOpener* browser);
void SetSettings(const ServiceSettings& settings);

// Drops every installed implementation and the local ones (joining the HTTP worker); the next call
// makes fresh local ones in the current data folder. Called at quit and between tests.
void Reset();

// Where a settings file name lands: in the data folder unless it is absolute.
std::filesystem::path DataFile(const std::string& name);
}  // namespace Services
