// The text-fit authoring command: the shipped translations all fit their controls at the smallest
// size, and a translation too long for its control is named with its language.
#include <gtest/gtest.h>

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
}  // namespace
