// The shipped question files, pictures, tutorial questions and translation table are well formed, and the
// question generator gives the same files for the same seed.
#include <gtest/gtest.h>

#include "questions/QuestionFileReader.h"
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(QC_SOURCE_DIR) / "content";
const fs::path kTool = fs::path(QC_BINARY_DIR) / "quizcrowd-content";

struct LanguageFile {
    const char* suffix;
    const char* extension;
};
// The suffix is used twice, in the question file's name and as the language's key in
// tutorials.json, and the table's size is also the number of tutorials expected. A language added
// here therefore needs a question file, a tutorial entry and generator output under the same
// suffix.
constexpr LanguageFile kLanguageFiles[] = {{"US", ".txt"},  {"FR", ".txt"},  {"DE", ".csv"},  {"ESP", ".csv"},
                                           {"POR", ".csv"}, {"RUS", ".csv"}, {"ITA", ".csv"}, {"KOR", ".csv"},
                                           {"JAP", ".csv"}, {"CHIN", ".csv"}};

std::string QuestionFileName(const LanguageFile& l) {
    return std::string("Questions") + l.suffix + l.extension;
}

// Binary mode keeps line breaks as stored, so SplitLines and the byte comparisons see the real
// file. A file that cannot be opened gives an empty string and no error, so a caller that needs it
// must check for that itself.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Lines cut at "\r\n", "\n" and "\r", "\r\n" counting as one break; a final break leaves an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
    // Starting with one empty line keeps back() valid and makes empty text count as one empty
    // line. "a\r\nb\n" gives "a", "b" and "".
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else
            lines.back() += text[i];
    }
    return lines;
}

// Quotes get no special treatment, so a comma inside them cuts too. The result has one field more
// than the line has commas: "a,,b" gives "a", "" and "b", and an empty line gives one empty field.
std::vector<std::string> SplitAtCommas(const std::string& line) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// A question line read the way the game reads it: fields from both ends, the question joined back and
// unwrapped from double quotes, the image name without its extension.
struct ParsedLine {
    std::size_t fieldCount = 0;
    std::string number, question, good;
    std::array<std::string, 3> wrong;
    std::string image;
};

ParsedLine ParseQuestionLine(const std::string& line) {
    const std::vector<std::string> f = SplitAtCommas(line);
    ParsedLine p;
    p.fieldCount = f.size();
    // Seven fields are the least that hold a number, one piece of question, four answers and an
    // image. A shorter line returns with only fieldCount set, so callers must check that count
    // before they trust the rest.
    if (f.size() < 7) return p;
    const std::size_t n = f.size();
    p.number = f[0];
    // The last five fields are the answers and the image, so the question runs from field 1 to n -
    // 6. "3,One, two?,A,B,C,D,p.png" has eight fields: i takes 1 and 2, the question becomes "One,
    // two?" again, and the good answer is field 3, "A".
    for (std::size_t i = 1; i + 5 < n; ++i) p.question += (i > 1 ? "," : "") + f[i];
    // Without the length check a question that is a single quote mark would count as both its own
    // opening and closing quote, and the length given to substr would wrap round.
    if (p.question.size() >= 2 && p.question.front() == '"' && p.question.back() == '"') {
        std::string inner = p.question.substr(1, p.question.size() - 2), unquoted;
        for (std::size_t i = 0; i < inner.size(); ++i) {
            unquoted += inner[i];
            // The second quote of a doubled pair is skipped, so an inner text of a ""b"" c becomes
            // a "b" c.
            if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
        }
        p.question = unquoted;
    }
    p.good = f[n - 5];
    p.wrong = {f[n - 4], f[n - 3], f[n - 2]};
    p.image = f[n - 1];
    const std::size_t dot = p.image.rfind('.');
    // Only the last extension goes, so "a.b.png" becomes "a.b", the same name PictureNames gets
    // from stem(). A name whose only dot comes first is kept whole.
    if (dot != std::string::npos && dot > 0) p.image = p.image.substr(0, dot);
    return p;
}

