// The legacy question bank (its two files, categories and running indexes, where a bad line stops it)
// and the remote question feed (its reply into records; failed or garbage replies lose nothing).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "LocalHttpServer.h"
#include "QuestionFixtures.h"
#include "TestWorld.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Random.h"
#include "questions/APITrivial.h"
#include "questions/QuestionManager_TRIV.h"
#include "questions/RemoteAddress.h"

namespace {
using Row = QuestionManager_TRIV::TriviaQuestion;

// ---- Legacy lines ----

TEST(LegacyLine, FieldsComeFromBothEndsAndTheQuestionLosesItsCommas) {
    // The number is the first field and the two answers are the last two; what lies between is
    // joined with nothing in place of the commas. In the first case "What", " then" and "is it?"
    // become "What thenis it?", keeping only the space that stood after a comma.
    struct Case {
        const char* line;
        Row row;
    } const cases[] = {
        {"2,What, then,is it?,Yes,No", {2, "What thenis it?", "Yes", "No"}},
        {"0,Capital of Peru?,Lima,Quito", {0, "Capital of Peru?", "Lima", "Quito"}},
        {"1,A,B", {1, "", "A", "B"}},       // three fields: no question
        {"3,B", {3, "", "3", "B"}},         // two fields: field 0 is also the right answer
        {" 4 ,Q,A,B", {4, "Q", "A", "B"}},  // spaces around the number
        {"+1,Q,A,B", {1, "Q", "A", "B"}},
        {"-1,Q,A,B", {-1, "Q", "A", "B"}},  // a number still; the category check stops it later
        {"0,\"Quoted\",A, B ", {0, "\"Quoted\"", "A", " B "}},
    };
    for (const auto& c : cases) {
        // A fresh row for each case keeps a field that ParseLine left unset from passing with the
        // previous case's value.
        Row row;
        std::string why;
        ASSERT_TRUE(QuestionManager_TRIV::ParseLine(c.line, row, why)) << c.line << ": " << why;
        EXPECT_EQ(row, c.row) << c.line;
    }
}

TEST(LegacyLine, ANonDecimalCategoryOrASingleFieldIsRefused) {
    // The refusals cover lines with a single field and first fields that are empty, fractional,
    // hexadecimal, doubly signed or, like 99999999999, too large for a 32-bit int.
    for (const char* line :
         {"", "7", "x,Q,A,B", "1.5,Q,A,B", "0x1,Q,A,B", "99999999999,Q,A,B", ",Q,A,B", "++1,Q,A,B"}) {
        Row row;
        std::string why;
        EXPECT_FALSE(QuestionManager_TRIV::ParseLine(line, row, why)) << line;
        // The reason must be filled in on refusal, since it is the only thing that tells one
        // refusal from another.
        EXPECT_FALSE(why.empty()) << line;
    }
}

// ---- Legacy conversion ----

class LegacyBank : public TestWorld {
protected:
    LegacyBank() : root(fixtures::UseContentRoot(dataDir() / "content")) {}

