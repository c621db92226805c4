// The consent manager: the country lookup (against the recording client and a real local server), the
// consent list and windows, the stored answer, the two events, first-one-wins registration and the
// privacy-policy page.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/UIFactory.h"
#include "questions/ConsentWindows.h"
#include "questions/GDPRManager.h"
#include "questions/ToggleLanguage.h"
#include "questions/TraductionManager.h"
#include "run/LevelManagerLinks.h"
#include "run/LevelManager_TRIV_V2.h"

namespace {
using Window = GDPRManager::ConsentWindow;
constexpr const char* kHost = "https://geo.test";
constexpr const char* kLookupUrl = "https://geo.test/json/";

// Builds a lookup reply in which only the three-letter code varies. The code is inserted without
// escaping, so it has to be plain text.
std::string Reply(const std::string& code) {
    return R"({"ip":"192.0.2.1","country_name":"Somewhere","latitude":48.85,"in_eu":true,)"
           R"("languages":"xx","country_code_iso3":")" +
           code + R"("})";
}

// The run controller as the country lookup sees it: counts the tutorial refreshes.
class FakeRun : public Component, public ILevelRunController {
public:
    bool IsBonusLevel() const override { return false; }
    bool IsDebugMode() const override { return false; }
    const std::string& VersionLabel() const override { return version; }
    void InitPlatform(Theme_TRIV_V2*) override {}
    void TestResetTuto() override {}
    void UpdateQuestionTutoDisplay() override { ++tutoRefreshes; }
    std::string version = "1";
    int tutoRefreshes = 0;
};

// Shared ground for the consent tests. The service settings and the two events are static, so they
// outlast a single manager; the constructor sets the former and the destructor empties the latter.
class Consent : public TestWorld {
protected:
    Consent() {
        ServiceSettings settings;
        settings.geolocationUrl = kHost;
        settings.privacyPolicyUrl = "https://maker.test/privacy";
        Services::SetSettings(settings);
    }
    // The listeners added by `Listen` hold `this`. Left in the static events, they would be called
    // on a fixture that no longer exists.
    ~Consent() override {
        GDPRManager::OnConsentStateReady.Clear();
        GDPRManager::OnConsentGivenEvent.Clear();
    }

    // A manager with its six windows, woken after its fields are set, as a scene builder does.
    GDPRManager* MakeManager(bool windows = true) {
        GameObject* go = NewGameObject("GDPR");
        // While the object is inactive the added component does not wake, which leaves time to
        // fill its window fields.
        go->SetActive(false);
        auto* manager = go->AddComponent<GDPRManager>();
        // With `windows` false the window fields stay empty, for tests of missing windows or of
        // registration alone.
        if (windows) ConsentWindows::Build(manager, UIFactory::CreateCanvas("ConsentCanvas"));
        go->SetActive(true);
        return manager;
    }
    // A level (in its tutorial or not) with a run controller that counts tutorial refreshes.
    FakeRun* MakeLevel(bool tutorial) {
        GameObject* go = NewGameObject("Level");
        auto* level = go->AddComponent<LevelManager_TRIV_V2>();
        level->tutorial = tutorial;
        // Only the run is returned; tests that must remove the level as well reach it through
        // `LevelManager_TRIV_V2::Instance`.
        return NewGameObject("Run")->AddComponent<FakeRun>();
    }
    // The windows now shown.
    static std::vector<Window> Shown(GDPRManager* m) {
        std::vector<Window> shown;
        // The fixed order of this list makes the result comparable with a plain vector. An empty
        // window field counts as not shown.
        for (Window w : {Window::US, Window::FR, Window::ES, Window::IT, Window::DE, Window::PT})
            if (GameObject* go = m->WindowObject(w).get(); go && go->activeSelf()) shown.push_back(w);
        return shown;
    }
    static Button* ButtonOf(GDPRManager* m, Window w, const char* name) {
        // The window itself must exist, as it is used without a check; an unknown button name
        // gives nullptr.
        for (Button* b : m->WindowObject(w)->GetComponentsInChildren<Button>(true))
            if (b->name() == name) return b;
        return nullptr;
    }
    // 0 means that no answer is stored, 1 is consent and 2 is refusal.
    static int StoredAnswer() { return PlayerPrefs::GetInt(GDPRManager::kConsentUserResponseKey, 0); }
    static std::string StoredCode() { return PlayerPrefs::GetString(GDPRManager::kGeoPosKey, "<none>"); }

