/*
 * Checks the path from a comma-separated translation table to the words, flag and font on screen.
 * Build turns the text into rows keyed by their first field; the manager picks the current
 * language's column from a row and writes it into the Text of each Translatable. The language can
 * come from a name, a number stored in PlayerPrefs, a country code or a press of the button, and
 * the tests fix what each of these does and when it is passed over. Scene tests build their labels
 * and button first, then the manager, then run a frame with Step before they look at results.
 */
#include <gtest/gtest.h>

#include "QuestionFixtures.h"
#include "TestWorld.h"
#include "platform/ui/Image.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "questions/FontOverrider.h"
#include "questions/GDPRManager.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "questions/ToggleLanguage.h"
#include "questions/TraductionManager.h"
#include "questions/Translatable.h"
#include "questions/TranslationTable.h"
#include "run/LevelManager_TRIV_V2.h"

namespace {

// English key, then German, Spanish, Italian, Korean, Japanese, Portuguese, Russian, French, Chinese.
const std::string kTable =
    "Play,Spielen,Jugar,Gioca,플레이,プレイ,Jogar,Играть,Jouer,开始\r\n"
    "Shop,Laden,Tienda,Negozio,,ショップ,Loja,Магазин,Boutique,商店\r\n"
    "Short,Kurz\n";

// ---- The table ----

TEST(TranslationTable, EachRowIsStoredWholeUnderItsKeyWithItsTrace) {
    // The log is shared between tests, so lines left by an earlier one could satisfy the Contains
    // checks below.
    Log::SetEcho(false);
    Log::ClearSink();
    TranslationTable::Dictionary table{{"stale", {"stale"}}};
    const auto result = TranslationTable::Build(kTable, "Traduction.csv", true, table);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.rows, 4);  // three rows and the empty key of the final line break
    EXPECT_EQ(table.count("stale"), 0u) << "the table is emptied first";
    ASSERT_EQ(table.at("Play").size(), 10u);
    EXPECT_EQ(table.at("Play")[0], "Play");
    EXPECT_EQ(table.at("Play")[9], "开始");
    // The two commas after Negozio hold an empty Korean field. It is kept, so the Japanese and
    // later columns stay in place.
    EXPECT_EQ(table.at("Shop")[4], "");
    EXPECT_EQ(table.count(""), 1u);
    // Lines are counted from 1. The final line break opens a fourth, blank line, stored under the
    // empty key.
    EXPECT_EQ(result.blankLines, std::vector<int>{4});
    // Two fields out of ten make a row short, but it is still stored and counted.
    EXPECT_EQ(result.shortLines, std::vector<int>{3});
    EXPECT_TRUE(Log::Contains("DICO 0 = Play,Spielen"));
    EXPECT_TRUE(Log::Contains("DICO 2 = Short,Kurz"));
}

TEST(TranslationTable, ARepeatedKeyStopsAndKeepsTheRowsBefore) {
    Log::SetEcho(false);
    Log::ClearSink();
    struct Case {
        const char* text;
        int rows;
        int line;
    } const cases[] = {
        {"A,1\nB,2\nA,3\nC,4", 2, 3}, {"A,1\n\n\nC,4", 2, 3},  // two blank lines: the empty key twice
    };
    for (const Case& c : cases) {
        TranslationTable::Dictionary table;
        const auto result = TranslationTable::Build(c.text, "Traduction.csv", false, table);
        EXPECT_TRUE(result.stopped) << c.text;
        EXPECT_EQ(result.rows, c.rows) << c.text;
        EXPECT_EQ(result.stopLine, c.line) << c.text;
        EXPECT_EQ(table.size(), static_cast<size_t>(c.rows));
        EXPECT_EQ(table.count("C"), 0u);
    }
    EXPECT_TRUE(Log::Contains("Traduction.csv line 3"));
}

// ---- The manager ----

