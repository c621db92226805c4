// The log: lines by level in a sink tests read, one listener, stderr echo, safe from many threads.
#include <gtest/gtest.h>

#include <thread>

#include "support/TestWorld.h"

namespace {

using LogSink = TestWorld;

TEST_F(LogSink, KeepsEveryLineWithItsLevel) {
    Log::Error("NO QUESTION FOUND !!");
    Log::Warning("slow frame");
    Log::Info("SUCCESS Call");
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
    Log::SetListener([&](const LogLine& line) {
        heard.push_back(line.text);
        Log::Info("trace wrote " + line.text);  // would loop for ever if the listener heard itself
    });
    Log::Error("one");
    Log::Warning("two");
    Log::SetListener(nullptr);
    Log::Error("three");
    EXPECT_EQ(heard, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(Log::Contains("trace wrote two", LogLevel::Info));
}

TEST_F(LogSink, EchoesToStderrWhenAsked) {
    Log::SetEcho(true);
    testing::internal::CaptureStderr();
    Log::Error("COUNT QUESTION : 12");
    Log::Info("ready");
    const std::string err = testing::internal::GetCapturedStderr();
    Log::SetEcho(false);
    EXPECT_EQ(err, "[error] COUNT QUESTION : 12\n[info] ready\n");
    testing::internal::CaptureStderr();
    Log::Error("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(LogSink, StaysBoundedAndKeepsTheLatest) {
    for (int i = 0; i < 25000; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_LE(Log::Lines().size(), 20000u);
    EXPECT_EQ(Log::Lines().back().text, "line 24999");
}

TEST_F(LogSink, LinesFromManyThreadsAreAllKept) {
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 1000; ++i) Log::Warning("worker " + std::to_string(t));
        });
    for (std::thread& w : workers) w.join();
    EXPECT_EQ(Log::Lines().size(), 4000u);
    for (const LogLine& l : Log::Lines()) ASSERT_EQ(l.text.rfind("worker ", 0), 0u);
}

}  // namespace