    // Collects every consent-ready value and consent-given event.
    void Listen() {
        // Each call adds another pair of listeners, so a test that loops must clear both events
        // before calling it again, or every value would be collected twice.
        GDPRManager::OnConsentStateReady.Add([this](bool consent) { ready.push_back(consent); });
        GDPRManager::OnConsentGivenEvent.Add([this] { ++given; });
    }
    std::vector<bool> ready;
    int given = 0;
};

// ---- Lookup outcomes ----

struct LookupCase {
    const char* code;
    Window window;  // shown when the country needs consent
    // When this is false no window is expected and `window` is not read.
    bool needsConsent;
    const char* interface;  // the interface language applied afterwards
};

TEST_F(Consent, ALookupStoresTheCodeAndAsksOnlyTheCountriesOnTheList) {
    // The first six rows must open a window. The last four need no consent but still set the
    // interface language: AUT gives German although no German window is shown.
    const LookupCase cases[] = {
        {"DEU", Window::DE, true, "German"},      {"PRT", Window::PT, true, "Portuguese"},
        {"FRA", Window::FR, true, "French"},      {"GBR", Window::US, true, "English"},
        {"ITA", Window::IT, true, "Italian"},     {"ESP", Window::ES, true, "Spanish"},
        {"AUT", Window::US, false, "German"},     {"USA", Window::US, false, "English"},
        {"BRA", Window::US, false, "Portuguese"}, {"BEL", Window::US, false, "French"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.code);
        // A stored answer would be announced instead of starting a lookup, so each case begins
        // with empty preferences.
        PlayerPrefs::DeleteAll();
        http().Clear();
        Log::ClearSink();
        http().SetReply(kLookupUrl, 200, Reply(c.code));
        GameObject* tradGo = NewGameObject("Traduction");
        auto* trad = tradGo->AddComponent<TraductionManager>();
        trad->loadTableFromContent = false;
        GDPRManager* m = MakeManager();
        Listen();
        Step(2);  // Start sends, the next step delivers

        ASSERT_EQ(http().requests().size(), 1u);
        EXPECT_EQ(http().requests()[0].url, kLookupUrl);
        EXPECT_EQ(StoredCode(), c.code);
        EXPECT_EQ(GDPRManager::CountryCodeAsString(), c.code);
        EXPECT_TRUE(Log::Contains(std::string("GDPR CC = ") + c.code));
        EXPECT_TRUE(Log::Contains("GDPR Received : "));
        EXPECT_TRUE(ready.empty()) << "no event until the player answers";
        EXPECT_EQ(trad->CurrentLanguage()->langageName, c.interface);
        if (c.needsConsent) {
            // Until a button is pressed the manager reports CONSENT_DENIED in memory while the
            // preferences hold nothing, so the open question isn't taken for a refusal at a later
            // launch.
            EXPECT_EQ(StoredAnswer(), 0) << "nothing stored until a button is pressed";
            EXPECT_EQ(m->ConsentNeed, GDPRConsentNeed::NEEDED);
            EXPECT_EQ(m->UserConsentResponse, GDPRConsentUserResponse::CONSENT_DENIED);
            EXPECT_EQ(Shown(m), std::vector<Window>{c.window});
            EXPECT_TRUE(Log::Contains("NEED CONSENT. SHOW WINDOW"));
        } else {
            // A country off the list is stored as consent at once, without a window and without
            // the ready event.
            EXPECT_EQ(StoredAnswer(), 1);
            EXPECT_EQ(m->ConsentNeed, GDPRConsentNeed::NOT_NEEDED);
            EXPECT_EQ(m->UserConsentResponse, GDPRConsentUserResponse::CONSENT_GIVEN);
            EXPECT_TRUE(Shown(m).empty());
        }
        // The objects go first, and the step lets the removal take effect before the relaunch.
        // `Relaunch` is needed because the lookup is made once per run; without it the next case
        // would send no request.
        Destroy(m->gameObject());
        Destroy(tradGo);
        Step();
        Relaunch();  // each case is a launch of its own
        ready.clear();
        GDPRManager::OnConsentStateReady.Clear();
        GDPRManager::OnConsentGivenEvent.Clear();
    }
}

