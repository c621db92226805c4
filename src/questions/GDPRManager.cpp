/*
 * Drives consent from start-up to the player's answer. Start hides the windows, then
 * CheckNeedConsent either passes a stored answer to the listeners or has GetLocale ask for the
 * country. OnLocaleReply stores the country code and then either shows the matching window or
 * records consent at once where the country needs no question. The window's answer arrives in
 * SetConsent, which stores it before telling the listeners. The stored integer (0 none, 1 given, 2
 * denied) links these steps, and UserConsentResponse is its copy in memory.
 */
#include "questions/GDPRManager.h"

#include <utility>

#include "framework/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/services/Browser.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "questions/RemoteAddress.h"
#include "questions/TraductionManager.h"
#include "run/LevelManager_TRIV_V2.h"

const std::vector<std::string> GDPRManager::EU_CountryCodes = {
    "BE", "BG", "CZ", "DK", "DE",  "EE", "IE",  "EL",  "ES",  "FRA", "HR", "IT",
    "CY", "LV", "LT", "LU", "HU",  "MT", "NL",  "AT",  "PL",  "PT",  "RO", "SI",
    "SK", "FI", "SE", "UK", "PRT", "GB", "GBR", "ITA", "ESP", "DEU",
};

namespace {
// Spells the flags as words, since they are appended to log strings.
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// Reply bodies come from outside: the log keeps a bounded piece of them.
std::string ForLog(const std::string& text) {
    // A body of 5000 bytes is logged as its first 4096 plus three dots; one of exactly 4096 is
    // logged whole.
    if (text.size() <= GDPRManager::kMaxLoggedBody) return text;
    return text.substr(0, GDPRManager::kMaxLoggedBody) + "...";
}

// False when no level manager exists, so callers need no null check of their own.
bool InTutorial() {
    const LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    return level && level->tutorial;
}

// Translates the stored integer; 0 and every value other than 1 or 2 give UNKNOWN.
GDPRConsentUserResponse ResponseOf(int stored) {
    if (stored == 1) return GDPRConsentUserResponse::CONSENT_GIVEN;
    if (stored == 2) return GDPRConsentUserResponse::CONSENT_DENIED;
    return GDPRConsentUserResponse::UNKNOWN;
}

// Window by exact, case-sensitive country code; any other code gets the English window.
constexpr std::pair<const char*, GDPRManager::ConsentWindow> kWindowCountries[] = {
    {"FRA", GDPRManager::ConsentWindow::FR}, {"UK", GDPRManager::ConsentWindow::US},
    {"GBR", GDPRManager::ConsentWindow::US}, {"GB", GDPRManager::ConsentWindow::US},
    {"DE", GDPRManager::ConsentWindow::DE},  {"DEU", GDPRManager::ConsentWindow::DE},
    {"IT", GDPRManager::ConsentWindow::IT},  {"ITA", GDPRManager::ConsentWindow::IT},
    {"ES", GDPRManager::ConsentWindow::ES},  {"ESP", GDPRManager::ConsentWindow::ES},
    {"PT", GDPRManager::ConsentWindow::PT},  {"PRT", GDPRManager::ConsentWindow::PT},
};

// DisplayUI walks this list to switch windows off, so a window left out of it would never be
// hidden or shown.
constexpr GDPRManager::ConsentWindow kAllWindows[] = {
    GDPRManager::ConsentWindow::US, GDPRManager::ConsentWindow::FR, GDPRManager::ConsentWindow::ES,
    GDPRManager::ConsentWindow::IT, GDPRManager::ConsentWindow::DE, GDPRManager::ConsentWindow::PT,
};
}  // namespace

void GDPRManager::Awake() {
    Log::Info(kAwake);
    // The first manager to register keeps Instance; a later one stops here and is turned away
    // again in Start.
    if (!SingleInstance::RegisterFirst(Instance, this)) return;
    Log::Info(kAwakeInstance);
}

void GDPRManager::Start() {
    if (Instance.get() != this) return;  // a newcomer that gave way to the registered manager
    Log::Info(kStart);
    // Hiding must come before CheckNeedConsent, which may show a window at once when the country
    // is already known; the other way round that window would vanish again.
    DisplayUI(false);
    Log::Info(kPostDisplayUI);
    Log::Info(kPostCoroutine);
    UpdateInterfaceLanguage();
    CheckNeedConsent();
    Log::Info(kPostStart);
}