    // The bank is made before its files because their names come from its own fields. Nothing is
    // converted here: a test calls ConvertCSVToDatabase once both files are written.
    QuestionManager_TRIV* MakeBank(const std::string& normal, const std::string& easy) {
        auto* bank = NewGameObject("Legacy")->AddComponent<QuestionManager_TRIV>();
        fixtures::WriteFile(root / QuestionManager_TRIV::FileOf(bank->questionNormalText), normal);
        fixtures::WriteFile(root / QuestionManager_TRIV::FileOf(bank->questionEasyText), easy);
        return bank;
    }
    // Joining index and text, as in "1:Art two?", lets one comparison check the wording, the order
    // and the running index. A category the bank does not have throws through at().
    static std::vector<std::string> Questions(const QuestionManager_TRIV* bank, int category) {
        std::vector<std::string> out;
        for (const QA& qa : bank->ListQuestion.at(static_cast<size_t>(category)).questions)
            out.push_back(std::to_string(qa.index) + ":" + qa.question);
        return out;
    }
    const std::filesystem::path root;
};

TEST_F(LegacyBank, NormalThenEasyQuestionsAreFiledByCategoryWithRunningIndexes) {
    // The two texts mix "\r\n", "\n" and "\r", so every kind of line break must end a row.
    QuestionManager_TRIV* bank = MakeBank("0,Art one?,A,B\r\n3,Music one?,A,B\r\n0,Art two?,A,B",
                                          "0,Easy art?,Yes,No\n4,Easy game?,Yes,No\r3,Easy music?,Yes,No");
    EXPECT_EQ(QuestionManager_TRIV::instance.get(), bank);
    ASSERT_TRUE(bank->ConvertCSVToDatabase());
    ASSERT_EQ(bank->ListQuestion.size(), 5u);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(bank->ListQuestion[static_cast<size_t>(c)].category, c);
    // Indexes run on from the normal file into the easy one: the normal rows take 0 and 1 in
    // category 0, so the easy row gets 2.
    EXPECT_EQ(Questions(bank, 0), (std::vector<std::string>{"0:Art one?", "1:Art two?", "2:Easy art?"}));
    EXPECT_EQ(Questions(bank, 1), std::vector<std::string>{});
    EXPECT_EQ(Questions(bank, 3), (std::vector<std::string>{"0:Music one?", "1:Easy music?"}));
    EXPECT_EQ(Questions(bank, 4), std::vector<std::string>{"0:Easy game?"});
    // Each entry is the number of questions filed in that category, which is also the next free
    // index: three in category 0, two in 3 and one in 4.
    EXPECT_EQ(bank->indexList, (std::vector<int>{3, 0, 0, 2, 1}));
    const QA& easyArt = bank->ListQuestion[0].questions[2];
    EXPECT_EQ(easyArt.goodAnswer, "Yes");
    EXPECT_EQ(easyArt.wrongAnswer, "No");
    EXPECT_EQ(bank->QuestionsNormals.size(), 3u);
    EXPECT_EQ(bank->QuestionsFaciles.size(), 3u);
    // The field holds the text of the file read last, which shows that the easy file comes after
    // the normal one.
    EXPECT_EQ(bank->CSV_Input, "0,Easy art?,Yes,No\n4,Easy game?,Yes,No\r3,Easy music?,Yes,No");

    // Cleaning must empty the running indexes along with the lists; otherwise the second
    // conversion below would number category 0 from 3 instead of 0.
    bank->CleanArray();
    EXPECT_TRUE(bank->ListQuestion.empty());
    EXPECT_TRUE(bank->indexList.empty());
    EXPECT_TRUE(bank->QuestionsNormals.empty());
    EXPECT_TRUE(bank->QuestionsFaciles.empty());
    // Converting again after a clean gives the same bank.
    ASSERT_TRUE(bank->ConvertCSVToDatabase());
    EXPECT_EQ(Questions(bank, 0), (std::vector<std::string>{"0:Art one?", "1:Art two?", "2:Easy art?"}));
}

TEST_F(LegacyBank, ABadLineOrCategoryStopsTheConversionKeepingWhatCameBefore) {
    // The cases show two kinds of stop. A line that cannot be parsed costs its whole file: with
    // "zero" on the easy file's second line, E1 is not filed either, while the normal rows stay. A
    // category outside 0 to 4 is met only while filing, so the rows before it are kept, as N1 is
    // before the row with category 5. In both cases nothing after the stop is filed.
    struct Case {
        const char* name;
        const char* normal;
        const char* easy;
        std::vector<std::string> art;  // category 0 afterwards
        const char* log;
    } const cases[] = {
        {"bad number in the easy file",
         "0,N1,A,B\n0,N2,A,B",
         "0,E1,A,B\nzero,E2,A,B",
         {"0:N1", "1:N2"},
         "line 2: the category \"zero\" is not a decimal number"},
        {"empty line in the normal file",
         "0,N1,A,B\n\n0,N2,A,B",
         "0,E1,A,B",
         {},
         "line 2: fewer than two fields"},
        {"final line break", "0,N1,A,B\n", "0,E1,A,B", {}, "line 2: fewer than two fields"},
        {"category out of range",
         "0,N1,A,B\n5,N2,A,B\n0,N3,A,B",
         "0,E1,A,B",
         {"0:N1"},
         "line 2: category 5 is not between 0 and 4"},
        {"negative category in the easy file",
         "0,N1,A,B",
         "0,E1,A,B\n-1,E2,A,B",
         {"0:N1", "1:E1"},
         "line 2: category -1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log keeps a message from the previous case from satisfying this one.
        Log::ClearSink();
        QuestionManager_TRIV* bank = MakeBank(c.normal, c.easy);
        EXPECT_FALSE(bank->ConvertCSVToDatabase());
        EXPECT_EQ(Questions(bank, 0), c.art);
        EXPECT_TRUE(Log::Contains("LEGACY QUESTION CONVERSION STOPPED : "));
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
        // The bank is removed at the end of each case, so the next one starts with its own.
        Destroy(bank->gameObject());
        Step();
    }
}

TEST_F(LegacyBank, AMissingFileStopsTheConversion) {
    auto* bank = NewGameObject("Legacy")->AddComponent<QuestionManager_TRIV>();
    bank->questionNormalText = "questions/NoSuchFile";
    EXPECT_FALSE(bank->ConvertCSVToDatabase());
    EXPECT_TRUE(Log::Contains("NoSuchFile.txt cannot be read"));
    // Even when nothing could be read, the five categories exist and are merely empty, so code
    // that indexes them by number still works.
    ASSERT_EQ(bank->ListQuestion.size(), 5u);
    for (const Category& c : bank->ListQuestion) EXPECT_TRUE(c.questions.empty());
}

TEST_F(LegacyBank, TheEarlierModesDrawTheStoredPositionOrARandomOneAfterTheEnd) {
    QuestionManager_TRIV* bank = MakeBank("2,P0,A,B\n2,P1,A,B\n2,P2,A,B", "1,M0,A,B");
    ASSERT_TRUE(bank->ConvertCSVToDatabase());
    // GetQuestion only reads the stored position, which starts at 0. It is QuestionShown that
    // moves it on, so asking twice without showing gives the same question.
    EXPECT_EQ(bank->GetQuestion(2)->question, "P0");
    QuestionManager_TRIV::QuestionShown(2);
    EXPECT_EQ(PlayerPrefs::GetInt("indexQuestion2", 0), 1);
    EXPECT_EQ(bank->GetQuestion(2)->question, "P1");
    EXPECT_EQ(bank->GetQuestion(1)->question, "M0") << "each category has its own position";

    // With three questions the valid positions are 0 to 2, so 3 is the first one past the end. If
    // the draws are even, the chance that 60 of them miss one of the three is below one in a
    // billion.
    PlayerPrefs::SetInt("indexQuestion2", 3);
    std::vector<int> drawn(3, 0);
    for (int i = 0; i < 60; ++i) ++drawn[static_cast<size_t>(bank->GetQuestion(2)->index)];
    for (int n : drawn) EXPECT_GT(n, 0) << "past the end, any question of the category may come";
    // A negative stored position must still give a question and not be used as an index.
    PlayerPrefs::SetInt("indexQuestion2", -4);
    EXPECT_NE(bank->GetQuestion(2), nullptr);

    // An empty category and numbers on either side of 0 to 4 all give null, so callers have to
    // check the result.
    EXPECT_EQ(bank->GetQuestion(0), nullptr) << "an empty category";
    EXPECT_EQ(bank->GetQuestion(5), nullptr);
    EXPECT_EQ(bank->GetQuestion(-1), nullptr);
}

// ---- The remote feed ----

constexpr const char* kFeedUrl = "https://trivia.test/api.php?amount=2";

// The reply pairs a question with three incorrect answers and one with a single incorrect answer,
// and both use HTML entities. The tests expect &quot; and &#039; alike to come out as a plain
// apostrophe.
const char* kFeedReply = R"({"response_code":0,"results":[
  {"category":"Art","type":"multiple","difficulty":"easy","question":"Who painted &quot;Guernica&quot;?",
   "correct_answer":"Picasso","incorrect_answers":["Dali","Miro","Goya"]},
  {"category":"Film","type":"boolean","difficulty":"hard","question":"It&#039;s a &quot;trap&quot;?",
   "correct_answer":"True","incorrect_answers":["False"]}]})";