TEST_F(Consent, AFailedOrUnreadableLookupStoresNothingAndRaisesNothing) {
    // The rows fail at successive checks: the HTTP status, JSON at all, an object, the field being
    // present, the field being text, and last three capital letters. So "fra" is turned away, not
    // converted. `log` is a fragment that must appear in the log.
    struct Case {
        const char* name;
        long status;
        const char* body;
        const char* log;
    } const cases[] = {
        {"server error", 500, "oops", "GDPR is http error : True"},
        {"not json", 200, "<html>hello</html>", "GDPR Could not get geo data: the reply is not JSON"},
        {"a list", 200, R"(["FRA"])", "GDPR Could not get geo data: the reply is not a JSON object"},
        {"no code", 200, R"({"country_code":"FR"})", "GDPR Could not get geo data: the reply has no"},
        {"null code", 200, R"({"country_code_iso3":null})", "GDPR Could not get geo data: the reply has no"},
        {"empty code", 200, R"({"country_code_iso3":""})", "GDPR Could not get geo data: "},
        {"code as object", 200, R"({"country_code_iso3":{"a":1}})", "country_code_iso3 is not text"},
        {"code as number", 200, R"({"country_code_iso3":250})", "not a three-letter country code"},
        {"markup code", 200, R"({"country_code_iso3":"<b>FRANCE</b>"})", "not a three-letter country code"},
        {"lower case", 200, R"({"country_code_iso3":"fra"})", "not a three-letter country code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "");  // as a first launch left it
        Log::ClearSink();
        http().SetReply(kLookupUrl, c.status, c.body);
        GDPRManager* m = MakeManager();
        Listen();
        Step(2);
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
        EXPECT_EQ(StoredCode(), "");
        EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kConsentUserResponseKey));
        EXPECT_TRUE(Shown(m).empty());
        EXPECT_TRUE(ready.empty());
        EXPECT_EQ(given, 0);
        EXPECT_TRUE(m->HasConsent()) << "the default answer while none is stored";
        Destroy(m->gameObject());
        Step();
        Relaunch();  // each case is a launch of its own
        GDPRManager::OnConsentStateReady.Clear();
        GDPRManager::OnConsentGivenEvent.Clear();
    }
}

TEST_F(Consent, ANetworkErrorLogsItsFlagsAndTheNextLaunchAsksAgain) {
    GDPRManager* m = MakeManager();  // no reply set: the recording client answers as offline
    Step(2);
    EXPECT_TRUE(Log::Contains("GDPR Network error"));
    EXPECT_TRUE(Log::Contains("GDPR is network error : True"));
    // The two flags are separate: no answer from the server sets the network flag, while a reply
    // such as 500 sets the HTTP one.
    EXPECT_TRUE(Log::Contains("GDPR is http error : False"));
    EXPECT_TRUE(Log::Contains(std::string("GDPR Error : ") + RecordingHttpClient::kNoReply));
    EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kGeoPosKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kConsentUserResponseKey));
    EXPECT_TRUE(m->HasConsent());
    // The default consent is not an answer: `HasConsent` is true while `ConsentAsked` stays false.
    EXPECT_FALSE(m->ConsentAsked());

    // The next launch: the lookup runs again and this time succeeds.
    Relaunch();
    http().SetReply(kLookupUrl, 200, Reply("DEU"));
    m = MakeManager();
    Step(2);
    // The recorded requests survive the relaunch, so this counts one for each launch.
    EXPECT_EQ(http().requests().size(), 2u);
    EXPECT_EQ(StoredCode(), "DEU");
}

TEST_F(Consent, StartLogsItsStepsInOrder) {
    // With an answer already stored, the manager goes through its start without a lookup.
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 1);
    MakeManager();
    Step();
    const std::vector<std::string> expected = {
        "GDPR AWAKE",           "GDPR AWAKE instance", "XXXXX GDPR START XXXXX ",
        "GDPR post displayui ", "GDPR post coroutine", "XXXXX GDPR POST START XXXXX ",
    };
    // Picks the expected texts out of the log in the order they were written. A missing, repeated
    // or swapped line makes the two lists differ; other log lines are ignored.
    std::vector<std::string> seen;
    for (const LogLine& line : Log::Lines())
        for (const std::string& text : expected)
            if (line.text == text) seen.push_back(text);
    EXPECT_EQ(seen, expected);
}

// ---- A stored answer ----

TEST_F(Consent, AStoredAnswerIsAnnouncedBeforeTheFirstFrameEndsAndSendsNoRequest) {
    // The value 7 is neither known answer: it is announced and read as consent, yet `ConsentAsked`
    // is false for it.
    struct Case {
        int stored;
        std::vector<bool> ready;
        bool hasConsent;
    } const cases[] = {{1, {true}, true}, {2, {false}, false}, {7, {true}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, c.stored);
        http().Clear();
        GDPRManager* m = MakeManager();
        // Listening after the manager has woken is early enough, because the stored answer is
        // announced in the first step and not on waking.
        Listen();
        Step();
        EXPECT_EQ(ready, c.ready);
        EXPECT_TRUE(http().requests().empty());
        EXPECT_EQ(m->HasConsent(), c.hasConsent);
        EXPECT_EQ(m->ConsentAsked(), c.stored == 1 || c.stored == 2);
        // No relaunch is needed between these cases, since none of them spends the one lookup of
        // the run.
        Destroy(m->gameObject());
        Step();
        ready.clear();
        GDPRManager::OnConsentStateReady.Clear();
        GDPRManager::OnConsentGivenEvent.Clear();
    }
}

