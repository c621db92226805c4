// The text-fit authoring command: the shipped translations all fit their controls at the smallest
// size, and a translation too long for its control is named with its language.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProcessRunner.h"

namespace {
namespace fs = std::filesystem;

ProcessResult TextFit(const std::vector<std::string>& extra, const fs::path& log) {
    std::vector<std::string> args = {"text-fit"};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(QC_BINARY_DIR "/quizcrowd-content", args, log);
}

TEST(TextFitCommand, EveryShippedTranslationFitsItsControl) {
    const fs::path log = fs::temp_directory_path() / "qc_text_fit_shipped.log";
    const ProcessResult r = TextFit({}, log);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("0 do not fit"), std::string::npos) << r.output;
    fs::remove(log);
}

TEST(TextFitCommand, ATranslationTooLongForItsControlIsReported) {
    const fs::path dir = fs::temp_directory_path() / "qc_text_fit_long";
    fs::create_directories(dir);
    // The shipped table with the German of the settings button made far too long.
    std::ifstream in(fs::path(QC_SOURCE_DIR) / "content" / "Traduction.csv");
    std::stringstream all;
    all << in.rdbuf();
    std::string table = all.str();
    const std::string row = "SETTINGS,EINSTELLUNGEN,";
    const size_t at = table.find("\n" + row);
    ASSERT_NE(at, std::string::npos);
    table.replace(at + 1, row.size(), "SETTINGS,EINSTELLUNGEN DES GANZEN SPIELS MIT ALLEN SCHALTERN,");
    std::ofstream(dir / "Traduction.csv") << table;
    const ProcessResult r = TextFit({"--table", (dir / "Traduction.csv").string()}, dir / "log.txt");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(R"("key":"SETTINGS","language":"German")"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(R"("key":"SETTINGS","language":"Spanish")"), std::string::npos)
        << "only the language that overflows";
    fs::remove_all(dir);
}
// The texts of every scene are laid out: a German too long for its control is named with its scene,
// the idle template's texts and its challenge descriptions (the target in place of "{0}") too.
TEST(TextFitCommand, ATooLongTextOfAnySceneIsReportedWithItsScene) {
    struct Case {
        const char* row;       // the start of the row as shipped: key and English, German
        const char* longer;    // the same with a German far too long
        const char* expected;  // what the report line holds
    };
    const Case cases[] = {
        {"CHALLENGES,HERAUSFORDERUNGEN,", "CHALLENGES,HERAUSFORDERUNGEN UND NOCH VIELE WEITERE,",
         R"("key":"CHALLENGES","language":"German")"},
        {"Complete {0} level(s),Schließe {0} Level ab,",
         "Complete {0} level(s),Schließe erst {0} Level und danach noch sehr viele weitere Level ab,",
         R"x("key":"Complete {0} level(s)","language":"German")x"},
        {"OPPONENT,GEGNER,", "OPPONENT,DER GEGNER IM DUELL,", R"("key":"OPPONENT","language":"German")"},
    };
    const char* scenes[] = {R"("scene":"template")", R"("scene":"template")", R"("scene":"versus")"};
    std::ifstream in(fs::path(QC_SOURCE_DIR) / "content" / "Traduction.csv");
    std::stringstream all;
    all << in.rdbuf();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const fs::path dir = fs::temp_directory_path() / ("qc_text_fit_scene_" + std::to_string(i));
        fs::create_directories(dir);
        std::string table = all.str();
        const size_t at = table.find("\n" + std::string(c.row));
        ASSERT_NE(at, std::string::npos) << c.row;
        table.replace(at + 1, std::strlen(c.row), c.longer);
        std::ofstream(dir / "Traduction.csv") << table;
        const ProcessResult r = TextFit({"--table", (dir / "Traduction.csv").string()}, dir / "log.txt");
        EXPECT_EQ(r.status, 1) << c.row << r.output;
        const size_t line = r.output.find(c.expected);
        ASSERT_NE(line, std::string::npos) << c.row << r.output;
        const size_t start = r.output.rfind('\n', line);
        const std::string row =
            r.output.substr(start == std::string::npos ? 0 : start,
                            r.output.find('\n', line) - (start == std::string::npos ? 0 : start));
        EXPECT_NE(row.find(scenes[i]), std::string::npos) << row;
        fs::remove_all(dir);
    }
}
}  // namespace