std::string GDPRManager::CountryCodeAsString() {
    return PlayerPrefs::GetString(kGeoPosKey, "");
}

// Reads the store on every call and refreshes UserConsentResponse on the way. With no answer
// stored the result is GiveConsentIfLocaleUnknown, so true does not prove that the player agreed;
// ConsentAsked tells the two cases apart.
bool GDPRManager::HasConsent() {
    const int stored = PlayerPrefs::GetInt(kConsentUserResponseKey, 0);
    UserConsentResponse = ResponseOf(stored);
    if (stored == 1) return true;
    if (stored == 2) return false;
    return GiveConsentIfLocaleUnknown;
}

bool GDPRManager::ConsentAsked() {
    const int stored = PlayerPrefs::GetInt(kConsentUserResponseKey, 0);
    UserConsentResponse = ResponseOf(stored);
    // Also true when consent was recorded without a question, because OnLocaleReply stores 1 for
    // countries that need none.
    return stored == 1 || stored == 2;
}

bool GDPRManager::CountryNeedsGDPRConsent(std::string_view countryCode) {
    for (const std::string& code : EU_CountryCodes)
        if (code == countryCode) return true;
    // The empty code of a game that has found no country ends here too, so no window is shown for
    // it.
    return false;
}

// Three ways out: a stored answer is passed to the listeners, an unanswered question is shown
// again from the known country, and otherwise a lookup starts.
void GDPRManager::CheckNeedConsent() {
    const int stored = PlayerPrefs::GetInt(kConsentUserResponseKey, 0);
    UserConsentResponse = ResponseOf(stored);
    if (stored == 0) {
        // A failed lookup is not retried within this run; a pending one answers the live manager.
        if (LookupAskedThisRun()) {
            // Reached when a later scene of the same run starts without an answer. With "FRA"
            // stored the window opens again; with no code stored nothing happens.
            const std::string known = CountryCodeAsString();
            if (!known.empty() && CountryNeedsGDPRConsent(known)) DisplayUI(true);
            return;
        }
        GetLocale();
        return;
    }
    // A stored answer ends all lookups: the first successful lookup's country stays for good.
    if (!OnConsentStateReady.empty()) OnConsentStateReady.Raise(HasConsent());
}

// The first non-empty host wins: this component's field, then the service settings, then the
// placeholder. The path is added last, whichever host was chosen.
std::string GDPRManager::GeolocationUrl() const {
    std::string host = geolocationHost;
    if (host.empty()) host = Services::Settings().geolocationUrl;
    if (host.empty()) host = kPlaceholderGeolocationHost;
    return RemoteAddress::WithPath(host, kGeolocationPath);
}

std::string GDPRManager::PrivacyPolicyUrl() const {
    return privacyPolicyUrl.empty() ? Services::Settings().privacyPolicyUrl : privacyPolicyUrl;
}

void GDPRManager::GetLocale() {
    Log::Info(kTryingToGetLocale);
    const std::string url = GeolocationUrl();
    // A refused address returns before lookupRun_ is set, so it does not count as this run's
    // lookup and a later scene checks the address again.
    if (!RemoteAddress::IsSecureOrLocal(url)) {
        Log::Error(kUrlRefused + url);
        return;
    }
    // Both marks are set before the request goes out, because the reply handler resets them; set
    // afterwards, they could overwrite what a quick reply had cleared.
    lookupPending_ = true;
    if (Engine* engine = Engine::Current()) lookupRun_ = engine->RunNumber();
    // The client never sends the 100-continue handshake, and a GET has no body to chunk.
    Services::Http().Get(url, {}, [](const HttpResponse& reply) {
        // A reply that outlives its scene goes to the manager of the scene now shown; with none,
        // the next scene that has one asks again.
        if (GDPRManager* manager = Instance.get())
            manager->OnLocaleReply(reply);
        else
            lookupRun_ = 0;
    });
}

// Compares run numbers instead of keeping a flag, so a mark left by an earlier engine run does not
// block a new one. Without an engine the answer is false.
bool GDPRManager::LookupAskedThisRun() {
    const Engine* engine = Engine::Current();
    return engine != nullptr && lookupRun_ == engine->RunNumber();
}

