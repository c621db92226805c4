// quizcrowd-content audit: the shipped question files pass it with eight categories or more, and it finds
// each fault a player would meet in a small file that holds just that fault.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both folders are macros set by the build and must be string literals. The question files come
// from the source tree, the tool from the build tree, so the tool has to be built before these
// tests run.
const fs::path kContent = fs::path(QC_SOURCE_DIR) / "content";
const fs::path kTool = fs::path(QC_BINARY_DIR) / "quizcrowd-content";

const char* const kShippedFiles[] = {"QuestionsUS.txt",  "QuestionsFR.txt",  "QuestionsDE.csv",  "QuestionsESP.csv",
                                     "QuestionsPOR.csv", "QuestionsRUS.csv", "QuestionsITA.csv", "QuestionsKOR.csv",
                                     "QuestionsJAP.csv", "QuestionsCHIN.csv"};

// Reads in binary so that the bytes arrive unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct ToolResult {
    // Stays -1 when the tool did not end by itself, for example after a signal, so it matches none
    // of the expected codes.
    int exitCode = -1;
    std::string output;
};

// Runs the content tool with `arguments`; its standard output and error together.
ToolResult RunTool(const std::string& arguments) {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for calls within one process.
    static int counter = 0;
    const fs::path log = fs::temp_directory_path() /
                         ("qc_audit_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".log");
    // The arguments go to the shell as they are, so callers put quotes around their paths. The
    // order of the redirections matters: standard error follows standard output into the log only
    // if it comes second.
    const std::string command = "\"" + kTool.string() + "\" " + arguments + " > \"" + log.string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    ToolResult result;
    // std::system returns a wait status, not the exit code, so the code has to be taken out with
    // the macros.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadAll(log);
    std::error_code ec;
    // The overload with an error code does not throw, so a log that cannot be removed does not
    // fail the test.
    fs::remove(log, ec);
    return result;
}

// A folder of question files written for one test, removed with the object.
class Fixture {
public:
    // Makes a folder of its own for each object, since the file names have to stay the ones the
    // tool recognises. The object must not be copied: the copy's destructor would remove the
    // folder while the first still uses it.
    Fixture() {
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("qc_audit_files_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(folder);
    }
    ~Fixture() {
        // An exception leaving a destructor would end the whole test program, hence the overload
        // with an error code.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool is started on it.
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
    fs::path folder;
};

TEST(ContentAudit, ShippedFilesPassWithEightCategoriesOfAHundredAndFiftyQuestions) {
    ASSERT_TRUE(fs::is_regular_file(kTool)) << kTool;
    std::string files;
    for (const char* name : kShippedFiles) files += " \"" + (kContent / "questions" / name).string() + "\"";
    const ToolResult audit = RunTool("audit" + files);
    EXPECT_EQ(audit.exitCode, 0) << audit.output.substr(0, 4000);

    // "<file>: N questions" then "  <category> <count>" rows, per file.
    std::map<std::string, std::map<std::string, int>> counts;
    // Rows before the first header belong to no file and are passed over while this is empty.
    std::string current;
    std::stringstream lines(audit.output);
    for (std::string line; std::getline(lines, line);) {
        // The ending is ten characters long; the length check comes first so that the subtraction
        // cannot wrap on a shorter line. For "/a/QuestionsUS.txt: 900 questions" the part before
        // ": " is the path, and its file name becomes the key.
        if (line.size() > 10 && line.compare(line.size() - 10, 10, " questions") == 0) {
            current = fs::path(line.substr(0, line.find(": "))).filename().string();
        } else if (!current.empty() && line.rfind("  ", 0) == 0 && line.find("fault") == std::string::npos) {
            // Splitting at white space relies on category names being a single word.
            std::stringstream row(line);
            std::string category;
            int count = 0;
            row >> category >> count;
            counts[current][category] = count;
        }
    }
    for (const char* name : kShippedFiles) {
        SCOPED_TRACE(name);
        // Stops the test before counts[name] below would quietly add an empty entry for a file
        // missing from the report.
        ASSERT_EQ(counts.count(name), 1u) << audit.output.substr(0, 2000);
        int large = 0;
        for (const auto& [category, count] : counts[name]) large += count >= 150 ? 1 : 0;
        EXPECT_GE(large, 8) << "categories with 150 questions or more";
        EXPECT_EQ(counts[name].count("other"), 0u) << "lines that follow no known wording";
    }
}

// One small question file and the verdict expected for it. The file name matters as much as the
// text, since the tool takes the language from it.
struct AuditCase {
    const char* name;
    const char* file;
    const char* text;
    int exitCode;
    const char* expected;  // a text of the report; with exit 1, the only fault
};

TEST(ContentAudit, FindsEachFaultAndPassesSoundFiles) {
    ASSERT_TRUE(fs::is_regular_file(kTool)) << kTool;
    // Each line is an index, a question and its answers, the right one first, with a closing
    // comma. A faulty case must hold exactly one fault: the level of two categories alternates
    // flags and cities so that it does not also report two in a row. Hex escapes swallow any hex
    // digits after them, so the letter that follows one must not be a digit or a to f.
    const AuditCase cases[] = {
        {"answer given away", "QuestionsUS.txt", "0,Which country is this city in: Panama City?,Panama,Peru,Chile,Cuba,", 1,
         "gives its answer away: 'Panama'"},
        {"answer twice", "QuestionsUS.txt", "0,Which country is this city in: Lima?,Peru,Chile,chile,Cuba,", 1,
         "answer 'chile' twice"},
        {"empty answer", "QuestionsUS.txt", "0,Which country is this city in: Lima?,Peru,,Chile,Cuba,", 1, "empty answer"},
        {"too long for the sign", "QuestionsUS.txt",
         "0,Which country is this city in: Lima?,Peru,Chile,The United Kingdom of Great Britain and Northern Ireland,Cuba,",
         1, "does not fit the trap sign"},
        {"a letter the sign's font lacks", "QuestionsUS.txt",
         "0,Which country is this city in: Lima?,Peru,Chile,Cuba,Br\xf0\x9f\x90\xb6zil,", 1,
         "the sign's font has no U+1F436"},
        {"Latin letter in a Cyrillic word", "QuestionsRUS.csv",
         "0,В какой стране находится этот город: Лима?,Перу,Чили,K\xd1\x83\xd0\xb1\xd0\xb0,Бразилия,", 1,
         "Latin letters mixed into the word"},
        {"Latin word in Russian", "QuestionsRUS.csv",
         "0,В какой стране находится этот город: Лима?,Перу,Чили,Cuba,Бразилия,", 1, "Latin word 'Cuba' in RUS text"},
        {"space between CJK letters", "QuestionsJAP.csv", "0,リマはどの国の都市ですか？,ペルー,チリ ペソ,キューバ,ブラジル,", 1,
         "space between CJK letters"},
        {"English left in French", "QuestionsFR.txt",
         "0,Dans quel pays se trouve cette ville : Lima ?,Pérou,Chili,Cuba,South Sudan,", 1,
         "English word 'South' in FR text"},
        {"two of a category in a row", "QuestionsUS.txt",
         "0,Which country does this flag belong to?,Peru,Chile,Cuba,Brazil,\n"
         "1,Which country does this flag belong to?,Chile,Peru,Cuba,Brazil,",
         1, "two flags questions in a row"},
        {"a level of two categories", "QuestionsUS.txt",
         "0,Which country does this flag belong to?,Peru,Chile,Cuba,Brazil,\n"
         "1,Which country is this city in: Lima?,Peru,Chile,Cuba,Brazil,\n"
         "2,Which country does this flag belong to?,Chile,Peru,Cuba,Brazil,\n"
         "3,Which country is this city in: Santiago?,Chile,Peru,Cuba,Brazil,\n"
         "4,Which country does this flag belong to?,Cuba,Peru,Chile,Brazil,",
         1, "five questions in a row from 2 categories"},
        {"a line the game cannot read", "QuestionsUS.txt", "0,Which country is this city in: Lima?,Peru", 1,
         "the game's reader stops here"},
        {"Roman numerals and chemical symbols in CJK and Cyrillic text", "QuestionsCHIN.csv",
         "0,罗马数字XLII表示多少？,42,41,43,52,\n1,元素符号为Fe的化学元素是哪个？,铁,铜,镍,钴,\n2,这是哪个国家的国旗？,秘鲁,智利,古巴,巴西,", 0,
         "0 fault(s) in 1 file(s)"},
        {"a sound level of three categories", "QuestionsRUS.csv",
         "0,Какой химический элемент обозначается символом Fe?,Железо,Медь,Никель,Кобальт,\n"
         "1,Какое число записано римскими цифрами как XIV?,14,15,13,24,\n"
         "2,В какой стране находится этот город: Лима?,Перу,Чили,Куба,Бразилия,\n"
         "3,У какого химического элемента атомный номер 26?,Железо,Медь,Никель,Кобальт,\n"
         "4,Какое это число: сорок два?,42,41,43,52,",
         0, "0 fault(s) in 1 file(s)"},
    };
    for (const AuditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, as many of them write the same file name.
        const Fixture fixture;
        const fs::path file = fixture.Write(c.file, c.text);
        const ToolResult audit = RunTool("audit \"" + file.string() + "\"");
        EXPECT_EQ(audit.exitCode, c.exitCode) << audit.output;
        EXPECT_NE(audit.output.find(c.expected), std::string::npos) << audit.output;
        // The total proves that the expected fault is the only one, which the search for its text
        // alone would not show.
        if (c.exitCode == 1) {
            EXPECT_NE(audit.output.find("1 fault(s) in 1 file(s)"), std::string::npos) << audit.output;
        }
    }
}

TEST(ContentAudit, NeedsTheLanguageOfAFileAndReportsUnreadableFiles) {
    ASSERT_TRUE(fs::is_regular_file(kTool)) << kTool;
    const Fixture fixture;
    // The text is sound and only the name says nothing about the language, so the refusal comes
    // from the name and the same file passes once the language is given.
    const fs::path file = fixture.Write("mine.csv", "0,Which country is this city in: Lima?,Peru,Chile,Cuba,Brazil,");
    const ToolResult unnamed = RunTool("audit \"" + file.string() + "\"");
    EXPECT_EQ(unnamed.exitCode, 2) << unnamed.output;
    EXPECT_NE(unnamed.output.find("cannot tell its language"), std::string::npos) << unnamed.output;

    const ToolResult named = RunTool("audit --language US \"" + file.string() + "\"");
    EXPECT_EQ(named.exitCode, 0) << named.output;
    EXPECT_NE(named.output.find("cities"), std::string::npos) << named.output;

    // This name does tell the language, so what fails is the reading. That counts as a fault in
    // the content, exit code 1, while 2 stands for a call the tool cannot carry out.
    const ToolResult missing = RunTool("audit \"" + (fixture.folder / "QuestionsUS.txt").string() + "\"");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("cannot be read"), std::string::npos) << missing.output;

    // No files at all, and a language code the tool does not know.
    EXPECT_EQ(RunTool("audit").exitCode, 2);
    EXPECT_EQ(RunTool("audit --language XX \"" + file.string() + "\"").exitCode, 2);
}

}  // namespace