// Answers that share a line belong to one kind of answer (countries, continents, currencies); a question's
// kind is its answers' group and whether it shows a picture.
class AnswerGroups {
public:
    // Pointing one root at the other merges the two whole groups. Join(x, y) followed by Join(y,
    // z) leaves x, y and z with the same root, although x and z never shared a line. Joining two
    // members of one group only points its root at itself again.
    void Join(const std::string& a, const std::string& b) { parent[Root(a)] = Root(b); }
    // An answer seen for the first time becomes its own root. Otherwise the walk climbs until an
    // entry is its own parent, then stores that root directly to shorten the next walk. A later
    // Join can change a root, so roots are only comparable once the joins are done.
    std::string Root(const std::string& a) {
        if (parent.emplace(a, a).second) return a;
        std::string r = a;
        while (parent[r] != r) r = parent[r];
        parent[a] = r;
        return r;
    }

private:
    std::map<std::string, std::string> parent;
};

// The names carry no extension, to match ParsedLine::image. The extension must be lower-case
// ".png", subfolders are not searched, and a missing folder throws.
std::set<std::string> PictureNames(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") names.insert(entry.path().stem().string());
    return names;
}

// Each file is read twice, by this file's small parser and by the game's QuestionFileReader, and
// the rows are compared, so a change to the line format has to be made in both.
TEST(GeneratedContent, EveryQuestionFileParsesIntoSoundQuestions) {
    const std::set<std::string> pictures = PictureNames(kContent / "ImageQuestions_Sprites");
    for (const LanguageFile& language : kLanguageFiles) {
        SCOPED_TRACE(language.suffix);
        const fs::path file = kContent / "questions" / QuestionFileName(language);
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const std::string text = ReadAll(file);
        // This has to stop the test, because back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        EXPECT_NE(text.back(), '\n') << "a final line break would be read as an empty question";
        const std::vector<std::string> lines = SplitLines(text);
        EXPECT_GE(lines.size(), 800u);

        std::vector<ParsedLine> parsed;
        AnswerGroups groups;
        int flagQuestions = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ParsedLine p = ParseQuestionLine(lines[i]);
            // The count is asserted first because a short line leaves the other fields unfilled.
            // Asking for exactly seven also means that no shipped question or answer may contain a
            // comma.
            ASSERT_EQ(p.fieldCount, 7u) << "line " << i << ": " << lines[i];
            EXPECT_EQ(p.number, std::to_string(i)) << lines[i];
            EXPECT_FALSE(p.question.empty()) << lines[i];
            EXPECT_FALSE(p.good.empty()) << lines[i];
            // A set drops repeats, so a size of three means three different wrong answers.
            const std::set<std::string> wrong(p.wrong.begin(), p.wrong.end());
            EXPECT_EQ(wrong.size(), 3u) << "wrong answers repeat: " << lines[i];
            EXPECT_EQ(wrong.count(p.good), 0u) << "right answer among the wrong ones: " << lines[i];
            for (const std::string& w : p.wrong) {
                EXPECT_FALSE(w.empty()) << lines[i];
                groups.Join(p.good, w);
            }
            if (!p.image.empty()) {
                EXPECT_EQ(pictures.count(p.image), 1u) << "missing picture " << p.image;
                if (pictures.count(p.image) != 0) ++flagQuestions;
            }
            parsed.push_back(p);
        }
        EXPECT_GE(flagQuestions, 150);

        // The game's own reader takes every line, with the same fields.
        const QuestionFileReader::Result game = QuestionFileReader::Read(text);
        EXPECT_FALSE(game.stopped) << "the game's reader stops at line " << game.stopLine;
        // The loop below uses one index for both lists, so differing lengths must end the test
        // here.
        ASSERT_EQ(game.rows.size(), parsed.size());
        for (std::size_t i = 0; i < parsed.size(); ++i) {
            const TriviaQuestion& row = game.rows[i];
            EXPECT_EQ(row.Question, parsed[i].question) << "line " << i;
            EXPECT_EQ(row.GoodAnswer, parsed[i].good) << "line " << i;
            EXPECT_EQ(row.AlternateAnswer, std::vector<std::string>(parsed[i].wrong.begin(), parsed[i].wrong.end()))
                << "line " << i;
            EXPECT_EQ(row.nameImageQuestion, parsed[i].image) << "line " << i;
        }

        std::map<std::pair<std::string, bool>, int> kinds;
        // Roots are read only now, after the joins of the whole file. The picture flag splits a
        // group in two: questions with the same sort of answer count separately with and without
        // an image.
        for (const ParsedLine& p : parsed) ++kinds[{groups.Root(p.good), !p.image.empty()}];
        const auto sizable =
            std::count_if(kinds.begin(), kinds.end(), [](const auto& k) { return k.second >= 50; });
        EXPECT_GE(sizable, 4) << "kinds of question with at least 50 lines";
    }
}

