/*
 * Checks how question files become playable lists, from the file on disk to the list and tutorial
 * question a player is given. A typical test writes small files into a temporary content root,
 * creates a bank component on a game object, converts or requests content, then compares the
 * records and the captured log. Stored preferences stand for the player's country and picked
 * language, so they are set before the request they should affect. The generator is shared state,
 * which is why several tests seed it again before comparing draws. The last tests exercise the
 * shuffle and the tutorial parser without a bank.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "QuestionFixtures.h"
#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "questions/BuiltInTutorials.h"
#include "questions/GDPRManager.h"
#include "questions/IListExtensions.h"
#include "questions/QuestionConversion.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "questions/ToggleLanguage.h"
#include "questions/TraductionManager.h"

namespace {
namespace fs = std::filesystem;

// Fixture for the bank tests. Every test gets a content root under the base class's data
// directory, and the helpers write into that root.
class QuestionBank : public TestWorld {
protected:
    // UseContentRoot creates the folder, makes it the resource root and returns the path, so the
    // const member can be filled in the initializer list. The base class is constructed first,
    // which makes dataDir() usable here.
    QuestionBank() : root(fixtures::UseContentRoot(dataDir() / "content")) {}

    // The flag is set after AddComponent and still counts, because content is loaded at first use
    // and not when the component is added. Pass false to drive the conversion by hand.
    QuestionManager_V2_TRIV* MakeBank(bool loadContent = true) {
        auto* bank = NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
        bank->loadContentAtStart = loadContent;
        return bank;
    }
    // Replaces the whole English file, since the fixture opens it with truncation.
    void WriteUS(const std::string& text) {
        fixtures::WriteFile(fixtures::QuestionPath(root, QuestionLanguage::US), text);
    }
    static std::vector<std::string> Questions(const std::vector<QA_V2>& list) {
        std::vector<std::string> out;
        for (const QA_V2& q : list) out.push_back(q.question);
        return out;
    }
    // Compares whole log lines, whereas Log::Contains accepts a part of a line. A short word such
    // as "flag" therefore isn't counted when it only occurs inside a longer message.
    static size_t CountLines(const std::string& text) {
        return static_cast<size_t>(std::count_if(Log::Lines().begin(), Log::Lines().end(),
                                                 [&](const LogLine& l) { return l.text == text; }));
    }

    const fs::path root;
};

// ---- Conversion ----

TEST_F(QuestionBank, ConversionBuildsRecordsWithLineIndexesAndPictures) {
    // One line for each picture outcome: found, named but absent, and none. There is no final line
    // break, because it would add an empty line and stop the conversion.
    WriteUS("0,With picture?,A,B,C,D,flag.png\n1,Missing picture?,A,B,C,D,ghost.png\n2,Text only?,A,B,C,D,");
    fixtures::WritePicture(root, "flag.png");
    fixtures::WritePicture(root, "unused.png");
    QuestionManager_V2_TRIV* bank = MakeBank(false);
    ASSERT_TRUE(bank->ConvertCSVToDatabaseUS());

    const auto& list = bank->ListQuestion(QuestionLanguage::US);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[0].questionImageName, "flag");
    EXPECT_EQ(list[1].questionImageName, "") << "a missing picture keeps the question as text only";
    EXPECT_EQ(list[2].index, 2);
    EXPECT_EQ(list[2].wrongAnswer, (std::vector<std::string>{"B", "C", "D"}));
    // The parsed rows are kept beside the converted records, one row for each record here.
    EXPECT_EQ(bank->Questions.size(), 3u);
    EXPECT_EQ(bank->Questions[0].nameImageQuestion, "flag");
    EXPECT_TRUE(Log::Contains("Couldn't find Sprite :: ghost"));

    // The unused pictures follow their header line, one a line.
    const auto& lines = Log::Lines();
    const auto header = std::find_if(lines.begin(), lines.end(),
                                     [](const LogLine& l) { return l.text == "Image with no Question : "; });
    ASSERT_NE(header, lines.end());
    // The header could be the last line logged, so this must hold before header + 1 is read.
    ASSERT_NE(header + 1, lines.end());
    EXPECT_EQ((header + 1)->text, "unused");
    // A picture that a question uses must not be reported as unused.
    EXPECT_EQ(CountLines("flag"), 0u);
}

// Conversion adds to what is already there: 3 lines converted twice give 6 records. Cleaning first
// is the caller's job when a fresh list is wanted.
TEST_F(QuestionBank, ConvertingTwiceAppendsAndCleanEmpties) {
    WriteUS(fixtures::QuestionLines("US", 3));
    QuestionManager_V2_TRIV* bank = MakeBank(false);
    bank->ConvertCSVToDatabaseUS();
    bank->ConvertCSVToDatabaseUS();
    const auto& list = bank->ListQuestion(QuestionLanguage::US);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[3].index, 0) << "the second copy counts again from 0";
    EXPECT_EQ(list[3], list[0]);

    // Cleaning has to empty both the records and the parsed rows, or the two would no longer match
    // after the next conversion.
    bank->CleanArrayUS();
    EXPECT_TRUE(bank->ListQuestion(QuestionLanguage::US).empty());
    EXPECT_TRUE(bank->Questions.empty());
}

TEST_F(QuestionBank, ShuffledConversionIsTheSameEveryTimeAndKeepsIndexes) {
    WriteUS(fixtures::QuestionLines("US", 40));
    QuestionManager_V2_TRIV* bank = MakeBank(false);
    bank->ShuffleQuestions = true;
    bank->ConvertCSVToDatabaseUS();
    // This is a copy on purpose. ListQuestion hands out the bank's own list, which the clean below
    // empties.
    const std::vector<QA_V2> first = bank->ListQuestion(QuestionLanguage::US);
    bank->CleanArrayUS();
    Random::InitState(999);  // whatever the generator did in between
    bank->ConvertCSVToDatabaseUS();
    EXPECT_EQ(bank->ListQuestion(QuestionLanguage::US), first);

    // The order is the shared shuffle seeded with 351, and each record keeps its line's index.
    std::vector<int> fileOrder(40);
    std::iota(fileOrder.begin(), fileOrder.end(), 0);
    std::vector<int> order = fileOrder;
    // The expected order is built by shuffling the numbers 0 to 39 with the same seed and the same
    // function. Both lists have 40 entries, so they use the same draws.
    Random::InitState(351);
    IListExtensions::Shuffle(order);
    // Without this check, a shuffle that moved nothing would let the loop below pass.
    ASSERT_NE(order, fileOrder);
    for (size_t p = 0; p < first.size(); ++p) {
        EXPECT_EQ(first[p].index, order[p]);
        EXPECT_EQ(first[p].question, "Question US " + std::to_string(order[p]) + "?");
    }
}

// One way for a conversion to fail, with the log text that must explain it. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct StopCase {
    const char* name;
    std::string fileText;  // empty name: the file is not written
    // This flag alone decides whether the file exists. With false, fileText is ignored.
    bool writeFile;
    std::vector<std::string> pictures;
    std::string expectedLog;
};

// Adds a failure case as parameter to the bank fixture, so its helpers stay available.
class ConversionStop : public QuestionBank, public ::testing::WithParamInterface<StopCase> {};

// A good conversion runs first, so that a list left alone (2 records) can be told from one that
// was cleared or partly extended.
TEST_P(ConversionStop, LeavesTheListAsItWasAndSaysWhere) {
    const StopCase& c = GetParam();
    QuestionManager_V2_TRIV* bank = MakeBank(false);
    WriteUS(fixtures::QuestionLines("US", 2));
    ASSERT_TRUE(bank->ConvertCSVToDatabaseUS());
    const std::vector<QA_V2> before = bank->ListQuestion(QuestionLanguage::US);

    // Removing the good file first is what makes the unreadable case work, as that case writes
    // nothing in its place.
    fs::remove(fixtures::QuestionPath(root, QuestionLanguage::US));
    if (c.writeFile) WriteUS(c.fileText);
    for (const std::string& p : c.pictures) fixtures::WritePicture(root, p);
    // Drops the lines of the good conversion, so the checks below can only match what the failing
    // one logs.
    Log::ClearSink();
    EXPECT_FALSE(bank->ConvertCSVToDatabaseUS());
    EXPECT_EQ(bank->ListQuestion(QuestionLanguage::US), before);
    EXPECT_TRUE(Log::Contains(QuestionConversion::kConversionStopped));
    EXPECT_TRUE(Log::Contains("QuestionsUS.txt")) << "names the file";
    EXPECT_TRUE(Log::Contains(c.expectedLog));
    // The report of unused pictures belongs to a completed conversion and must be absent after a
    // stop.
    EXPECT_FALSE(Log::Contains("Image with no Question : "));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ConversionStop,
    ::testing::Values(
        StopCase{"ShortLine", "0,q,a,b,c,d,\n1,q,a,b\n2,q,a,b,c,d,", true, {}, "line 2 has 4 field(s)"},
        StopCase{"FinalLineBreak", "0,q,a,b,c,d,\n", true, {}, "line 2 has 1 field(s)"},
        StopCase{"DuplicatePictureName",
                 "0,q,a,b,c,d,flag.png",
                 true,
                 {"flag.png", "flag.jpg"},
                 "two images named \"flag\""},
        StopCase{"UnreadableFile", "", false, {}, "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Loading at start ----

TEST_F(QuestionBank, LoadsEveryLanguageWhenFirstUsedAndLeavesTheGameRandomAlone) {
    fixtures::WriteAllLanguages(root, 4);
    Random::InitState(777);
    // Takes the draw that seed 777 gives, then the seed is set again so that the bank starts from
    // the same state.
    const int expectedDraw = Random::Range(0, 1 << 30);
    Random::InitState(777);

    QuestionManager_V2_TRIV* bank = MakeBank();
    bank->ShuffleQuestions = true;  // level data, applied before the first use
    Step();
    // A shuffled conversion seeds the shared generator itself. The draw matches only if the state
    // from before loading is put back.
    EXPECT_EQ(Random::Range(0, 1 << 30), expectedDraw) << "the conversion's seed must not leak into the game";
    for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
        const auto& list = bank->ListQuestion(info.language);
        ASSERT_EQ(list.size(), 4u) << info.suffix;
        EXPECT_EQ(bank->QuestionTutorial(info.language).question,
                  std::string("Tutorial ") + info.suffix + "?");
    }

    // The loaded lists equal what the authoring command builds.
    QuestionManager_V2_TRIV* author = MakeBank(false);
    author->ShuffleQuestions = true;
    author->ConvertCSVToDatabaseDE();
    // Equal lists mean equal order too, since both banks shuffle the same 4 German lines.
    EXPECT_EQ(author->ListQuestion(QuestionLanguage::DE), bank->ListQuestion(QuestionLanguage::DE));
}

// Languages are converted independently: a short line in one file and a missing second file leave
// the English list whole.
TEST_F(QuestionBank, ADamagedLanguageStaysEmptyWithAClearErrorAndEnglishStillLoads) {
    fixtures::WriteAllLanguages(root, 3);
    fixtures::WriteFile(fixtures::QuestionPath(root, QuestionLanguage::RUS), "0,q,a,b,c,d,\n1,broken");
    fs::remove(fixtures::QuestionPath(root, QuestionLanguage::KOR));
    QuestionManager_V2_TRIV* bank = MakeBank();
    Step();
    EXPECT_EQ(bank->ListQuestion(QuestionLanguage::US).size(), 3u);
    EXPECT_TRUE(bank->ListQuestion(QuestionLanguage::RUS).empty());
    EXPECT_TRUE(bank->ListQuestion(QuestionLanguage::KOR).empty());
    EXPECT_TRUE(Log::Contains("QuestionsRUS.csv line 2 has 2 field(s)"));
    EXPECT_TRUE(Log::Contains("QuestionsKOR.csv cannot be read"));
}

TEST_F(QuestionBank, TutorialFileFaultsAreNamed) {
    fixtures::WriteAllLanguages(root, 1);
    fixtures::WriteFile(root / "questions" / "tutorials.json", "{\n\"US\": {\"question\": \"q\",\n}");
    MakeBank()->GetListQuestionTutorial();
    EXPECT_TRUE(Log::Contains(QuestionManager_V2_TRIV::kTutorialDamaged +
                              (root / "questions/tutorials.json").string()));
    EXPECT_TRUE(Log::Contains("line 3"));

    Log::ClearSink();
    // A valid file that covers English only. The other languages are then missing entries, not a
    // damaged file.
    fixtures::WriteFile(root / "questions" / "tutorials.json",
                        R"({"US": {"question": "q", "goodAnswer": "a", "wrongAnswer": ["b","c","d"]}})");
    QuestionManager_V2_TRIV* bank = MakeBank();
    EXPECT_EQ(bank->QuestionTutorial(QuestionLanguage::US).question, "")
        << "before first use nothing is loaded";
    // GetListQuestionTutorial triggers the load, while QuestionTutorial above only reads what is
    // there. With no country or pick stored, the choice is English.
    EXPECT_EQ(bank->GetListQuestionTutorial().question, "q");
    EXPECT_TRUE(Log::Contains("no entry \"FR\""));
    EXPECT_EQ(bank->QuestionTutorial(QuestionLanguage::FR).question, BuiltInTutorials::For(QuestionLanguage::FR).question)
        << "a language the file misses gets its built-in tutorial question";
}

// ---- Damaged content: the game never sticks ----

TEST_F(QuestionBank, DamagedContentFoldersStillGiveThePlayerQuestions) {
    struct Case {
        const char* what;
        QuestionLanguage damaged;   // the file that is damaged
        const char* bytes;          // nullptr: the file is removed
        const char* country;        // the player's country
        const char* firstQuestion;  // what the player is asked first ("" when nothing can be asked)
        const char* log;            // the line that tells why
    };
    const Case cases[] = {
        {"German file with a final line break", QuestionLanguage::DE, "0,Frage?,Ja,a,b,c,\n", "DEU",
         "Question US 0?", "English questions are used instead of"},
        {"German file missing", QuestionLanguage::DE, nullptr, "DEU", "Question US 0?",
         "cannot be read"},
        {"German file empty", QuestionLanguage::DE, "", "DEU", "Question US 0?",
         "English questions are used instead of"},
        {"Japanese file of one field", QuestionLanguage::JAP, "garbage", "JPN", "Question US 0?",
         "line 1 has 1 field(s)"},
        {"English file damaged, French player", QuestionLanguage::US, "0,Q?,A,B,C,D,\n", "FRA",
         "Question FR 0?", "QUESTION CONVERSION STOPPED"},
        {"English file with a final line break, English player", QuestionLanguage::US,
         "0,Q?,A,B,C,D,\n1,R?,A,B,C,D,\n", "USA", "", "line 3 has 1 field(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearSink();
        // Rewrites every language, which also repairs the file the previous case damaged.
        fixtures::WriteAllLanguages(root, 2);
        const fs::path file = fixtures::QuestionPath(root, c.damaged);
        if (c.bytes)
            fixtures::WriteFile(file, c.bytes);
        else
            fs::remove(file);
        PlayerPrefs::SetString(GDPRManager::kGeoPosKey, c.country);
        QuestionManager_V2_TRIV* bank = MakeBank();
        const std::vector<QA_V2>& list = bank->GetListQuestion();
        // The reason may be logged as an error or as a warning, but not at a lower level.
        EXPECT_TRUE(Log::Contains(c.log, LogLevel::Error) || Log::Contains(c.log, LogLevel::Warning)) << c.log;
        if (*c.firstQuestion) {
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list.front().question, c.firstQuestion);
            // An empty reason means that there are questions to play.
            EXPECT_EQ(bank->UnplayableReason(), "");
        } else {
            EXPECT_TRUE(list.empty());
            const std::string why = bank->UnplayableReason();
            // With nothing to ask, the reason must name both the file and the line, so that
            // someone can find the fault.
            EXPECT_NE(why.find(file.string()), std::string::npos) << why;
            EXPECT_NE(why.find("line 3"), std::string::npos) << why;
        }
        // Switches this case's bank off before the next case creates its own.
        bank->gameObject()->SetActive(false);
    }
}

// Whatever is wrong with the tutorial file, each language ends up with a complete question of its
// own. The cases range from no file, through broken JSON, to valid JSON of the wrong shape.
TEST_F(QuestionBank, ABrokenTutorialFileGivesEachLanguageItsBuiltInQuestion) {
    struct Case {
        const char* what;
        const char* bytes;  // nullptr: the file is removed
    } const cases[] = {
        {"missing", nullptr}, {"empty", ""}, {"cut short", "{\"US\": {\"question\": \"q\""},
        {"not an object", "[1, 2]"}, {"entries of the wrong type", "{\"US\": 5, \"FR\": []}"},
        {"a number too large to hold", "{\"US\": {\"index\": 1e30555555555555555555}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::ClearSink();
        fixtures::WriteAllLanguages(root, 1);
        const fs::path file = root / "questions" / "tutorials.json";
        if (c.bytes)
            fixtures::WriteFile(file, c.bytes);
        else
            fs::remove(file);
        QuestionManager_V2_TRIV* bank = MakeBank();
        // This one request loads the tutorials of every language, which the loop below then reads.
        bank->GetListQuestionTutorial();
        for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
            const QA_V2& tutorial = bank->QuestionTutorial(info.language);
            EXPECT_EQ(tutorial.question, BuiltInTutorials::For(info.language).question) << info.suffix;
            EXPECT_FALSE(tutorial.goodAnswer.empty()) << info.suffix;
            // Must hold before element 0 is read in the next check.
            ASSERT_FALSE(tutorial.wrongAnswer.empty()) << info.suffix;
            EXPECT_FALSE(tutorial.wrongAnswer[0].empty()) << "the second trap holds a wrong answer";
        }
        EXPECT_TRUE(Log::Contains(QuestionManager_V2_TRIV::kTutorialBuiltIn + file.string(), LogLevel::Warning));
        bank->gameObject()->SetActive(false);
    }
    // The built-in questions are the shipped ones, in each language's own words.
    EXPECT_EQ(BuiltInTutorials::For(QuestionLanguage::US).question, "What color is the sky on a sunny day?");
    // Guards against a table that answers with the English text for another language.
    EXPECT_NE(BuiltInTutorials::For(QuestionLanguage::FR).question, BuiltInTutorials::For(QuestionLanguage::US).question);
}

// ---- Choosing the list ----

struct CountryCase {
    const char* code;
    QuestionLanguage language;
};

// Runs the same choice test for each country code in the table below.
class ListByCountry : public QuestionBank, public ::testing::WithParamInterface<CountryCase> {};

// Compares addresses, not contents: the bank must hand out its own list and tutorial, not a copy.
TEST_P(ListByCountry, ChoosesTheCountrysListAndTutorial) {
    fixtures::WriteAllLanguages(root, 2);
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, GetParam().code);
    QuestionManager_V2_TRIV* bank = MakeBank();
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(GetParam().language));
    EXPECT_EQ(&bank->GetListQuestionTutorial(), &bank->QuestionTutorial(GetParam().language));
    EXPECT_TRUE(Log::Contains(std::string("COUNTRY CODE WHEN SELECTING QUESTION LIST : ") + GetParam().code));
    EXPECT_TRUE(Log::Contains(std::string("GDPR CURRENT COUNTRY CODE ") + GetParam().code));
}

// Codes match only as three capital letters, so "FR" and "fra" fall back to English just as an
// empty code does. Several countries can share a language, as PRT and BRA do.
INSTANTIATE_TEST_SUITE_P(
    Codes, ListByCountry,
    ::testing::Values(CountryCase{"PRT", QuestionLanguage::POR}, CountryCase{"BRA", QuestionLanguage::POR},
                      CountryCase{"AUT", QuestionLanguage::DE}, CountryCase{"BEL", QuestionLanguage::FR},
                      CountryCase{"FRA", QuestionLanguage::FR}, CountryCase{"FR", QuestionLanguage::US},
                      CountryCase{"fra", QuestionLanguage::US}, CountryCase{"", QuestionLanguage::US},
                      CountryCase{"USA", QuestionLanguage::US}, CountryCase{"GBR", QuestionLanguage::US},
                      CountryCase{"MEX", QuestionLanguage::ESP}, CountryCase{"KAZ", QuestionLanguage::RUS},
                      CountryCase{"JPN", QuestionLanguage::JAP}, CountryCase{"KOR", QuestionLanguage::KOR},
                      CountryCase{"CHN", QuestionLanguage::CHIN}, CountryCase{"ITA", QuestionLanguage::ITA}),
    [](const auto& info) {
        // A test name may not be empty, so the empty code needs a word of its own.
        return info.param.code[0] ? std::string(info.param.code) : std::string("Empty");
    });

TEST_F(QuestionBank, PickedEnglishWinsOverTheCountry) {
    fixtures::WriteAllLanguages(root, 2);
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "FRA");
    PlayerPrefs::SetInt(ToggleLanguage::kIsSetInSettings, 1);
    PlayerPrefs::SetInt(ToggleLanguage::kLanguageKey, 0);  // entry 0 of the list: English
    // The fixture files include no translation table, so the manager is told not to load one.
    NewGameObject("Traduction")->AddComponent<TraductionManager>()->loadTableFromContent = false;
    QuestionManager_V2_TRIV* bank = MakeBank();
    Step();
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::US));
    EXPECT_EQ(&bank->GetListQuestionTutorial(), &bank->QuestionTutorial(QuestionLanguage::US));
    // The country line is logged only when the country decides. Its absence shows that the pick
    // was used first.
    EXPECT_FALSE(Log::Contains("COUNTRY CODE WHEN SELECTING QUESTION LIST : "));
}

// The bank's English-only switch limits the question list, while the tutorial still follows the
// picked language.
TEST_F(QuestionBank, OnlyEnglishRulesTheListButNotTheTutorial) {
    fixtures::WriteAllLanguages(root, 2);
    PlayerPrefs::SetInt(ToggleLanguage::kIsSetInSettings, 1);
    PlayerPrefs::SetInt(ToggleLanguage::kLanguageKey, 8);  // French in the number order
    NewGameObject("Traduction")->AddComponent<TraductionManager>()->loadTableFromContent = false;
    QuestionManager_V2_TRIV* bank = MakeBank();
    bank->_onlyEnglish = true;
    Step();
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::US));
    EXPECT_EQ(&bank->GetListQuestionTutorial(), &bank->QuestionTutorial(QuestionLanguage::FR));
}

// The stored number is wrapped to the length of the available languages, so the same number can
// mean different languages once a manager brings its own list.
TEST_F(QuestionBank, PickFollowsTheAvailableListOrderAndWorksWithoutALocalisationManager) {
    fixtures::WriteAllLanguages(root, 2);
    PlayerPrefs::SetInt(ToggleLanguage::kIsSetInSettings, 0);
    PlayerPrefs::SetInt(ToggleLanguage::kLanguageKey, 12);  // 12 mod 10: Spanish in number order
    QuestionManager_V2_TRIV* bank = MakeBank();
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::ESP));
    EXPECT_EQ(&bank->GetListQuestionTutorial(), &bank->QuestionTutorial(QuestionLanguage::ESP));

    // With a manager, its own list order decides; the tutorial follows the language in use.
    auto* traduction = NewGameObject("Traduction")->AddComponent<TraductionManager>();
    traduction->loadTableFromContent = false;
    traduction->_availableLanguage = {
        {"Korean", "", "cjk"}, {"Italian", "", "latin"}, {"Russian", "", "latin"}};
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::KOR));  // 12 mod 3 = 0
    // Changes the language in use without touching the stored number. The tutorial becomes
    // Russian, while the list would still be Korean.
    traduction->UpdateLanguage("Russian");
    EXPECT_EQ(&bank->GetListQuestionTutorial(), &bank->QuestionTutorial(QuestionLanguage::RUS));

    PlayerPrefs::SetInt(ToggleLanguage::kLanguageKey, -1);  // a stored negative number stays in range
    // In C++ -1 % 3 is -1, which would point before the list. The wrapped result has to be 2, the
    // Russian entry.
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::RUS));
}

// The choice is made again at each request and not remembered, so the same bank moves from English
// to German.
TEST_F(QuestionBank, ACountryCodeThatArrivesLaterTakesEffectAtTheNextRequest) {
    fixtures::WriteAllLanguages(root, 2);
    QuestionManager_V2_TRIV* bank = MakeBank();
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::US));
    PlayerPrefs::SetString(GDPRManager::kGeoPosKey, "DEU");
    EXPECT_EQ(&bank->GetListQuestion(), &bank->ListQuestion(QuestionLanguage::DE));
}

// With no files at all even the English fallback is empty. Callers get an empty list and must
// check it before taking a question.
TEST_F(QuestionBank, AnEmptyListIsReturnedAsItIs) {
    QuestionManager_V2_TRIV* bank = MakeBank();  // an empty content folder
    EXPECT_TRUE(bank->GetListQuestion().empty());
    EXPECT_TRUE(Log::Contains("QuestionsUS.txt cannot be read"));
}

TEST_F(QuestionBank, ALaterBankReplacesTheEarlierOne) {
    MakeBank(false);
    QuestionManager_V2_TRIV* second = MakeBank(false);
    // The instance is already the newer bank without a frame having run.
    EXPECT_EQ(QuestionManager_V2_TRIV::instance.get(), second);
}

// ---- The shared shuffle ----

TEST(ListShuffle, SwapsEachPlaceWithADrawFromTheRestOfTheList) {
    std::vector<int> list{10, 11, 12, 13, 14, 15};
    Random::InitState(42);
    std::vector<int> draws;
    // The draws can be collected before any swap because they depend only on i and the length, not
    // on the contents.
    for (int i = 0; i < 5; ++i) draws.push_back(Random::Range(i, 6));
    std::vector<int> expected = list;
    for (int i = 0; i < 5; ++i)
        std::swap(expected[static_cast<size_t>(i)],
                  expected[static_cast<size_t>(draws[static_cast<size_t>(i)])]);

    Random::InitState(42);
    IListExtensions::Shuffle(list);
    EXPECT_EQ(list, expected);

    // Empty and one-element lists draw nothing.
    Random::InitState(5);
    // Notes the first draw after seed 5. If either shuffle below drew a number, the final draw
    // would differ.
    const int next = Random::Range(0, 1000);
    Random::InitState(5);
    std::vector<int> empty, one{1};
    IListExtensions::Shuffle(empty);
    IListExtensions::Shuffle(one);
    EXPECT_EQ(Random::Range(0, 1000), next);
}

}  // namespace

namespace {
// Calls the static parser directly, so no bank or content folder is needed. An unusable index must
// not cost the language its question.
TEST(TutorialFile, AnIndexThatIsNoWholeNumberInRangeCountsAsZero) {
    Log::SetEcho(false);
    struct Case {
        const char* index;
        // A negative number, a quoted number and 1e300 read as 0. The plain integer 99999999999 is
        // held at the largest 32-bit int instead.
        int read;
    } const cases[] = {{"3", 3}, {"1e300", 0}, {"-5", 0}, {"\"7\"", 0}, {"99999999999", 2147483647}};
    for (const Case& c : cases) {
        // One slot for each of the ten languages. Slot() gives the position of a language in it.
        std::array<QA_V2, 10> out{};
        const std::string text = std::string(R"({"US": {"index": )") + c.index +
                                 R"(, "question": "q", "goodAnswer": "a", "wrongAnswer": ["b", "", ""]}})";
        QuestionManager_V2_TRIV::ReadTutorials(text, "tutorials.json", out);
        const QA_V2& us = out[QuestionLanguages::Slot(QuestionLanguage::US)];
        // The text survives whatever the index was, so only the number is replaced.
        EXPECT_EQ(us.question, "q") << c.index;
        EXPECT_EQ(us.index, c.read) << c.index;
    }
}
}  // namespace