class Localisation : public TestWorld {
protected:
    // The table is on disk before the test body runs, so a test that needs it missing must remove
    // it before the manager looks for it.
    Localisation() : root(fixtures::UseContentRoot(dataDir() / "content")) {
        fixtures::WriteFile(root / "Traduction.csv", kTable);
    }

    // Hands over the labels and button collected so far, so MakeText and MakeToggle must be called
    // first. A label made later is not in the manager's copy of the list.
    TraductionManager* MakeManager() {
        GameObject* go = NewGameObject("Traduction");
        go->SetActive(false);  // level data is set before the manager wakes
        auto* manager = go->AddComponent<TraductionManager>();
        manager->_translatables = translatables;
        manager->_toggleLanguage = toggle;
        go->SetActive(true);
        return manager;
    }
    // The authored text doubles as the key of its row in the table, so a label made with "Play"
    // shows that row's words.
    Text* MakeText(const std::string& authored) {
        GameObject* go = NewGameObject("Label " + authored);
        Text* text = go->AddComponent<Text>(authored);
        auto* t = go->AddComponent<Translatable>();
        t->_textToTranslate = text;
        translatables.emplace_back(t);
        return text;
    }
    // Keeps the button in toggle for the next MakeManager, which links it to the manager so that
    // its flag can follow the language.
    ToggleLanguage* MakeToggle() {
        GameObject* go = NewGameObject("LanguageButton");
        auto* t = go->AddComponent<ToggleLanguage>();
        t->ButtonImage = go->AddComponent<Image>();
        toggle = t;
        return t;
    }

    const std::filesystem::path root;
    std::vector<Ref<Translatable>> translatables;
    Ref<ToggleLanguage> toggle;
};

TEST_F(Localisation, RecordsAuthoredTextsAndLooksUpTheCurrentLanguagesColumn) {
    Text* play = MakeText("Play");
    TraductionManager* manager = MakeManager();
    Step();
    EXPECT_TRUE(Log::Contains("TRADUCTION MANAGER INSTANCE IS FINE"));
    EXPECT_EQ(translatables[0]->_originalText, "Play");
    EXPECT_EQ(play->text, "Play") << "no pick and no country update: the configured language (English)";

    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    } const cases[] = {
        {"English", "Play", "Play"},    {"German", "Play", "Spielen"}, {"Chinese", "Play", "开始"},
        {"French", "Shop", "Boutique"}, {"Korean", "Shop", ""},        {"German", "Nope", ""},
        {"French", "Short", ""},  // a row too short for the language gives nothing
    };
    // The column is the language's number less one: German is 2 and reads column 1, Chinese is 10
    // and reads column 9. An empty field, an unknown key and a row that ends too early all give an
    // empty string. Short has columns 0 and 1 only, while French needs column 8.
    for (const Case& c : cases) {
        manager->UpdateLanguage(c.language);
        EXPECT_EQ(manager->GetTranslation(c.key), c.expected) << c.language << " " << c.key;
    }
    // A language with no number reads the key column.
    manager->_currentLanguage = Langue{"Klingon", "", ""};
    // Klingon is written into the field directly, because UpdateLanguage ignores a name outside
    // the ten.
    EXPECT_EQ(manager->GetLanguageIndex(), -1);
    EXPECT_EQ(manager->GetTranslation("Play"), "Play");
}

// The stored number is taken modulo the ten languages and used as a place counted from 0: 12 gives
// place 2, after English and German, which is Spanish.
TEST_F(Localisation, AStoredPickIsAppliedBeforeTheFirstFrameModuloTheList) {
    // A press stores 1 here. The 0 shows that this value does not hold the stored pick back.
    PlayerPrefs::SetInt(ToggleLanguage::kIsSetInSettings, 0);
    PlayerPrefs::SetInt(ToggleLanguage::kLanguageKey, 12);
    Text* play = MakeText("Play");
    TraductionManager* manager = MakeManager();
    Step();
    EXPECT_EQ(manager->CurrentLanguage()->langageName, "Spanish");
    EXPECT_EQ(play->text, "Jugar");
    EXPECT_TRUE(manager->_didCustomTranslate);
    EXPECT_EQ(manager->CurrentCustomTranslation(), "Spanish");
}