// "FRA" passes; "FR" fails on length and "fra" on case. The range test does not depend on the
// locale, as isupper would.
bool GDPRManager::IsCountryCode(std::string_view code) {
    if (code.size() != 3) return false;
    for (const char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

// Fills a local record first and moves it to `out` at the end, so on failure `out` keeps its old
// content and `why` holds the reason for the log.
bool GDPRManager::ReadGeoLocale(const std::string& body, GeoLocaleDataV2& out, std::string& why) {
    std::string parseError;
    const std::optional<nlohmann::json> json = ParseJson(body, &parseError);
    if (!json) {
        why = "the reply is not JSON (" + parseError + ")";
        return false;
    }
    if (!json->is_object()) {
        why = "the reply is not a JSON object";
        return false;
    }
    JsonReader reader("geolocation reply");
    GeoLocaleDataV2 data;
    // Fields other than the country code may be of any shape: only the code decides.
    reader.ReadRecord(*json, data);
    if (data.country_code_iso3.empty()) {
        const auto it = json->find("country_code_iso3");
        // A missing or null field and a field of the wrong shape, such as a list, both leave the
        // text empty; looking at the raw JSON again tells them apart for the log.
        why = it == json->end() || it->is_null() ? "the reply has no country_code_iso3"
                                                 : "country_code_iso3 is not text in the reply";
        return false;
    }
    out = std::move(data);
    return true;
}

// Handles the reply in stages, each of which can end it: transport, JSON, code format, then the
// country's need for consent. Until the code passes its check, nothing is written to the player's
// preferences.
void GDPRManager::OnLocaleReply(const HttpResponse& reply) {
    lookupPending_ = false;
    if (!reply.ok()) {
        // Nothing is stored and no event is raised: the next launch tries again.
        Log::Note(kNetworkError);
        Log::Note(kIsNetworkError + TrueFalse(reply.error.isNetworkError));
        Log::Note(kIsHttpError + TrueFalse(reply.error.isHttpError));
        Log::Note(kError + reply.error.errorText);
        return;
    }
    const std::string& body = reply.body;
    Log::Info(kLocaleResult + ForLog(body));
    Log::Info(ForLog(body));
    // Resets the verdict before parsing, so a reply that cannot be used leaves NOT_NEEDED and
    // UNKNOWN, not values from earlier.
    ConsentNeed = GDPRConsentNeed::NOT_NEEDED;
    UserConsentResponse = GDPRConsentUserResponse::UNKNOWN;

    Log::Note(kReceived + ForLog(body));
    GeoLocaleDataV2 data;
    std::string why;
    if (!ReadGeoLocale(body, data, why)) {
        Log::Error(kCouldNotGetGeoData + why);
        return;
    }
    const std::string& code = data.country_code_iso3;
    Log::Note(kCountryCode + ForLog(code));
    // Stored codes choose languages and end all later lookups, so only a real code is kept.
    if (!IsCountryCode(code)) {
        Log::Error(kCouldNotGetGeoData + "country_code_iso3 is not a three-letter country code");
        return;
    }
    // Must be stored before DisplayUI and UpdateInterfaceLanguage: ChosenWindow reads the code
    // back from the preferences, so "DEU" opens the German window only if it is already there.
    PlayerPrefs::SetString(kGeoPosKey, code);

    if (CountryNeedsGDPRConsent(code)) {
        ConsentNeed = GDPRConsentNeed::NEEDED;
        UserConsentResponse =
            GDPRConsentUserResponse::CONSENT_DENIED;  // memory only until the player answers
        Log::Error(kNeedConsent);
        DisplayUI(true);
        return;
    }
    ConsentNeed = GDPRConsentNeed::NOT_NEEDED;
    UserConsentResponse = GDPRConsentUserResponse::CONSENT_GIVEN;
    // Storing 1 makes later starts take the stored-answer path, without another lookup.
    PlayerPrefs::SetInt(kConsentUserResponseKey, 1);
    UpdateInterfaceLanguage();
    ShowTutorialQuestionAgain();
}

void GDPRManager::AskConsent() {
    DisplayUI(true);
}

// Called with the player's choice: true stores 1, false stores 2.
void GDPRManager::SetConsent(bool consentGiven) {
    DisplayUI(false);
    const int answer = consentGiven ? 1 : 2;
    UserConsentResponse = ResponseOf(answer);
    PlayerPrefs::SetInt(kConsentUserResponseKey, answer);
    // HasConsent reads the preferences, so the answer has to be stored by now; raised earlier,
    // listeners could get the assumed default.
    if (!OnConsentStateReady.empty()) OnConsentStateReady.Raise(HasConsent());
    if (InTutorial() && !OnConsentGivenEvent.empty()) OnConsentGivenEvent.Raise();
}

void GDPRManager::LearnMore() {
    const std::string url = PrivacyPolicyUrl();
    // An empty address is logged and the browser is left alone.
    if (url.empty()) {
        Log::Error(kPrivacyPolicyNotSet);
        return;
    }
    Browser::Open(url);
}

GDPRManager::ConsentWindow GDPRManager::WindowForLanguage(std::string_view languageName) {
    if (languageName == "French") return ConsentWindow::FR;
    if (languageName == "German") return ConsentWindow::DE;
    if (languageName == "Portuguese") return ConsentWindow::PT;
    if (languageName == "Spanish") return ConsentWindow::ES;
    if (languageName == "Italian") return ConsentWindow::IT;
    // Languages without a window of their own, such as Korean or Russian, get the English one.
    return ConsentWindow::US;
}

GDPRManager::ConsentWindow GDPRManager::WindowForCountry(std::string_view countryCode) {
    for (const auto& [code, window] : kWindowCountries)
        if (countryCode == code) return window;
    return ConsentWindow::US;
}

// A language the player picked outranks the country: with "FRA" stored and German picked, the
// German window is chosen. Without a pick, "FRA" gives the French one.
GDPRManager::ConsentWindow GDPRManager::ChosenWindow() const {
    if (TraductionManager::IsUsingCustomTranslation())
        return WindowForLanguage(TraductionManager::CurrentLanguageName());
    const std::string code = CountryCodeAsString();
    Log::Note(kGeoPosKeyTrace + code);
    return WindowForCountry(code);
}

// Returns a reference to the field itself, so the caller can also assign the window through it.
Ref<GameObject>& GDPRManager::WindowObject(ConsentWindow window) {
    switch (window) {
        case ConsentWindow::FR:
            return UI_Consent_GO_FR;
        case ConsentWindow::ES:
            return UI_Consent_GO_ES;
        case ConsentWindow::IT:
            return UI_Consent_GO_IT;
        case ConsentWindow::DE:
            return UI_Consent_GO_DE;
        case ConsentWindow::PT:
            return UI_Conset_GO_PT;
        case ConsentWindow::US:
            break;
    }
    return UI_Consent_GO_US;
}

const char* GDPRManager::WindowName(ConsentWindow window) {
    switch (window) {
        case ConsentWindow::FR:
            return "UI_Consent_GO_FR";
        case ConsentWindow::ES:
            return "UI_Consent_GO_ES";
        case ConsentWindow::IT:
            return "UI_Consent_GO_IT";
        case ConsentWindow::DE:
            return "UI_Consent_GO_DE";
        case ConsentWindow::PT:
            return "UI_Conset_GO_PT";
        case ConsentWindow::US:
            break;
    }
    return "UI_Consent_GO_US";
}

// At most the chosen window ends up active; the others are switched off whatever `state` is, which
// clears a window left open from before a language change.
void GDPRManager::DisplayUI(bool state) {
    const ConsentWindow chosen = ChosenWindow();
    for (const ConsentWindow window : kAllWindows) {
        GameObject* go = WindowObject(window).get();
        if (window == chosen) {
            if (go)
                go->SetActive(state);
            else if (state)
                Log::Error(kWindowMissing + WindowName(window));
        } else if (go) {
            go->SetActive(false);
        }
    }
    UpdateInterfaceLanguage();
}

void GDPRManager::UpdateInterfaceLanguage() {
    if (TraductionManager* traduction = TraductionManager::Instance.get()) traduction->UpdateLanguage();
}

// Called after a new country code is stored, since that code can change the question language
// while a tutorial question is already on screen.
void GDPRManager::ShowTutorialQuestionAgain() {
    // Only the tutorial shows its question again: in a normal level this would skip the question on screen.
    LevelManager_TRIV_V2* level = LevelManager_TRIV_V2::Instance.get();
    if (!level || !level->tutorial) return;
    if (ILevelRunController* run = level->RunController()) run->UpdateQuestionTutoDisplay();
}
