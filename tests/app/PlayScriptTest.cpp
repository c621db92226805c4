// The script format of --script: good lines become timed commands, a bad line names its line number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PlayScript.h"

namespace {
// Feeds script texts straight to PlayScript::Parse, with no game running, and checks the two
// results it fills in: the command list on success and the error text on failure. The name
// play.txt is a label for the messages, since the text itself is passed as a string. The last test
// goes through CommandLine::Parse instead and checks how the play options are stored and what
// running time follows from them.
TEST(PlayScriptTest, ReadsEveryCommandSkippingBlanksAndComments) {
    const std::string text =
        "# a level played by hand\n"
        "\n"
        "at 0.5 click Play Button\n"
        "at 3   press-trap 2\n"
        "  at 4.25 release\r\n"
        "at 5 tap-spawn\n"
        "at 6 key Escape\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(PlayScript::Parse(text, "play.txt", commands, error)) << error;
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::Click);
    EXPECT_EQ(commands[0].argument, "Play Button");
    EXPECT_FLOAT_EQ(commands[0].at, 0.5f);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::PressTrap);
    EXPECT_EQ(commands[1].trap, 2);
    // Its source line is indented and ends in a carriage return; neither may become part of the
    // command word.
    EXPECT_EQ(commands[2].kind, ScriptCommand::Kind::Release);
    EXPECT_FLOAT_EQ(commands[2].at, 4.25f);
    EXPECT_EQ(commands[3].kind, ScriptCommand::Kind::TapSpawn);
    EXPECT_EQ(commands[4].kind, ScriptCommand::Kind::Key);
    EXPECT_EQ(commands[4].argument, "Escape");
}

TEST(PlayScriptTest, ABadLineIsAnErrorWithItsLineNumber) {
    struct Case {
        const char* text;
        const char* expected;  // in the message
    };
    const Case cases[] = {
        {"at 1 release\nat 2 jump\n", "play.txt:2: unknown command 'jump'"},
        {"at x release\n", "play.txt:1: 'x' is not a number of seconds"},
        {"at -1 release\n", "play.txt:1: '-1' is not a number of seconds"},
        {"\n\nat 1 press-trap 4\n", "play.txt:3: trap index must be 0 to 3"},
        {"at 1 press-trap\n", "play.txt:1: usage: at SECONDS press-trap I"},
        {"at 1 release now\n", "play.txt:1: usage: at SECONDS release"},
        {"at 1 click\n", "play.txt:1: usage: at SECONDS click NAME"},
        {"release\n", "play.txt:1: expected 'at SECONDS COMMAND'"},
        {"at 2 release\nat 1 release\n", "play.txt:2: times must not go back"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(PlayScript::Parse(c.text, "play.txt", commands, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        EXPECT_TRUE(commands.empty());
    }
}

TEST(PlayScriptTest, CommandLineTakesThePlayOptions) {
    const CommandLineResult r = CommandLine::Parse(
        {"--headless", "--script", "s.txt", "--bot", "perfect", "--trace", "t.jsonl", "--levels", "3"});
    // An exit code of -1 means the program should go on and run with these options.
    ASSERT_EQ(r.exitCode, -1) << r.message;
    EXPECT_EQ(r.options.script, "s.txt");
    EXPECT_EQ(r.options.bot, "perfect");
    EXPECT_EQ(r.options.trace, "t.jsonl");
    EXPECT_EQ(r.options.levels, 3);
    // Levels without seconds run until the levels are done (bounded), not one second.
    EXPECT_GT(r.options.SecondsToRun(), 60.0f);
    EXPECT_EQ(CommandLine::Parse({"--levels", "0"}).exitCode, CommandLine::kUsageError);
    const std::string help = CommandLine::HelpText();
    for (const char* option : {"--script", "--bot", "--trace", "--levels"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
}  // namespace