// Numbers count from 1 and places in the list from 0, so the number of the language being left is
// also the place of the next one. German is number 2, and place 2 is Spanish. The stored 2
// therefore brings back Spanish at the next launch, not German.
TEST_F(Localisation, ThePressStoresTheCurrentNumberAndStepsToTheNextLanguage) {
    Text* play = MakeText("Play");
    ToggleLanguage* button = MakeToggle();
    TraductionManager* manager = MakeManager();
    Step();
    EXPECT_EQ(button->ButtonImage->sprite, "flags/us");
    EXPECT_FALSE(ToggleLanguage::IsLanguageSetInSettings());

    manager->UpdateLanguage("German");
    Log::ClearSink();
    button->OnClick();
    EXPECT_EQ(PlayerPrefs::GetInt(ToggleLanguage::kIsSetInSettings, -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(ToggleLanguage::kLanguageKey, 0), 2);
    EXPECT_EQ(manager->CurrentLanguage()->langageName, "Spanish");
    EXPECT_EQ(play->text, "Jugar");
    EXPECT_EQ(button->ButtonImage->sprite, "flags/es");
    EXPECT_TRUE(Log::Contains("LANGUAGE INDEX 2"));
    EXPECT_TRUE(Log::Contains(" SET LANGUAGE TO Spanish"));
    EXPECT_TRUE(Log::Contains("UPDATING SIPLAYYY"));
    // This scene has no level, so the press has no tutorial question to show again.
    EXPECT_FALSE(Log::Contains("SETTING TUTO QUESTION"));

    manager->UpdateLanguage("Chinese");
    button->Toggle();
    // Chinese is number 10, and 10 modulo 10 is place 0, English. The 10 is stored as it is and
    // reduced only when read.
    EXPECT_EQ(PlayerPrefs::GetInt(ToggleLanguage::kLanguageKey, 0), 10);
    EXPECT_EQ(manager->CurrentLanguage()->langageName, "English") << "Chinese steps round to English";
    EXPECT_EQ(play->text, "Play");

    // The next launch applies the same language.
    ReopenPrefs();
    EXPECT_EQ(manager->CurrentCustomTranslation(), "English");
}

struct CountryCase {
    const char* code;
    const char* language;
    const char* trace;  // the extra log line, or ""
};

class InterfaceByCountry : public Localisation, public ::testing::WithParamInterface<CountryCase> {};

// Runs once for each code below. The GDPRManager has to be in the scene, or UpdateLanguage without
// a name skips the country.
TEST_P(InterfaceByCountry, AppliesTheCountrysLanguage) {
    const CountryCase& c = GetParam();
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, c.code);
    PlayerPrefs::SetInt(GDPRManager::kConsentUserResponseKey, 1);  // answered: no lookup
    NewGameObject("GDPR")->AddComponent<GDPRManager>();
    MakeText("Play");
    TraductionManager* manager = MakeManager();
    Step();
    // Start-up may log too; from here on only the lines of the call below count.
    Log::ClearSink();
    manager->UpdateLanguage();
    EXPECT_EQ(manager->CurrentLanguage()->langageName, c.language);
    EXPECT_TRUE(Log::Contains("----- 1 -----"));
    // Checked both ways: FRA must log 1.1 but neither 1.2 nor 1.3, and a case with an empty trace
    // must log none of the three.
    for (const char* trace : {"1.1", "1.2", "1.3"}) {
        const bool expected = std::string(trace) == c.trace;
        EXPECT_EQ(Log::Contains(trace), expected) << trace;
    }
    EXPECT_EQ(translatables[0]->_textToTranslate->text, manager->GetTranslation("Play"));
}