TEST_F(Consent, HasConsentFollowsTheStoredAnswerAndTheDefault) {
    // No step is run here, so no lookup takes part; each call to `HasConsent` reads the
    // preferences afresh.
    GDPRManager* m = MakeManager();
    m->GiveConsentIfLocaleUnknown = false;
    EXPECT_FALSE(m->HasConsent());
    // `HasConsent` also updates `UserConsentResponse`, which is why the field is checked after the
    // call each time. With no stored answer and the default switched off it becomes UNKNOWN.
    EXPECT_EQ(m->UserConsentResponse, GDPRConsentUserResponse::UNKNOWN);
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 2);
    EXPECT_FALSE(m->HasConsent());
    EXPECT_EQ(m->UserConsentResponse, GDPRConsentUserResponse::CONSENT_DENIED);
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 1);
    EXPECT_TRUE(m->HasConsent());
    EXPECT_EQ(m->UserConsentResponse, GDPRConsentUserResponse::CONSENT_GIVEN);
}

// ---- Answering ----

TEST_F(Consent, TheWindowsButtonsStoreTheAnswerAndRaiseTheEvents) {
    // `given` is the expected number of consent-given events: one for either button during the
    // tutorial, none outside it. The ready event comes in all four cases and carries the answer.
    struct Case {
        bool tutorial;
        const char* button;
        int stored;
        bool consent;
        int given;
    } const cases[] = {
        {true, "Accept", 1, true, 1},
        {true, "Decline", 2, false, 1},  // during the tutorial, whichever the answer
        {false, "Accept", 1, true, 0},
        {false, "Decline", 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.tutorial ? " in the tutorial" : " later"));
        PlayerPrefs::DeleteAll();
        http().SetReply(kLookupUrl, 200, Reply("DEU"));
        FakeRun* run = MakeLevel(c.tutorial);
        GDPRManager* m = MakeManager();
        Listen();
        Step(2);
        ASSERT_EQ(Shown(m), std::vector<Window>{Window::DE});
        Button* button = ButtonOf(m, Window::DE, c.button);
        ASSERT_NE(button, nullptr);
        // The press is handled at once, so the results are checked without another step.
        button->Press();
        EXPECT_EQ(StoredAnswer(), c.stored);
        EXPECT_EQ(ready, std::vector<bool>{c.consent});
        EXPECT_EQ(given, c.given);
        EXPECT_TRUE(Shown(m).empty());
        EXPECT_EQ(run->tutoRefreshes, 0) << "the run controller refreshes through its own listener";
        // The level and the run go too, so that the next case starts with a single level and its
        // own tutorial setting.
        for (GameObject* go :
             {m->gameObject(), run->gameObject(), LevelManager_TRIV_V2::Instance->gameObject()})
            Destroy(go);
        Step();
        Relaunch();  // each case is a launch of its own
        ready.clear();
        given = 0;
        GDPRManager::OnConsentStateReady.Clear();
        GDPRManager::OnConsentGivenEvent.Clear();
    }
}

TEST_F(Consent, ACountryWithoutConsentRefreshesTheTutorialQuestionOnlyInTheTutorial) {
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial);
        PlayerPrefs::DeleteAll();
        // AUT is off the list, so the answer is stored as soon as the reply is delivered and no
        // button is involved.
        http().SetReply(kLookupUrl, 200, Reply("AUT"));
        FakeRun* run = MakeLevel(tutorial);
        GDPRManager* m = MakeManager();
        Listen();
        Step(2);
        EXPECT_EQ(StoredAnswer(), 1);
        // Here the manager calls the run controller directly, once. When a button is pressed
        // instead, it leaves the refresh to listeners of the event and this count stays 0.
        EXPECT_EQ(run->tutoRefreshes, tutorial ? 1 : 0);
        EXPECT_TRUE(ready.empty()) << "no event for a country that needs no consent";
        EXPECT_EQ(given, 0);
        for (GameObject* go :
             {m->gameObject(), run->gameObject(), LevelManager_TRIV_V2::Instance->gameObject()})
            Destroy(go);
        Step();
        Relaunch();  // each case is a launch of its own
        GDPRManager::OnConsentStateReady.Clear();
        GDPRManager::OnConsentGivenEvent.Clear();
    }
}