TEST(GeneratedContent, PictureFolderHoldsOnlyShownFlagsAndTheirLicence) {
    const fs::path folder = kContent / "ImageQuestions_Sprites";
    // This is the reverse of the check in the question file test: there each named image needs a
    // picture, here each picture needs a question. Lines without an image add an empty name, which
    // does no harm because only picture names are looked up.
    std::set<std::string> shown;
    for (const LanguageFile& language : kLanguageFiles)
        for (const std::string& line :
             SplitLines(ReadAll(kContent / "questions" / QuestionFileName(language))))
            shown.insert(ParseQuestionLine(line).image);
    for (const std::string& picture : PictureNames(folder))
        EXPECT_EQ(shown.count(picture), 1u) << picture << " is shown by no question";
    const std::string licence = ReadAll(folder / "LICENSE-flags.txt");
    EXPECT_NE(licence.find("public-domain"), std::string::npos);
}

TEST(GeneratedContent, TutorialQuestionsExistForEveryLanguage) {
    // With exceptions off, malformed or missing JSON yields a discarded value, which fails the
    // is_object check below as an ordinary assertion.
    const nlohmann::json tutorials =
        nlohmann::json::parse(ReadAll(kContent / "questions" / "tutorials.json"), nullptr,
                              /*allow_exceptions=*/false);
    ASSERT_TRUE(tutorials.is_object());
    // Together with the contains check for each language, the equal size rules out extra entries.
    EXPECT_EQ(tutorials.size(), std::size(kLanguageFiles));
    for (const LanguageFile& language : kLanguageFiles) {
        SCOPED_TRACE(language.suffix);
        // The table is const, and operator[] on a const object must not be given a missing key, so
        // this check has to come first.
        ASSERT_TRUE(tutorials.contains(language.suffix));
        const nlohmann::json& q = tutorials[language.suffix];
        ASSERT_TRUE(q.value("question", "").size() > 0);
        const std::string good = q.value("goodAnswer", "");
        EXPECT_FALSE(good.empty());
        ASSERT_TRUE(q.contains("wrongAnswer") && q["wrongAnswer"].is_array());
        // The tutorial sends the crowd onto the first trap, then the second: a two-answer question, so one
        // trap holds the right answer and the other the one wrong answer (the other two stay empty).
        ASSERT_EQ(q["wrongAnswer"].size(), 3u);
        std::vector<std::string> wrong;
        for (const auto& w : q["wrongAnswer"]) {
            ASSERT_TRUE(w.is_string());
            EXPECT_EQ(w.get<std::string>().find(','), std::string::npos);
            wrong.push_back(w.get<std::string>());
        }
        EXPECT_FALSE(wrong[0].empty());
        EXPECT_NE(wrong[0], good);
        EXPECT_EQ(wrong[1], "");
        EXPECT_EQ(wrong[2], "");
        // The default "x" makes a missing key fail: the entry must be present and empty.
        EXPECT_EQ(q.value("questionImageName", "x"), "");
    }
}

TEST(GeneratedContent, TranslationTableHasTenTextsOnEveryRow) {
    const std::string text = ReadAll(kContent / "Traduction.csv");
    ASSERT_FALSE(text.empty());
    std::set<std::string> keys;
    const std::vector<std::string> rows = SplitLines(text);
    EXPECT_GE(rows.size(), 100u);
    for (const std::string& row : rows) {
        const std::vector<std::string> fields = SplitAtCommas(row);
        // The first field is the key. Since SplitAtCommas ignores quotes, a comma inside a text
        // shows up here as an eleventh field, and a final line break as a row with a single field.
        ASSERT_EQ(fields.size(), 10u) << row;
        for (const std::string& f : fields) EXPECT_FALSE(f.empty()) << row;
        EXPECT_TRUE(keys.insert(fields[0]).second) << "key twice: " << fields[0];
    }
    // Texts the game's screens show by these very keys.
    for (const char* key :
         {"PLAY", "TAP TO CONTINUE", "NO THANKS", "LEVEL", "QUESTION", "PERFECT", "NEXT WORLD!",
          "How to play", "Ends in:", "SHOP", "Settings", "Daily reward", "Watch ad"})
        EXPECT_EQ(keys.count(key), 1u) << key;
}