INSTANTIATE_TEST_SUITE_P(
    Codes, InterfaceByCountry,
    ::testing::Values(CountryCase{"BRA", "Portuguese", ""}, CountryCase{"PRT", "Portuguese", ""},
                      CountryCase{"CAN", "English", "1.3"}, CountryCase{"", "English", "1.3"},
                      CountryCase{"FRA", "French", "1.1"}, CountryCase{"FR", "French", ""},
                      CountryCase{"US", "English", "1.2"}, CountryCase{"GBR", "English", ""},
                      CountryCase{"AUT", "German", ""}, CountryCase{"KAZ", "Russian", ""}),
    [](const auto& info) {
        // GoogleTest does not accept an empty name for a case, so the empty code needs a word of
        // its own.
        return info.param.code[0] ? std::string(info.param.code) : std::string("Empty");
    });

// The country is stored, but there is no GDPRManager in the scene, so DEU must not turn the texts
// German.
TEST_F(Localisation, WithoutTheCountryLookupTheCountryIsNotApplied) {
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "DEU");
    Text* play = MakeText("Play");
    TraductionManager* manager = MakeManager();
    Step();
    manager->UpdateLanguage("Spanish");
    // Cleared so that an earlier pick cannot be the reason the country is passed over.
    manager->_didCustomTranslate = false;
    // Overwritten by hand to prove that the call below writes the label again even though the
    // language stays the same.
    play->text = "stale";
    Log::ClearSink();
    manager->UpdateLanguage();
    EXPECT_EQ(manager->CurrentLanguage()->langageName, "Spanish");
    EXPECT_FALSE(Log::Contains("----- 1 -----"));
    EXPECT_EQ(play->text, "Jugar") << "the texts are still translated";
}

TEST_F(Localisation, AfterThePlayersPickANewCountryChangesNothing) {
    Text* play = MakeText("Play");
    TraductionManager* manager = MakeManager();
    Step();
    // Setting Italian by name stands for the player's pick; the German country code is stored only
    // after it.
    manager->UpdateLanguage("Italian");
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "DEU");
    Log::ClearSink();
    manager->UpdateLanguage();
    EXPECT_EQ(manager->CurrentLanguage()->langageName, "Italian");
    EXPECT_EQ(play->text, "Gioca");
    EXPECT_FALSE(Log::Contains("----- 1 -----"));
}

// An empty lookup is not written to the label. Shop has no Korean word, so the German one stays on
// screen although the current language is already Korean.
TEST_F(Localisation, AnEmptyFieldKeepsTheTextShownBefore) {
    Text* shop = MakeText("Shop");
    TraductionManager* manager = MakeManager();
    Step();
    manager->UpdateLanguage("German");
    EXPECT_EQ(shop->text, "Laden");
    manager->UpdateLanguage("Korean");
    EXPECT_EQ(shop->text, "Laden");

    // A language name outside the ten changes nothing by name.
    manager->UpdateLanguage("Klingon");
    EXPECT_EQ(manager->CurrentLanguage()->langageName, "Korean");
}

TEST_F(Localisation, TheFontIsDecidedOncePerComponent) {
    TraductionManager* manager = MakeManager();
    // The language must be set before the Step, since the overrider settles its font in that
    // frame.
    manager->UpdateLanguage("Japanese");
    GameObject* go = NewGameObject("Title");
    Text* text = go->AddComponent<Text>("Title");
    auto* overrider = go->AddComponent<FontOverrider>();
    Step();
    EXPECT_TRUE(overrider->hasTranslated);
    EXPECT_EQ(text->font, "cjk");
    manager->UpdateLanguage("English");
    Step();
    EXPECT_EQ(text->font, "cjk") << "a later change of language keeps the font";

    // The first overrider has already decided, so English needs a fresh component to be tested.
    Text* latin = NewGameObject("Latin")->AddComponent<Text>("Latin");
    latin->gameObject()->AddComponent<FontOverrider>();
    Step();
    EXPECT_EQ(latin->font, "") << "English keeps the text's own font";
}