TEST_F(Consent, ClosingWithTheWindowOpenAsksAgainAtTheNextLaunch) {
    http().SetReply(kLookupUrl, 200, Reply("PRT"));
    GDPRManager* m = MakeManager();
    Step(2);
    EXPECT_EQ(Shown(m), std::vector<Window>{Window::PT});
    Relaunch();
    m = MakeManager();
    Step(2);
    // The code PRT was stored by the first launch, but without an answer the next launch sends a
    // new request, which makes two.
    EXPECT_EQ(http().requests().size(), 2u);
    EXPECT_EQ(Shown(m), std::vector<Window>{Window::PT});
}

// ---- Windows ----

TEST_F(Consent, TheWindowFollowsThePickedLanguageElseTheCode) {
    // The picked language goes before the country: code FRA with position 3 opens the Italian
    // window, and FRA with -1 the French one. A picked language without its own window falls back
    // to the English one, even for ESP.
    struct Case {
        const char* code;
        int pickedPosition;  // position in the language list, or -1 for no pick
        Window window;
    } const cases[] = {
        {"FRA", 3, Window::IT},                           // picked Italian
        {"FRA", -1, Window::FR}, {"DEU", 0, Window::US},  // picked English
        {"AUT", 1, Window::DE},  {"DEU", 6, Window::PT},  // picked Portuguese
        {"ESP", 9, Window::US},                           // picked Chinese: English window
        {"ESP", -1, Window::ES}, {"CAN", -1, Window::US},
    };
    GDPRManager* m = MakeManager();
    // Stored before the first step, so that the manager's start sends no lookup and opens no
    // window; the windows below come from `AskConsent` alone.
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 1);
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.pickedPosition));
        PlayerPrefs::SetString(GDPRManager::kGeoPosKey, c.code);
        if (c.pickedPosition >= 0) {
            PlayerPrefs::SetInt(ToggleLanguage::kIsSetInSettings, 1);
            PlayerPrefs::SetInt(ToggleLanguage::kLanguageKey, c.pickedPosition);
        } else {
            // Only the flag is removed. The position from an earlier case stays stored, so the
            // second row still has 3 in the preferences and must ignore it.
            PlayerPrefs::DeleteKey(ToggleLanguage::kIsSetInSettings);
        }
        Log::ClearSink();
        m->AskConsent();
        EXPECT_EQ(Shown(m), std::vector<Window>{c.window});
        // The code is logged just when it decides the window, so a picked language must leave no
        // such line.
        EXPECT_EQ(Log::Contains(std::string("GEOPOS KEY -> ") + c.code), c.pickedPosition < 0);
        // Hides the window again, so that the next case can't find two shown.
        m->DisplayUI(false);
        EXPECT_TRUE(Shown(m).empty());
    }
}

TEST_F(Consent, WindowTablesByCodeAndByLanguage) {
    // The match is exact and case-sensitive, and codes without an entry get the English window.
    // The two-letter forms are not treated alike: "DE" opens the German window but "FR" the
    // English one.
    const std::pair<const char*, Window> codes[] = {
        {"FRA", Window::FR}, {"FR", Window::US},  {"UK", Window::US},  {"GBR", Window::US},
        {"GB", Window::US},  {"DE", Window::DE},  {"DEU", Window::DE}, {"IT", Window::IT},
        {"ITA", Window::IT}, {"ES", Window::ES},  {"ESP", Window::ES}, {"PT", Window::PT},
        {"PRT", Window::PT}, {"BRA", Window::US}, {"", Window::US},    {"deu", Window::US},
    };
    for (const auto& [code, window] : codes) EXPECT_EQ(GDPRManager::WindowForCountry(code), window) << code;
    // Language names are matched exactly too, so "french" falls back to English.
    const std::pair<const char*, Window> names[] = {
        {"French", Window::FR},  {"German", Window::DE},  {"Portuguese", Window::PT}, {"Spanish", Window::ES},
        {"Italian", Window::IT}, {"English", Window::US}, {"Russian", Window::US},    {"french", Window::US},
    };
    for (const auto& [name, window] : names) EXPECT_EQ(GDPRManager::WindowForLanguage(name), window) << name;
}

