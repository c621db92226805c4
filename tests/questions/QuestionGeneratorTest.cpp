// What the generated question files ask: facts as of the day they are made, continents only for countries
// wholly in one, the regions each language names, and large cities players know.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "questions/QuestionFileReader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(QC_SOURCE_DIR) / "content";
const fs::path kTool = fs::path(QC_BINARY_DIR) / "quizcrowd-content";

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<TriviaQuestion> Questions(const fs::path& file) {
    const std::string text = ReadAll(file);
    return QuestionFileReader::Read(text).rows;
}

std::vector<TriviaQuestion> Shipped(const std::string& name) {
    return Questions(kContent / "questions" / name);
}

const TriviaQuestion* Find(const std::vector<TriviaQuestion>& rows, const std::string& question) {
    for (const TriviaQuestion& q : rows)
        if (q.Question == question) return &q;
    return nullptr;
}

bool Offers(const TriviaQuestion& q, const std::string& answer) {
    if (q.GoodAnswer == answer) return true;
    for (const std::string& w : q.AlternateAnswer)
        if (w == answer) return true;
    return false;
}

// The US questions generated as of `date` into a fresh folder, removed with the object.
class DatedRun {
public:
    explicit DatedRun(const std::string& date) {
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("qc_generate_dated_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        const std::string command = "\"" + kTool.string() + "\" generate-questions --languages US --date " + date +
                                    " --out \"" + folder.string() + "\" > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        rows = Questions(folder / "questions" / "QuestionsUS.txt");
        sources = ReadAll(folder / "questions" / "SOURCES.txt");
    }
    ~DatedRun() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    int exitCode = -1;
    std::vector<TriviaQuestion> rows;
    std::string sources;
};

TEST(QuestionGenerator, BulgariaPaysInEurosFromTheFirstOfJanuary2026) {
    ASSERT_TRUE(fs::is_regular_file(kTool)) << kTool;
    const std::string question = "Which currency is used in this country: Bulgaria?";
    const DatedRun before("2025-12-31");
    const DatedRun after("2026-01-01");
    ASSERT_EQ(before.exitCode, 0);
    ASSERT_EQ(after.exitCode, 0);
    ASSERT_GT(before.rows.size(), 1000u);
    ASSERT_GT(after.rows.size(), 1000u);

    // The lev names its country, so the old question is not asked at all; the euro is.
    const TriviaQuestion* old = Find(before.rows, question);
    EXPECT_TRUE(old == nullptr || old->GoodAnswer != "Euro");
    const TriviaQuestion* now = Find(after.rows, question);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GoodAnswer, "Euro");
    for (const TriviaQuestion& q : after.rows) EXPECT_FALSE(Offers(q, "Bulgarian Lev")) << q.Question;

    // The note of sources names the change only once it is in effect.
    EXPECT_EQ(before.sources.find("BG -> EUR"), std::string::npos);
    EXPECT_NE(after.sources.find("BG -> EUR"), std::string::npos);
}

TEST(QuestionGenerator, ContinentsAreAskedOnlyOfOneContinentCountriesInEachLanguagesRegions) {
    const std::vector<TriviaQuestion> english = Shipped("QuestionsUS.txt");
    const std::string prefix = "Which continent is this country in: ";
    int asked = 0;
    for (const TriviaQuestion& q : english) {
        if (q.Question.rfind(prefix, 0) != 0) continue;
        ++asked;
        for (const char* country : {"Egypt", "Indonesia", "Timor-Leste", "Trinidad and Tobago", "Panama", "Russia",
                                    "Türkiye", "Kazakhstan"})
            EXPECT_NE(q.Question, prefix + country + "?");
    }
    EXPECT_GE(asked, 150);
    const TriviaQuestion* cubaEn = Find(english, prefix + "Cuba?");
    ASSERT_NE(cubaEn, nullptr);
    EXPECT_EQ(cubaEn->GoodAnswer, "North America");

    // Spanish and Portuguese count Central America and the Caribbean apart, and never offer North America
    // for a country there.
    struct RegionCase {
        const char* file;
        const char* question;
        const char* answer;
        const char* notOffered;
    };
    const RegionCase cases[] = {
        {"QuestionsESP.csv", "¿En qué región del mundo está este país: Cuba?", "Caribe", "América del Norte"},
        {"QuestionsESP.csv", "¿En qué región del mundo está este país: Guatemala?", "Centroamérica",
         "América del Norte"},
        {"QuestionsESP.csv", "¿En qué región del mundo está este país: México?", "América del Norte", "Centroamérica"},
        {"QuestionsPOR.csv", "Em que região do mundo fica este país: Cuba?", "Caribe", "América do Norte"},
        {"QuestionsPOR.csv", "Em que região do mundo fica este país: Guatemala?", "América Central", "América do Norte"},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(c.question);
        const std::vector<TriviaQuestion> rows = Shipped(c.file);
        const TriviaQuestion* q = Find(rows, c.question);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->GoodAnswer, c.answer);
        EXPECT_FALSE(Offers(*q, c.notOffered));
    }
}