// Without a manager the overrider leaves its flag unset and tries again in later frames, so
// components may be created in either order.
TEST_F(Localisation, TheFontWaitsForTheManager) {
    Text* text = NewGameObject("Title")->AddComponent<Text>("Title");
    auto* overrider = text->gameObject()->AddComponent<FontOverrider>();
    Step(3);
    EXPECT_FALSE(overrider->hasTranslated);
    MakeManager()->UpdateLanguage("Russian");
    Step();
    EXPECT_TRUE(overrider->hasTranslated);
    EXPECT_EQ(text->font, "latin");
}

TEST_F(Localisation, AMissingCurrentLanguageFallsBackToTheFirstAvailable) {
    TraductionManager* manager = MakeManager();
    manager->_currentLanguage.reset();
    manager->_availableLanguage = {{"French", "flags/fr", "latin"}, {"English", "flags/us", "latin"}};
    // The fallback takes the first entry, French, but its number goes by name and not by place: 9
    // even in this list of two. Column 8 of Play is then Jouer.
    EXPECT_EQ(manager->GetLanguageIndex(), 9);
    EXPECT_TRUE(Log::Contains("Current language was null"));
    EXPECT_EQ(manager->GetTranslation("Play"), "Jouer");
}

TEST_F(Localisation, CollectingTranslatablesReportsMissingTextsAndShrinksTheOthers) {
    Text* play = MakeText("Play");
    GameObject* hidden = NewGameObject("Hidden");
    hidden->AddComponent<Translatable>();
    // Inactive on purpose: collecting must find switched-off objects too. Hidden was never handed
    // to the manager, so a count of 2 shows that the scene was searched.
    hidden->SetActive(false);
    TraductionManager* manager = MakeManager();
    manager->PopulateTranslatables();
    EXPECT_EQ(manager->_translatables.size(), 2u);
    EXPECT_TRUE(Log::Contains("Text to translate is null on Hidden"));
    EXPECT_TRUE(play->enableAutoSizing);
}

TEST_F(Localisation, AnUnreadableTableIsNamedAndTextsStay) {
    std::filesystem::remove(root / "Traduction.csv");
    Text* play = MakeText("Play");
    TraductionManager* manager = MakeManager();
    Step();
    manager->UpdateLanguage("German");
    // With no table the lookup finds nothing, and the label keeps its authored text just as it
    // does for an empty field.
    EXPECT_EQ(play->text, "Play");
    EXPECT_TRUE(Log::Contains("TRANSLATION FILE UNREADABLE : " + (root / "Traduction.csv").string()));
}

TEST_F(Localisation, TheAuthoringCommandBuildsTheSameTableAsTheLoad) {
    TraductionManager* manager = MakeManager();
    manager->GetTranslation("Play");
    const TranslationTable::Dictionary loaded = manager->_tradDictionary;
    // An ordinary load fills the same dictionary but writes no DICO lines; those come from the
    // authoring command.
    EXPECT_FALSE(Log::Contains("DICO "));
    const auto result = manager->PopulateTradKeys();
    EXPECT_EQ(result.rows, 4);
    EXPECT_EQ(manager->_tradDictionary, loaded);
    EXPECT_TRUE(Log::Contains("DICO 1 = Shop"));
}

// The run controller as the language button sees it during the tutorial.
class FakeRun : public Component, public ILevelRunController {
public:
    bool IsBonusLevel() const override { return false; }
    bool IsDebugMode() const override { return false; }
    const std::string& VersionLabel() const override { return version; }
    void InitPlatform(Theme_TRIV_V2*) override {}
    // Counted so the test can tell that one press asks for one reset.
    void TestResetTuto() override { ++resets; }
    std::string version = "1";
    int resets = 0;
};

TEST_F(Localisation, PressingDuringTheTutorialShowsTheTutorialQuestionAgain) {
    fixtures::WriteAllLanguages(root, 2);
    NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
    auto* run = NewGameObject("Run")->AddComponent<FakeRun>();
    auto* level = NewGameObject("Level")->AddComponent<LevelManager_TRIV_V2>();
    ASSERT_TRUE(level->tutorial) << "no stored position: the tutorial";
    ToggleLanguage* button = MakeToggle();
    MakeManager();
    Step();
    button->Toggle();
    EXPECT_TRUE(Log::Contains("SETTING TUTO QUESTION"));
    EXPECT_EQ(run->resets, 1);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(LevelManager_TRIV_V2::Key_IndexQuestion, -1), 0);
    EXPECT_EQ(level->SetQuestion(false)->question, "Tutorial DE?") << "English pressed: now German";
}