TEST_F(Consent, OnlyTheSixThreeLetterCodesOfTheListCanAsk) {
    ASSERT_EQ(GDPRManager::EU_CountryCodes.size(), 34u);
    EXPECT_EQ(GDPRManager::EU_CountryCodes.front(), "BE");
    EXPECT_EQ(GDPRManager::EU_CountryCodes.back(), "DEU");
    // The two-letter entries pass this check as well, but the lookup accepts three-letter codes
    // alone, so of this row only the first six can lead to a question.
    for (const char* code : {"FRA", "PRT", "GBR", "ITA", "ESP", "DEU", "BE", "EL", "UK"})
        EXPECT_TRUE(GDPRManager::CountryNeedsGDPRConsent(code)) << code;
    // Whole codes are compared, not their beginnings: "BEL" fails although "BE" is on the list,
    // and so does "FRA " with its trailing space.
    for (const char* code : {"AUT", "BEL", "NLD", "POL", "IRL", "fra", "FRA ", "", "USA"})
        EXPECT_FALSE(GDPRManager::CountryNeedsGDPRConsent(code)) << code;
}

TEST_F(Consent, AMissingWindowIsReportedAndTheOthersStillHide) {
    GDPRManager* m = MakeManager(false);
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 1);
    Step();
    // The one window that is present starts active, so finding it inactive below shows that the
    // hiding went on past the empty fields.
    m->UI_Consent_GO_US = NewGameObject("US window");
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "DEU");
    m->AskConsent();
    // The message names the field that is empty, here the one chosen by the code DEU.
    EXPECT_TRUE(Log::Contains("GDPR CONSENT WINDOW MISSING : UI_Consent_GO_DE"));
    EXPECT_FALSE(m->UI_Consent_GO_US->activeSelf());
}

// ---- Registration ----

TEST_F(Consent, TheFirstManagerWinsAndALaterOneRemovesItsWholeObject) {
    GDPRManager* first = MakeManager(false);
    // A `Ref` can be asked whether its object still exists; a plain pointer could not be checked
    // after the removal.
    const Ref<GameObject> second = NewGameObject("GDPR 2");
    second->AddComponent<GDPRManager>();
    Step(2);
    EXPECT_EQ(GDPRManager::Instance.get(), first);
    EXPECT_FALSE(second) << "the newcomer's whole object is gone";
    EXPECT_EQ(http().requests().size(), 1u) << "only the registered manager looks the country up";
    // Every manager that wakes writes the first line, but just the one that registers writes the
    // second, hence 2 and 1.
    int awake = 0, instance = 0;
    for (const LogLine& line : Log::Lines()) {
        awake += line.text == "GDPR AWAKE";
        instance += line.text == "GDPR AWAKE instance";
    }
    EXPECT_EQ(awake, 2);
    EXPECT_EQ(instance, 1);

    // Once the first is gone, the next one registers.
    Destroy(first->gameObject());
    Step();
    GDPRManager* third = MakeManager(false);
    EXPECT_EQ(GDPRManager::Instance.get(), third);
}

// Each level is a new scene with a new manager; the country is still asked once per run of the game.
TEST_F(Consent, LaterScenesOfTheSameRunSendNoSecondLookup) {
    http().SetReply(kLookupUrl, 200, Reply("PRT"));
    GDPRManager* m = MakeManager();
    Step(2);
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(Shown(m), std::vector<Window>{Window::PT});

    // The next level, the window still unanswered: shown again from the stored country, not asked again.
    Destroy(m->gameObject());
    // There is no `Relaunch` here, and that makes this a new scene of the same run and not a new
    // launch.
    Step();
    m = MakeManager();
    Step(2);
    EXPECT_EQ(http().requests().size(), 1u);
    // The window comes from the stored PRT, so an unanswered question survives the change of level
    // without a second request.
    EXPECT_EQ(Shown(m), std::vector<Window>{Window::PT});
}

TEST_F(Consent, AFailedLookupIsNotRetriedWithinTheRun) {
    GDPRManager* m = MakeManager();  // no reply set: the recording client answers as offline
    Step(2);
    ASSERT_EQ(http().requests().size(), 1u);
    Destroy(m->gameObject());
    Step();
    // A good reply is now ready, so a count that stays at 1 shows that the second manager did not
    // ask, and not that it asked and failed.
    http().SetReply(kLookupUrl, 200, Reply("DEU"));
    m = MakeManager();
    Step(2);
    EXPECT_EQ(http().requests().size(), 1u);
    EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kGeoPosKey));
}

