#pragma once
// The consent manager: finds the player's country once through the geolocation service, stores its
// three-letter ISO 3166-1 code (which picks question and interface languages until the player picks
// one), and asks for consent in the countries that need it. The stored answer also tells later
// launches that the lookup is done; the advertising manager passes it to the ad network.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/services/Http.h"
#include "platform/core/ListenerList.h"
#include "questions/GeoLocaleDataV2.h"

enum class GDPRConsentNeed { UNKNOWN = 0, NEEDED = 1, NOT_NEEDED = 2 };
enum class GDPRConsentUserResponse { UNKNOWN = 0, CONSENT_GIVEN = 1, CONSENT_DENIED = 2 };

class GDPRManager : public Component {
public:
    static inline Ref<GDPRManager> Instance;

    // Stored keys.
    static inline const std::string kGeoPosKey = "GeoPosKey";
    static inline const std::string kConsentUserResponseKey = "Key_ConsentUserResponse";

    // Log texts.
    static inline const std::string kAwake = "GDPR AWAKE";
    static inline const std::string kAwakeInstance = "GDPR AWAKE instance";
    static inline const std::string kStart = "XXXXX GDPR START XXXXX ";
    static inline const std::string kPostDisplayUI = "GDPR post displayui ";
    static inline const std::string kPostCoroutine = "GDPR post coroutine";
    static inline const std::string kPostStart = "XXXXX GDPR POST START XXXXX ";
    static inline const std::string kTryingToGetLocale = "GDPR Trying to get locale";
    static inline const std::string kNetworkError = "GDPR Network error";
    static inline const std::string kIsNetworkError = "GDPR is network error : ";
    static inline const std::string kIsHttpError = "GDPR is http error : ";
    static inline const std::string kError = "GDPR Error : ";
    static inline const std::string kLocaleResult = "GDPR Locale result : ";
    static inline const std::string kReceived = "GDPR Received : ";
    static inline const std::string kCountryCode = "GDPR CC = ";
    static inline const std::string kNeedConsent = "NEED CONSENT. SHOW WINDOW";
    static inline const std::string kCouldNotGetGeoData = "GDPR Could not get geo data: ";
    static inline const std::string kGeoPosKeyTrace = "GEOPOS KEY -> ";
    static inline const std::string kWindowMissing = "GDPR CONSENT WINDOW MISSING : ";
    static inline const std::string kPrivacyPolicyNotSet = "GDPR PRIVACY POLICY URL NOT SET";
    static inline const std::string kUrlRefused = "GDPR GEOLOCATION URL REFUSED (https only) : ";

    // The geolocation service when neither the level data nor the service settings name one: a
    // reserved name that never resolves, so an unconfigured game simply finds no country.
    static inline const std::string kPlaceholderGeolocationHost = "https://geolocation.invalid";
    static inline const std::string kGeolocationPath = "/json/";
    // A reply body is logged up to this size; the lookup itself reads it whole.
    static constexpr size_t kMaxLoggedBody = 4096;

    // The consent windows, one per language (level data).
    Ref<GameObject> UI_Consent_GO_US;
    Ref<GameObject> UI_Consent_GO_FR;
    Ref<GameObject> UI_Consent_GO_ES;
    Ref<GameObject> UI_Consent_GO_IT;
    Ref<GameObject> UI_Consent_GO_DE;
    Ref<GameObject> UI_Conset_GO_PT;
    // The answer assumed while none is stored.
    bool GiveConsentIfLocaleUnknown = true;
    // The geolocation service's address (scheme and host); empty: the service settings' geolocationUrl.
    std::string geolocationHost;
    // The maker's privacy-policy page; empty: the service settings' privacyPolicyUrl.
    std::string privacyPolicyUrl;

    // The last lookup's verdict and the answer as last read or set (memory only).
    GDPRConsentNeed ConsentNeed = GDPRConsentNeed::UNKNOWN;
    GDPRConsentUserResponse UserConsentResponse = GDPRConsentUserResponse::UNKNOWN;

    // Countries whose players are asked; exact, case-sensitive match of the whole stored code.
    static const std::vector<std::string> EU_CountryCodes;
    // The consent state is known (true: consent).
    static inline ListenerList<bool> OnConsentStateReady;
    // The player answered the consent window during the tutorial.
    static inline ListenerList<> OnConsentGivenEvent;

    // The six windows, in the order of the fields above.
    enum class ConsentWindow { US, FR, ES, IT, DE, PT };

    void Awake() override;
    void Start() override;

    // The stored code; empty before the first successful lookup.
    static std::string CountryCodeAsString();
    bool HasConsent();
    bool ConsentAsked();
    static bool CountryNeedsGDPRConsent(std::string_view countryCode);

    void AskConsent();
    void SetConsent(bool consentGiven);
    void LearnMore();
    void DisplayUI(bool state);

    // The window DisplayUI chooses now: by the picked language's name, else by the stored code.
    ConsentWindow ChosenWindow() const;
    static ConsentWindow WindowForLanguage(std::string_view languageName);
    static ConsentWindow WindowForCountry(std::string_view countryCode);
    Ref<GameObject>& WindowObject(ConsentWindow window);
    static const char* WindowName(ConsentWindow window);

    // The full address the lookup asks: the configured host with "/json/".
    std::string GeolocationUrl() const;
    std::string PrivacyPolicyUrl() const;
    // A lookup has been sent and its reply has not come yet.
    bool lookupPending() const { return lookupPending_; }
    // The country is asked once per run of the game: later level scenes reuse that lookup.
    static bool LookupAskedThisRun();

    // Reads a geolocation reply; false (and why) when the body is not a JSON object or names no country.
    static bool ReadGeoLocale(const std::string& body, GeoLocaleDataV2& out, std::string& why);
    // Three ASCII capital letters, as ISO 3166-1 writes them.
    static bool IsCountryCode(std::string_view code);

private:
    void CheckNeedConsent();
    void GetLocale();
    void OnLocaleReply(const HttpResponse& reply);
    void UpdateInterfaceLanguage();
    void ShowTutorialQuestionAgain();
    bool lookupPending_ = false;
    // Run number of the engine whose run already sent the lookup (0: none yet).
    static inline unsigned long lookupRun_ = 0;
};