class Feed : public TestWorld {
protected:
    // The object stays inactive until the URL is set, so the component does not begin work with an
    // empty address. The record put in beforehand shows whether a reply adds to the list or
    // replaces it.
    APITrivial* MakeFeed(const std::string& url = kFeedUrl) {
        GameObject* go = NewGameObject("Feed");
        go->SetActive(false);
        auto* feed = go->AddComponent<APITrivial>();
        feed->URL = url;
        feed->listQuestions.push_back(QA{7, "Kept?", "Yes", "No"});
        go->SetActive(true);
        return feed;
    }
};

TEST_F(Feed, TheReplyBecomesTwoAnswerRecords) {
    http().SetReply(kFeedUrl, 200, kFeedReply);
    APITrivial* feed = MakeFeed();
    EXPECT_EQ(APITrivial::instance.get(), feed);
    Step(2);
    ASSERT_EQ(http().requests().size(), 1u);
    ASSERT_EQ(feed->listQuestions.size(), 3u);
    const QA& first = feed->listQuestions[1];
    // Indexes count from 0 within the reply; they do not follow on from the 7 of the record
    // already in the list.
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(first.question, "Who painted 'Guernica'?");
    EXPECT_EQ(first.goodAnswer, "Picasso");
    // The wrong answer is drawn at random from the three, so each of them is accepted here.
    EXPECT_TRUE(first.wrongAnswer == "Dali" || first.wrongAnswer == "Miro" || first.wrongAnswer == "Goya");
    const QA& second = feed->listQuestions[2];
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.question, "It's a 'trap'?");
    EXPECT_EQ(second.wrongAnswer, "False");
    EXPECT_FALSE(feed->requestPending());
}