TEST_F(Consent, AReplyThatOutlivesItsSceneReachesTheNextScenesManager) {
    http().SetReply(kLookupUrl, 200, Reply("DEU"));
    // Held replies are kept back until `ReleaseHeld`, although the request itself is already
    // counted as sent.
    http().SetHold(true);
    GDPRManager* first = MakeManager();
    Step();
    Destroy(first->gameObject());
    Step();
    GDPRManager* next = MakeManager();
    // The second manager starts while the request is still out. It sends none of its own and takes
    // over the waiting reply.
    Step();
    http().ReleaseHeld();
    Step();
    EXPECT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(StoredCode(), "DEU");
    EXPECT_EQ(Shown(next), std::vector<Window>{Window::DE});
}

TEST_F(Consent, AReplyAfterTheManagerIsGoneIsDropped) {
    // AUT is a telling choice: had the reply been handled, both the code and an answer of 1 would
    // be stored at once, so two missing keys show that it was dropped.
    http().SetReply(kLookupUrl, 200, Reply("AUT"));
    http().SetHold(true);
    GDPRManager* m = MakeManager();
    Step();
    EXPECT_TRUE(m->lookupPending());
    Destroy(m->gameObject());
    Step();
    http().ReleaseHeld();
    Step();
    EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kGeoPosKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kConsentUserResponseKey));
}

// ---- Addresses ----

TEST_F(Consent, TheLookupAddressComesFromTheLevelDataTheSettingsOrThePlaceholder) {
    struct Case {
        const char* field;
        const char* setting;
        const char* url;  // asked, or "" when refused
    } const cases[] = {
        {"", "https://geo.test", "https://geo.test/json/"},
        {"", "https://geo.test/", "https://geo.test/json/"},
        {"https://level.test", "https://geo.test", "https://level.test/json/"},
        {"", "", "https://geolocation.invalid/json/"},
        {"", "http://127.0.0.1:8080", "http://127.0.0.1:8080/json/"},
        {"", "http://geo.test", ""},  // never in clear over the network
        {"", "ftp://geo.test", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "|" + c.setting);
        ServiceSettings settings;
        settings.geolocationUrl = c.setting;
        Services::SetSettings(settings);
        http().Clear();
        Log::ClearSink();
        // Built by hand instead of with `MakeManager`, which wakes the object before returning;
        // the host must be set ahead of that.
        GameObject* go = NewGameObject("GDPR");
        go->SetActive(false);
        auto* m = go->AddComponent<GDPRManager>();
        m->geolocationHost = c.field;
        go->SetActive(true);
        Step();
        // An empty `url` marks a refusal: no request may be sent and the log must say so.
        if (*c.url) {
            ASSERT_EQ(http().requests().size(), 1u);
            EXPECT_EQ(http().requests()[0].url, c.url);
        } else {
            EXPECT_TRUE(http().requests().empty());
            EXPECT_TRUE(Log::Contains("GDPR GEOLOCATION URL REFUSED (https only) : "));
        }
        Destroy(go);
        Step(2);
        Relaunch();  // each case is a launch of its own
    }
}

TEST_F(Consent, LearnMoreOpensTheConfiguredPrivacyPage) {
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 1);
    GDPRManager* m = MakeManager();
    Step();
    // No code is stored and no language picked, so the English window opens and its button is the
    // one to press.
    m->AskConsent();
    ButtonOf(m, Window::US, "LearnMore")->Press();
    EXPECT_EQ(browser().opened, std::vector<std::string>{"https://maker.test/privacy"});

    // The manager's own address takes precedence over the one in the settings.
    m->privacyPolicyUrl = "https://level.test/privacy";
    m->LearnMore();
    EXPECT_EQ(browser().opened.back(), "https://level.test/privacy");

    // With both addresses empty nothing is opened: the count stays at the 2 pages from before and
    // the log gives the reason.
    Services::SetSettings(ServiceSettings{});
    m->privacyPolicyUrl.clear();
    m->LearnMore();
    EXPECT_EQ(browser().opened.size(), 2u);
    EXPECT_TRUE(Log::Contains("GDPR PRIVACY POLICY URL NOT SET"));

    m->privacyPolicyUrl = "javascript:alert(1)";
    m->LearnMore();
    EXPECT_EQ(browser().opened.size(), 2u) << "only web addresses are opened";
}

TEST_F(Consent, AListenerOfADestroyedComponentIsNeverCalled) {
    GameObject* holder = NewGameObject("Listener");
    int calls = 0;
    // This form of `Add` ties the listener to a component, and that tie is what ends it once the
    // component is destroyed.
    GDPRManager::OnConsentStateReady.Add(holder->AddComponent<FakeRun>(), [&calls](bool) { ++calls; });
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 1);
    Destroy(holder);
    Step();
    MakeManager();
    Step();
    EXPECT_EQ(calls, 0);
    // The dead listener is also taken off the list, not merely skipped.
    EXPECT_TRUE(GDPRManager::OnConsentStateReady.empty());
}