// With no manager there is no current language to step from, so the press must not store a number
// either.
TEST_F(Localisation, APressWithoutAManagerDoesNothing) {
    ToggleLanguage* button = MakeToggle();
    Step();
    button->Toggle();
    EXPECT_FALSE(PlayerPrefs::HasKey(ToggleLanguage::kLanguageKey));
}

}  // namespace

namespace {
// Damage does not stop the build as a repeated key does. One bad byte drops the whole row, even
// where the key is sound, as in Cut, whose broken character sits in the German field.
TEST(TranslationTable, DamagedRowsAreLoggedWithTheirLinesAndTheGoodRowsAreUsed) {
    Log::SetEcho(false);
    Log::ClearSink();
    const std::string text =
        "Play,Spielen,Jugar,Gioca,플레이,プレイ,Jogar,Играть,Jouer,开始\n"   // 1 good
        "Short,Kurz\n"                                                        // 2 short
        "Long,a,b,c,d,e,f,g,h,i,j\n"                                          // 3 long
        "Bad\xFF,Schlecht,Malo,Male,나쁜,悪い,Mau,Плохо,Mauvais,坏\n"        // 4 not UTF-8
        "Cut,Geschnitten\xC3,x,x,x,x,x,x,x,x\n"                              // 5 cut character
        "Shop,Laden,Tienda,Negozio,상점,ショップ,Loja,Магазин,Boutique,商店";  // 6 good
    TranslationTable::Dictionary table;
    const TranslationTable::Result result = TranslationTable::Build(text, "Traduction.csv", false, table);
    EXPECT_EQ(result.shortLines, std::vector<int>{2});
    EXPECT_EQ(result.longLines, std::vector<int>{3});
    EXPECT_EQ(result.badBytesLines, (std::vector<int>{4, 5}));
    EXPECT_EQ(table.count("Bad\xFF"), 0u);
    EXPECT_EQ(table.count("Cut"), 0u);
    ASSERT_EQ(table.count("Shop"), 1u) << "rows after the damage are used";
    EXPECT_EQ(table.at("Shop")[1], "Laden");
    EXPECT_EQ(table.at("Play")[9], "开始");

    // Each kind of damage gets one warning that lists its lines, joined by commas, so 4 and 5
    // share a message.
    TranslationTable::Report(result, "Traduction.csv");
    EXPECT_TRUE(Log::Contains("Translation table Traduction.csv: line(s) 2 have fewer than 10 columns",
                              LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("Translation table Traduction.csv: line(s) 3 have more than 10 columns",
                              LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("Translation table Traduction.csv: line(s) 4, 5 are not UTF-8 text",
                              LogLevel::Warning));
}

// The rejected bytes cover the ways UTF-8 can break: a character cut short, a lead byte with a
// wrong follower, an overlong form, a surrogate (ED A0 80 is U+D800), a value past U+10FFFF (F4 90
// 80 80 is 0x110000), and bytes that cannot start a character. Empty text counts as valid.
TEST(TranslationTable, Utf8CheckTellsTextFromBrokenBytes) {
    struct Case {
        const char* bytes;
        bool text;
    } const cases[] = {
        {"", true},          {"plain", true},        {"Grün", true},       {"开始", true},
        {"\xF0\x9F\x98\x80", true},                  {"\xC3", false},      {"\xC3(", false},
        {"\xE2\x82", false}, {"\xC0\xAF", false},    {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false},
        {"\xFF", false},     {"\x80", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TranslationTable::IsUtf8(c.bytes), c.text) << c.bytes;
}
}  // namespace