TEST_F(Feed, TheWrongAnswerIsDrawnAmongTheIncorrectOnes) {
    std::vector<int> seen(3, 0);
    const std::vector<std::string> wrong = {"Dali", "Miro", "Goya"};
    // Fixed seeds make the draws repeatable, so this test gives the same result on every run.
    // ReadQuestions is called directly, without any request.
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        std::vector<QA> out;
        std::string why;
        ASSERT_TRUE(APITrivial::ReadQuestions(kFeedReply, out, why)) << why;
        for (size_t i = 0; i < wrong.size(); ++i) seen[i] += out[0].wrongAnswer == wrong[i];
    }
    for (int n : seen) EXPECT_GT(n, 0);
}

TEST_F(Feed, AFailedOrGarbageReplyIsAClearErrorAndLosesNothing) {
    // The cases cover a bad status, a body that is not JSON, JSON of the wrong shape and a nonzero
    // response_code. In "a bad second result" the first result is sound, yet it is not kept: a
    // reply is taken whole or not at all.
    struct Case {
        const char* name;
        long status;
        const char* body;
        const char* log;
    } const cases[] = {
        {"server error", 500, "{}", "HTTP error 500"},
        {"not json", 200, "<html>", "Could not get geo data: the reply is not JSON"},
        {"results not a list", 200, R"({"response_code":0,"results":{}})", "Could not get geo data: "},
        {"no wrong answers", 200,
         R"({"response_code":0,"results":[{"question":"Q","correct_answer":"A","incorrect_answers":[]}]})",
         "results[0] has no incorrect_answers"},
        {"a bad second result", 200,
         R"({"response_code":0,"results":[{"question":"Q","correct_answer":"A","incorrect_answers":["B"]},)"
         R"({"question":"","correct_answer":"A","incorrect_answers":["B"]}]})",
         "results[1] has no question or no correct_answer"},
        {"answers of the wrong type", 200,
         R"({"response_code":0,"results":[{"question":"Q","correct_answer":"A","incorrect_answers":[1]}]})",
         "Could not get geo data: "},
        {"no results", 200, R"({"response_code":1,"results":[]})", "response_code 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearSink();
        http().SetReply(kFeedUrl, c.status, c.body);
        APITrivial* feed = MakeFeed();
        Step(2);
        EXPECT_TRUE(Log::Contains(c.log)) << c.log;
        // A size of one means that only the record from MakeFeed is left, so the failed reply
        // neither added nor removed anything.
        ASSERT_EQ(feed->listQuestions.size(), 1u);
        EXPECT_EQ(feed->listQuestions[0].question, "Kept?");
        Destroy(feed->gameObject());
        Step();
    }
}

// An address set on the component comes first, and the settings are used only when it is empty.
// With neither, or with plain http to another host, the feed logs the reason and sends no request.
TEST_F(Feed, TheAddressComesFromTheLevelDataElseTheSettings) {
    ServiceSettings settings;
    settings.triviaFeedUrl = "https://settings.test/api";
    Services::SetSettings(settings);
    MakeFeed("");
    Step();
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].url, "https://settings.test/api");

    // Emptying both the settings and the recorded requests lets the next check start from zero.
    Services::SetSettings(ServiceSettings{});
    http().Clear();
    MakeFeed("");
    Step();
    EXPECT_TRUE(http().requests().empty());
    EXPECT_TRUE(Log::Contains("TRIVIA FEED URL NOT SET"));

    MakeFeed("http://trivia.test/api");
    Step();
    EXPECT_TRUE(http().requests().empty());
    EXPECT_TRUE(Log::Contains("TRIVIA FEED URL REFUSED (https only) : http://trivia.test/api"));
}