// Runs the generator into a fresh folder; the folder is removed with the object.
class GeneratorRun {
public:
    // The process id separates test processes and the counter separates runs within one. The
    // arguments are pasted unquoted so that the shell splits them. The log lies beside the folder,
    // not in it, so that Files() and the exists checks see only what the generator wrote.
    explicit GeneratorRun(const std::string& arguments) {
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("qc_generate_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::remove_all(folder);
        const std::string command = "\"" + kTool.string() + "\" generate-questions --out \"" +
                                    folder.string() + "\" " + arguments + " > \"" +
                                    (folder.string() + ".log") + "\" 2>&1";
        // This is the raw result of std::system, whose encoding depends on the platform, so the
        // tests only compare it with zero.
        exitCode = std::system(command.c_str());
    }
    // The error_code overloads keep the destructor from throwing, also when the generator never
    // made the folder.
    ~GeneratorRun() {
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::remove(folder.string() + ".log", ec);
    }
    // Keys are relative to the run's folder, so runs in different folders can be compared. The
    // iterator throws if the folder is missing, so check exitCode first.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[fs::relative(entry.path(), folder).string()] = ReadAll(entry.path());
        return files;
    }

    fs::path folder;
    int exitCode = -1;
};

TEST(GeneratedContent, GeneratorIsDeterministicForASeed) {
    ASSERT_TRUE(fs::is_regular_file(kTool)) << kTool;
    const GeneratorRun first("--seed 7 --languages US,KOR");
    const GeneratorRun second("--seed 7 --languages US,KOR");
    const GeneratorRun other("--seed 8 --languages US,KOR");
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(other.exitCode, 0);
    const auto a = first.Files(), b = second.Files(), c = other.Files();
    ASSERT_TRUE(a.count("questions/QuestionsUS.txt") && a.count("questions/QuestionsKOR.csv"));
    EXPECT_EQ(a.count("questions/QuestionsFR.txt"), 0u) << "only the languages asked for are written";
    EXPECT_TRUE(a == b) << "same seed, different files";
    // Without a run under another seed, a generator that ignored its seed would pass the equality
    // check above.
    EXPECT_NE(a.at("questions/QuestionsUS.txt"), c.at("questions/QuestionsUS.txt")) << "the seed is ignored";
}

TEST(GeneratedContent, ShippedFilesAreTheGeneratorsOutput) {
    ASSERT_TRUE(fs::is_regular_file(kTool)) << kTool;
    const GeneratorRun fresh("");
    ASSERT_EQ(fresh.exitCode, 0);
    for (const LanguageFile& language : kLanguageFiles) {
        const std::string name = QuestionFileName(language);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both whole files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(ReadAll(fresh.folder / "questions" / name) == ReadAll(kContent / "questions" / name))
            << name << " differs from a fresh run: regenerate with quizcrowd-content generate-questions";
    }
    // For pictures only the set of names is compared, not their bytes.
    EXPECT_EQ(PictureNames(fresh.folder / "ImageQuestions_Sprites"),
              PictureNames(kContent / "ImageQuestions_Sprites"));
}

TEST(GeneratedContent, GeneratorRefusesBadArguments) {
    ASSERT_TRUE(fs::is_regular_file(kTool)) << kTool;
    for (const char* arguments :
         {"--seed twelve", "--languages XX", "--bogus 1", "--seed", "--date 2026-02-30", "--date tomorrow"}) {
        const GeneratorRun run(arguments);
        EXPECT_NE(run.exitCode, 0) << arguments;
        // A refused command must fail before it writes anything, so a nonzero exit that leaves a
        // questions folder behind is a failure too.
        EXPECT_FALSE(fs::exists(run.folder / "questions")) << arguments;
    }
}

}  // namespace