// ---- Against a real local server ----

class ConsentOverHttp : public Consent {
protected:
    // Runs after the base fixture, which leaves the lookup address at the test host, so each test
    // calls `UseHost` before it makes a manager.
    ConsentOverHttp() { Services::SetHttp(&client); }
    ~ConsentOverHttp() override {
        // The client is stopped first and the services are pointed back at the recording one.
        // `client` is destroyed right after this body, and the services would otherwise keep a
        // pointer to it.
        client.Shutdown();
        Services::SetHttp(&http());
    }
    void UseHost(const std::string& host) {
        // Replaces the settings as a whole, so the privacy address set by the base fixture is
        // empty afterwards.
        ServiceSettings settings;
        settings.geolocationUrl = host;
        Services::SetSettings(settings);
    }
    // Start sends; the worker finishes; the next step delivers.
    void RunLookup() {
        Step();
        // Waits for the real transfer for at most 20 seconds. A failed ASSERT leaves just this
        // helper; the calling test goes on and fails at its own checks as well.
        ASSERT_TRUE(client.WaitUntilIdle(std::chrono::seconds(20)));
        Step();
    }
    CurlHttpClient client;
};

TEST_F(ConsentOverHttp, TheLookupReadsTheLocalServersReplies) {
    using Kind = LocalHttpServer::ReplyKind;
    // The garbage row differs from the 500 row: a reply that can't be read as HTTP counts as a
    // network error, while a proper reply with a bad status counts as an HTTP error.
    struct Case {
        const char* name;
        LocalHttpServer::Reply reply;
        const char* storedCode;  // "<none>" when nothing is stored
        int storedAnswer;
        bool window;
        const char* log;
    } const cases[] = {
        {"on the list",
         {200, Reply("ITA"), 0, Kind::Normal, {}},
         "ITA",
         0,
         true,
         "NEED CONSENT. SHOW WINDOW"},
        {"off the list", {200, Reply("JPN"), 0, Kind::Normal, {}}, "JPN", 1, false, "GDPR CC = JPN"},
        {"server error",
         {500, "broken", 0, Kind::Normal, {}},
         "<none>",
         0,
         false,
         "GDPR is http error : True"},
        {"garbage", {200, "", 0, Kind::Garbage, {}}, "<none>", 0, false, "GDPR is network error : True"},
        {"not json",
         {200, "country=FRA", 0, Kind::Normal, {}},
         "<none>",
         0,
         false,
         "GDPR Could not get geo data: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case starts its request count at zero. Its address is known once
        // it is up, so the settings are changed after that and before the manager is made.
        LocalHttpServer server;
        ASSERT_TRUE(server.ok());
        server.Route("/json/", c.reply);
        UseHost(server.Url(""));
        PlayerPrefs::DeleteAll();
        Log::ClearSink();
        GDPRManager* m = MakeManager();
        RunLookup();
        // An ASSERT, because the request is indexed below.
        ASSERT_EQ(server.requestCount(), 1u);
        EXPECT_EQ(server.requests()[0].method, "GET");
        EXPECT_EQ(server.requests()[0].path, "/json/");
        EXPECT_EQ(server.requests()[0].headers.count("expect"), 0u);
        EXPECT_EQ(StoredCode(), c.storedCode);
        EXPECT_EQ(StoredAnswer(), c.storedAnswer);
        EXPECT_EQ(Shown(m).size(), c.window ? 1u : 0u);
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
        Destroy(m->gameObject());
        Step();
        Relaunch();  // each case is a launch of its own
    }
}

TEST_F(ConsentOverHttp, NoServerAtAllLeavesEverythingAsItWas) {
    // A server is opened just to learn a port and is closed at the end of the block, so the lookup
    // then meets a port where nothing listens.
    uint16_t closedPort = 0;
    {
        LocalHttpServer gone;
        ASSERT_TRUE(gone.ok());
        closedPort = gone.port();
    }
    UseHost("http://127.0.0.1:" + std::to_string(closedPort));
    GDPRManager* m = MakeManager();
    RunLookup();
    EXPECT_TRUE(Log::Contains("GDPR Network error"));
    EXPECT_TRUE(Log::Contains("GDPR is network error : True"));
    EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kGeoPosKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(GDPRManager::kConsentUserResponseKey));
    EXPECT_TRUE(Shown(m).empty());
    // A failed lookup ends the waiting too; the flag is true only while a reply is still due.
    EXPECT_FALSE(m->lookupPending());
}

}  // namespace
