// Runs the built content tool as authors do and reads what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "QuestionFixtures.h"
#include "TestWorld.h"
#include "questions/QuestionManager_V2_TRIV.h"

namespace {
namespace fs = std::filesystem;

// A `status` of -1 stands for no exit code at all: the pipe could not be opened, or the tool ended
// by a signal. It can't be mistaken for the 0, 1 and 2 that the tests expect.
struct ToolRun {
    int status = -1;
    std::string out;
};

// The tool's exit status and stdout; stderr goes to `errFile`.
ToolRun RunTool(const std::string& args, const fs::path& errFile) {
    // The binary and the stderr path are quoted here, but `args` is pasted in as it is, so callers
    // put their own quotes around paths. `2>` empties the file first, so it holds the messages of
    // the latest run alone.
    const std::string command =
        std::string("'") + QC_BINARY_DIR + "/quizcrowd-content' " + args + " 2>'" + errFile.string() + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Everything is read before `pclose`, so a long output can't leave the tool blocked on a full
    // pipe or cut off in mid-write.
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // `pclose` gives a wait status, not an exit code; the exit code is in it only if the process
    // ended by itself.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Binary mode keeps the bytes as written. A file that can't be opened gives an empty string, so a
// search in it fails instead of crashing.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each row must end in a line break; text after the last one is ignored. For "{}\n{}\n" the breaks
// are at 2 and 5, so the pieces start at 0 and 3 and two rows come back. A line that isn't JSON
// throws and fails the test.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> rows;
    size_t start = 0;
    for (size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start)) {
        rows.push_back(nlohmann::json::parse(out.substr(start, end - start)));
        start = end + 1;
    }
    return rows;
}

const std::string kFixtures = std::string(QC_SOURCE_DIR) + "/tests/questions/fixtures/";

class ContentTool : public TestWorld {
protected:
    // All runs in a test share this file, so its text has to be checked before the next `RunTool`.
    fs::path Err() const { return dataDir() / "stderr.txt"; }
};

TEST_F(ContentTool, CheckPrintsEachRowWithTheStagingFields) {
    const ToolRun run = RunTool("check '" + kFixtures + "QuestionsExamples.txt'", Err());
    EXPECT_EQ(run.status, 0) << ReadAll(Err());
    const auto rows = JsonLines(run.out);
    // An ASSERT, since the rows are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["Question"], "Who said \"Eureka\"?");
    EXPECT_EQ(rows[0]["nameImageQuestion"], "");
    EXPECT_EQ(rows[1]["Question"], "Red, green or blue?");
    EXPECT_EQ(rows[1]["GoodAnswer"], "Blue");
    EXPECT_EQ(rows[1]["AlternateAnswer"], nlohmann::json::array({"Red", "Green", "Yellow"}));
    EXPECT_EQ(rows[1]["nameImageQuestion"], "flag") << "no carriage return left from the CRLF file";
    EXPECT_EQ(rows[2]["nameImageQuestion"], "map.old");
}

TEST_F(ContentTool, CheckReportsTheLineThatStopsTheConversion) {
    const ToolRun run = RunTool("check '" + kFixtures + "QuestionsShortLine.csv'", Err());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(JsonLines(run.out).size(), 2u) << "the rows before the stop";
    EXPECT_NE(ReadAll(Err()).find("QuestionsShortLine.csv:3:"), std::string::npos) << ReadAll(Err());

    const ToolRun missing = RunTool("check '" + (dataDir() / "none.txt").string() + "'", Err());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(ReadAll(Err()).find("cannot be read"), std::string::npos);
    // Status 2 marks a command line that can't be used, here a missing file name; status 1 marks
    // work that failed.
    EXPECT_EQ(RunTool("check", Err()).status, 2);
}

TEST_F(ContentTool, ConvertWritesTheListTheGameHolds) {
    const fs::path root = fixtures::UseContentRoot(dataDir() / "content");
    fixtures::WriteAllLanguages(root, 12);
    // Replaces the Italian list with two questions. The second ends in an empty picture field,
    // which still counts as a field.
    fixtures::WriteFile(fixtures::QuestionPath(root, QuestionLanguage::ITA),
                        "0,Con immagine?,A,B,C,D,flag.png\n1,Senza?,A,B,C,D,");
    fixtures::WritePicture(root, "flag.png");

    const ToolRun run = RunTool("convert ITA --content '" + root.string() + "'", Err());
    ASSERT_EQ(run.status, 0) << ReadAll(Err());
    const auto list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["questionImageName"], "flag");
    EXPECT_EQ(list[1]["index"], 1);

    // With the shuffle, the same order as the game's load gives.
    const fs::path out = dataDir() / "de.json";
    ASSERT_EQ(
        RunTool("convert DE --shuffle --content '" + root.string() + "' --out '" + out.string() + "'", Err())
            .status,
        0);
    // The game's own loader serves as the reference: both sides shuffle, and the lists are
    // compared position by position.
    auto* bank = NewGameObject("Questions")->AddComponent<QuestionManager_V2_TRIV>();
    bank->ShuffleQuestions = true;
    bank->LoadContent();
    const auto written = nlohmann::json::parse(ReadAll(out));
    const auto& game = bank->ListQuestion(QuestionLanguage::DE);
    ASSERT_EQ(written.size(), game.size());
    for (size_t i = 0; i < game.size(); ++i) {
        EXPECT_EQ(written[i]["index"], game[i].index);
        EXPECT_EQ(written[i]["question"], game[i].question);
    }

    // The final line break opens an empty second line, which splits into one field and is refused.
    fixtures::WriteFile(fixtures::QuestionPath(root, QuestionLanguage::US), "0,q,a,b,c,d,\n");
    EXPECT_EQ(RunTool("convert US --content '" + root.string() + "'", Err()).status, 1);
    EXPECT_NE(ReadAll(Err()).find("line 2 has 1 field(s)"), std::string::npos);
    EXPECT_EQ(RunTool("convert XX", Err()).status, 2);
}

TEST_F(ContentTool, PopulateTradKeysReportsRowsAndFaults) {
    const fs::path good = dataDir() / "good.csv";
    fixtures::WriteFile(good,
                        "Play,Spielen,Jugar,Gioca,K,J,Jogar,R,Jouer,C\nShop,L,T,N,K,J,Loja,R,Boutique,C\n");
    const ToolRun run = RunTool("populate-trad-keys '" + good.string() + "'", Err());
    EXPECT_EQ(run.status, 0) << ReadAll(Err());
    const auto table = nlohmann::json::parse(run.out);
    // The array counts the key as position 0: Play 0, Spielen 1, up to Jouer 8 and C 9.
    EXPECT_EQ(table["Play"][8], "Jouer");
    EXPECT_TRUE(table.contains("")) << "the final line break is the row of the empty key";
    // Two written rows and the empty one after the last line break make 3.
    EXPECT_NE(ReadAll(Err()).find("3 row(s)"), std::string::npos);

    const fs::path bad = dataDir() / "bad.csv";
    fixtures::WriteFile(bad,
                        "Play,a,b,c,d,e,f,g,h,i\nOops,a\nPlay,x,b,c,d,e,f,g,h,i\nLater,a,b,c,d,e,f,g,h,i");
    EXPECT_EQ(RunTool("populate-trad-keys '" + bad.string() + "'", Err()).status, 1);
    const std::string err = ReadAll(Err());
    EXPECT_NE(err.find("fewer than 10 fields: 2"), std::string::npos) << err;
    EXPECT_NE(err.find("bad.csv:3: key \"Play\""), std::string::npos) << err;
}

}  // namespace
