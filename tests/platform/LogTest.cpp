// The log: lines by level in a sink tests read, one listener, stderr echo, safe from many threads.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/TestWorld.h"

namespace {
namespace fs = std::filesystem;

// Binary mode keeps the newline bytes as written, which the line checks depend on. A file that
// cannot be opened gives an empty string, so a missing log shows up as a failed find.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using LogSink = TestWorld;

TEST_F(LogSink, KeepsEveryLineWithItsLevel) {
    Log::Error("NO QUESTION FOUND !!");
    Log::Warning("slow frame");
    Log::Info("SUCCESS Call");
    // The count is exact, so the sink has to be empty when the test body starts.
    ASSERT_EQ(Log::Lines().size(), 3u);
    EXPECT_EQ(Log::Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(Log::Lines()[1].level, LogLevel::Warning);
    EXPECT_EQ(Log::Lines()[2].text, "SUCCESS Call");
    EXPECT_TRUE(Log::Contains("QUESTION FOUND"));
    EXPECT_FALSE(Log::Contains("slow frame")) << "Contains looks at errors unless told otherwise";
    EXPECT_TRUE(Log::Contains("slow frame", LogLevel::Warning));
    Log::ClearSink();
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(LogSink, ListenerSeesEachLineOnceAndNotItsOwn) {
    std::vector<std::string> heard;
    // The line written inside the callback still reaches the sink, as the last check shows; it is
    // just not handed back to the listener.
    Log::SetListener([&](const LogLine& line) {
        heard.push_back(line.text);
        Log::Info("trace wrote " + line.text);  // would loop for ever if the listener heard itself
    });
    Log::Error("one");
    Log::Warning("two");
    // The callback holds a reference to the local heard, so it must be taken off before the test
    // returns. The line "three" then shows that nothing is listening any more.
    Log::SetListener(nullptr);
    Log::Error("three");
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(Log::Contains("trace wrote two", LogLevel::Info));
}

TEST_F(LogSink, EchoesToStderrWhenAsked) {
    Log::SetEcho(true);
    // GetCapturedStderr ends the capture it reads, so each of the three phases starts one of its
    // own.
    testing::internal::CaptureStderr();
    Log::Error("store could not be saved");
    Log::Warning("table line 3 short");
    Log::Note("COUNT QUESTION : 12");
    Log::Info("ready");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[error] store could not be saved\n[warning] table line 3 short\n")
        << "only what a person should act on";
    Log::SetVerbose(true);
    testing::internal::CaptureStderr();
    // With verbose on, a note is echoed under the [error] tag, while the log file marks the same
    // kind of line [note].
    Log::Note("COUNT QUESTION : 12");
    Log::Info("ready");
    err = testing::internal::GetCapturedStderr();
    // Both switches are static state on Log and would outlast this test. Echo also has to be off
    // before the last check, which expects an error to print nothing.
    Log::SetVerbose(false);
    Log::SetEcho(false);
    EXPECT_EQ(err, "[error] COUNT QUESTION : 12\n[info] ready\n") << "verbose shows the notes and info too";
    EXPECT_TRUE(Log::Contains("COUNT QUESTION : 12")) << "a note is an error-log line for the sink and trace";
    testing::internal::CaptureStderr();
    Log::Error("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogSink, EveryLineGoesWholeToTheLogFileWhichStaysBounded) {
    // The process id keeps test runs going on side by side out of each other's folder; remove_all
    // then clears what an earlier process with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("qc_log_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "log.txt";
    constexpr uint64_t kMaxBytes = 4096;
    ASSERT_TRUE(Log::OpenFile(file, kMaxBytes));
    Log::Info("first info");
    Log::Note("a note");
    // The line break inside the message is written as a space. Otherwise "lines" would start a
    // line without a date, and one message could not be told from two.
    Log::Warning("two\nlines");
    Log::Error("an error");
    // Read while the log is still open, so each line must have reached the file by the time its
    // log call returns, not only at CloseFile.
    std::string text = ReadAll(file);
    EXPECT_NE(text.find("[info] first info\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[note] a note\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] two lines\n"), std::string::npos) << "one message, one line";
    EXPECT_NE(text.find("[error] an error\n"), std::string::npos) << text;

    // Each line takes at least 21 bytes even without its date, so 2000 of them come to over 42000
    // bytes, more than ten times kMaxBytes. The file therefore fills up again and again, and the
    // two files together keep at most 8192 bytes.
    for (int i = 0; i < 2000; ++i) Log::Info("filler line " + std::to_string(i));
    Log::CloseFile();
    const fs::path older = folder / "log.txt.1";
    ASSERT_TRUE(fs::exists(older)) << "the full file was moved aside";
    EXPECT_LE(fs::file_size(file), kMaxBytes);
    EXPECT_LE(fs::file_size(older), kMaxBytes);
    text = ReadAll(file);
    EXPECT_NE(text.find("filler line 1999\n"), std::string::npos) << "the newest line is in the file";
    for (const fs::path& f : {file, older}) {
        const std::string all = ReadAll(f);
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all.back(), '\n') << f << " ends on a whole line";
        std::istringstream lines(all);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. It also covers the first line of each file, which would lack its date if a line
        // were split between the two files.
        for (std::string line; std::getline(lines, line);)
            EXPECT_EQ(line.rfind("20", 0), 0u) << "each line starts with its date: " << line;
    }
    // A new run appends to the file it finds.
    ASSERT_TRUE(Log::OpenFile(file, kMaxBytes));
    Log::Error("next run");
    Log::CloseFile();
    // Looks only in the current file: reopening must not empty it, and the one added line must not
    // fill it up and move the older lines aside.
    EXPECT_NE(ReadAll(file).find("filler line 1999\n"), std::string::npos);
    EXPECT_NE(ReadAll(file).find("[error] next run\n"), std::string::npos);
    fs::remove_all(folder);
}

TEST_F(LogSink, StaysBoundedAndKeepsTheLatest) {
    // 25000 lines against a limit of 20000 means at least 5000 have to go, and the last line being
    // 24999 shows that they are not the new ones.
    for (int i = 0; i < 25000; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_LE(Log::Lines().size(), 20000u);
    EXPECT_EQ(Log::Lines().back().text, "line 24999");
}

TEST_F(LogSink, LinesFromManyThreadsAreAllKept) {
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            // Four threads with 1000 lines each make 4000, well below the sink's limit of 20000,
            // so a lower count means lost lines rather than trimmed ones.
            for (int i = 0; i < 1000; ++i) Log::Warning("worker " + std::to_string(t));
        });
    // All writers must be finished before the lines are counted and walked, or both would race
    // with new lines coming in.
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(Log::Lines().size(), 4000u);
    for (const LogLine& l : Log::Lines()) ASSERT_EQ(l.text.rfind("worker ", 0), 0u);
}

}  // namespace