TEST_F(Feed, ItReadsALocalServersReply) {
    LocalHttpServer server;
    ASSERT_TRUE(server.ok());
    server.Route("/api.php", {200, kFeedReply, 0, LocalHttpServer::ReplyKind::Normal, {}});
    CurlHttpClient client;
    // The real client must be in place before the feed is made, because the feed sends its request
    // through whatever client Services holds.
    Services::SetHttp(&client);
    APITrivial* feed = MakeFeed(server.Url("/api.php"));
    // The first step sends the request, the wait lets the transfer finish, and the step after it
    // lets the feed take the reply.
    Step();
    ASSERT_TRUE(client.WaitUntilIdle(std::chrono::seconds(20)));
    Step();
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(feed->listQuestions.size(), 3u);
    // The client is a local object, so Services gets the fixture's client back before this one is
    // destroyed; otherwise it would keep a dangling pointer.
    client.Shutdown();
    Services::SetHttp(&http());
}

// ---- Addresses ----

TEST(RemoteAddress, HttpsAnywherePlainHttpOnlyOnThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://geo.test/json/", true},
        {"HTTPS://geo.test", true},
        {"http://127.0.0.1:8080/json/", true},
        {"http://127.12.0.9/", true},
        {"http://localhost:99", true},
        {"http://[::1]:99/x", true},
        {"http://geo.test/json/", false},
        {"http://127.0.0.1.evil.test/", false},
        {"http://127.0.0/", false},
        {"http://evil.test@127.0.0.1/", true},  // the host is what is contacted
        {"http://127.0.0.1@evil.test/", false},
        {"https://", false},
        {"ftp://geo.test", false},
        {"file:///etc/passwd", false},
        {"https://geo.test/a b", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(RemoteAddress::IsSecureOrLocal(url), allowed) << url;
    // Trailing slashes of the base are dropped before the path is added, so two, one or none of
    // them still leave a single slash at the join.
    EXPECT_EQ(RemoteAddress::WithPath("https://geo.test//", "/json/"), "https://geo.test/json/");
    EXPECT_EQ(RemoteAddress::WithPath("https://geo.test", "/json/"), "https://geo.test/json/");
}

}  // namespace