TEST(QuestionGenerator, CitiesAreLargeWellKnownPlacesUnderTheirCurrentNames) {
    const std::vector<TriviaQuestion> english = Shipped("QuestionsUS.txt");
    const std::string prefix = "Which country is this city in: ";
    for (const char* city : {"Moscow", "Toronto", "Sydney", "São Paulo", "Tokyo", "Cairo", "London"})
        EXPECT_NE(Find(english, prefix + city + "?"), nullptr) << city;
    // London, Canada is far smaller: London is asked, but Canada is never offered for it. Hyderabad is a
    // large city of India and of Pakistan: either answer would be right.
    const TriviaQuestion* london = Find(english, prefix + "London?");
    ASSERT_NE(london, nullptr);
    EXPECT_FALSE(Offers(*london, "Canada"));
    EXPECT_EQ(Find(english, prefix + "Hyderabad?"), nullptr);
    for (const char* place : {"Adak", "Atikokan", "Blanc-Sablon", "Busingen", "Azores", "Galapagos", "Kamchatka"})
        EXPECT_EQ(Find(english, prefix + place + "?"), nullptr) << place;
    int cities = 0;
    for (const TriviaQuestion& q : english) cities += q.Question.rfind(prefix, 0) == 0 ? 1 : 0;
    EXPECT_GE(cities, 150);

    // Korean names as the Korean foreign ministry writes them today.
    const std::vector<TriviaQuestion> korean = Shipped("QuestionsKOR.csv");
    bool kyiv = false;
    for (const TriviaQuestion& q : korean) {
        for (const char* old : {"사이공", "랑군", "키예프", "터키"}) {
            EXPECT_EQ(q.Question.find(old), std::string::npos) << q.Question;
            EXPECT_FALSE(Offers(q, old)) << q.Question;
            for (const std::string& w : q.AlternateAnswer) EXPECT_EQ(w.find(old), std::string::npos) << w;
            EXPECT_EQ(q.GoodAnswer.find(old), std::string::npos) << q.GoodAnswer;
        }
        kyiv = kyiv || q.Question.find("키이우") != std::string::npos;
    }
    EXPECT_TRUE(kyiv);
}

TEST(QuestionGenerator, NoCurrencyAnswerRepeatsItsCountry) {
    // The currency questions whose answer is named after the country ("South African Rand") are not asked.
    struct Case {
        const char* file;
        const char* question;
    };
    const Case cases[] = {
        {"QuestionsUS.txt", "Which currency is used in this country: South Africa?"},
        {"QuestionsUS.txt", "Which currency is used in this country: Japan?"},
        {"QuestionsUS.txt", "Which currency is used in this country: United States?"},
        {"QuestionsDE.csv", "Welche Währung hat dieses Land: Südafrika?"},
        {"QuestionsRUS.csv", "Какая валюта используется в этой стране: Япония?"},
        {"QuestionsJAP.csv", "南アフリカの通貨はどれですか？"},
    };
    for (const Case& c : cases) EXPECT_EQ(Find(Shipped(c.file), c.question), nullptr) << c.question;
    // A currency that also pays there is no wrong answer: the rand is Lesotho's answer, the loti not offered.
    const std::vector<TriviaQuestion> rows = Shipped("QuestionsUS.txt");
    const TriviaQuestion* lesotho = Find(rows, "Which currency is used in this country: Lesotho?");
    ASSERT_NE(lesotho, nullptr);
    EXPECT_EQ(lesotho->GoodAnswer, "South African Rand");
    EXPECT_FALSE(Offers(*lesotho, "Lesotho Loti"));
    // A currency that does not name its country is still asked.
    const std::vector<TriviaQuestion> english = Shipped("QuestionsUS.txt");
    const TriviaQuestion* spain = Find(english, "Which currency is used in this country: Spain?");
    ASSERT_NE(spain, nullptr);
    EXPECT_EQ(spain->GoodAnswer, "Euro");
}

}  // namespace

namespace {

TEST(QuestionGenerator, PicturesAndDataCarryTheirLicences) {
    const fs::path pictures = kContent / "ImageQuestions_Sprites";
    int emoji = 0;
    for (const auto& entry : fs::directory_iterator(pictures))
        emoji += entry.path().filename().string().rfind("emoji_", 0) == 0 ? 1 : 0;
    EXPECT_GE(emoji, 150);
    const std::string emojiLicence = ReadAll(pictures / "LICENSE-emoji.txt");
    EXPECT_NE(emojiLicence.find("Apache"), std::string::npos);
    EXPECT_NE(emojiLicence.find("fonts-noto-color-emoji"), std::string::npos);
    const std::string sources = ReadAll(kContent / "questions" / "SOURCES.txt");
    for (const char* mention : {"GeoNames", "CC BY 4.0", "kalzium-data", "Blue Obelisk", "CLDR", "BG -> EUR"})
        EXPECT_NE(sources.find(mention), std::string::npos) << mention;
}

}  // namespace
