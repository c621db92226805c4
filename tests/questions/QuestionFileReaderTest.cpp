/*
 * Pins down the text format of question files at three levels: cutting text into lines, parsing
 * one line into a row, and reading a whole file until the first line that is too short. Fields are
 * counted from the end of the line, which lets a question contain commas without quoting. The
 * cases feed literal text to the static reader functions, so no files or bank are involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questions/QuestionFileReader.h"

namespace {

// One input line and the row it must give. The name becomes part of the test's name, so it has to
// be unique and free of spaces.
struct LineCase {
    const char* name;
    std::string line;
    std::string question;
    std::string right;
    std::vector<std::string> wrong;
    std::string image;
};

class QuestionLine : public ::testing::TestWithParam<LineCase> {};

// Parsing must succeed before the fields are compared, since a refused line leaves the row
// unfilled.
TEST_P(QuestionLine, ParsesAsTheFormatSays) {
    const LineCase& c = GetParam();
    TriviaQuestion row;
    ASSERT_TRUE(QuestionFileReader::ParseLine(c.line, row)) << c.line;
    EXPECT_EQ(row.Question, c.question);
    EXPECT_EQ(row.GoodAnswer, c.right);
    EXPECT_EQ(row.AlternateAnswer, c.wrong);
    EXPECT_EQ(row.nameImageQuestion, c.image);
}

// The last five fields are the right answer, three wrong ones and the picture; what lies between
// field 0 and those is joined again with commas. "3,Red, green or
// blue?,Blue,Red,Green,Yellow,flag.png" has 8 fields, so the answer is field 3 and the question is
// fields 1 and 2. Doubled quotes shrink only when quotes wrap the whole question. A picture name
// is cut at its last dot, unless that dot comes first.
const LineCase kLines[] = {
    // The authored examples.
    {"QuotedWithDoubledQuotes",
     R"(7,"Who said ""Eureka""?",Archimedes,Newton,Einstein,Galileo,)",
     R"(Who said "Eureka"?)",
     "Archimedes",
     {"Newton", "Einstein", "Galileo"},
     ""},
    {"CommasInQuestion",
     "3,Red, green or blue?,Blue,Red,Green,Yellow,flag.png",
     "Red, green or blue?",
     "Blue",
     {"Red", "Green", "Yellow"},
     "flag"},
    {"TwoDotsInImage",
     "5,Capital of Peru?,Lima,Quito,Bogota,Caracas,map.old.png",
     "Capital of Peru?",
     "Lima",
     {"Quito", "Bogota", "Caracas"},
     "map.old"},
    // Quotes.
    {"NotWrappedKeepsEveryQuote",
     R"(1,Say ""hi"" now,a,b,c,d,)",
     R"(Say ""hi"" now)",
     "a",
     {"b", "c", "d"},
     ""},
    {"OnlyOpeningQuoteKept", R"(1,"Open,a,b,c,d,)", R"("Open)", "a", {"b", "c", "d"}, ""},
    {"TwoQuotesBecomeEmpty", R"(1,"",a,b,c,d,)", "", "a", {"b", "c", "d"}, ""},
    {"OneQuoteKept", R"(1,",a,b,c,d,)", R"(")", "a", {"b", "c", "d"}, ""},
    {"QuotedWithCommaJoinedThenUnwrapped", R"(1,"x, ""y""",a,b,c,d,)", R"(x, "y")", "a", {"b", "c", "d"}, ""},
    {"AnswersNeverUnquoted", R"(1,q,"a","b",c,d,"e.png")", "q", R"("a")", {R"("b")", "c", "d"}, R"("e)"},
    // Spaces and fields from both ends.
    {"SpacesKept", "1, q ,  a , b,c ,d, img ", " q ", "  a ", {" b", "c ", "d"}, " img "},
    {"SixFieldsEmptyQuestion", "1,a,b,c,d,e", "", "a", {"b", "c", "d"}, "e"},
    {"FiveFieldsFieldZeroIsTheAnswer", "a,b,c,d,e", "", "a", {"b", "c", "d"}, "e"},
    // Picture names.
    {"OnlyAnExtensionKeptWhole", "1,q,a,b,c,d,.png", "q", "a", {"b", "c", "d"}, ".png"},
    {"NoDotKeptWhole", "1,q,a,b,c,d,flag", "q", "a", {"b", "c", "d"}, "flag"},
    {"DotFirstThenAnother", "1,q,a,b,c,d,.hidden.png", "q", "a", {"b", "c", "d"}, ".hidden"},
    {"TrailingDot", "1,q,a,b,c,d,flag.", "q", "a", {"b", "c", "d"}, "flag"},
    {"Utf8Kept",
     "1,Qu'est-ce que « ça » ?,Été,Hiver,Printemps,Automne,",
     "Qu'est-ce que « ça » ?",
     "Été",
     {"Hiver", "Printemps", "Automne"},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Format, QuestionLine, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

// With 4 fields the answer's place, five from the end, would lie before the line. The refusal must
// come before anything is written to the row.
TEST(QuestionFileReader, LinesWithFewerThanFiveFieldsAreRefused) {
    for (const std::string line : {"", "a", "a,b,c,d"}) {
        TriviaQuestion row;
        row.Question = "untouched";
        EXPECT_FALSE(QuestionFileReader::ParseLine(line, row)) << '"' << line << '"';
        EXPECT_EQ(row.Question, "untouched");
    }
}

TEST(QuestionFileReader, EveryLineBreakKindCutsOnce) {
    // "\r\n" is one break, so "d\r\n\ne" yields "d", one empty line and "e". The results are views
    // into the text, which must outlive them.
    const auto lines = QuestionFileReader::SplitLines("a\r\nb\nc\rd\r\n\ne");
    const std::vector<std::string_view> expected{"a", "b", "c", "d", "", "e"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(QuestionFileReader::SplitLines("only").size(), 1u);
    EXPECT_EQ(QuestionFileReader::SplitLines("a\n").back(), "") << "a final break leaves an empty line";
}

TEST(QuestionFileReader, CrLfFileGivesNoEmptyLinesAndNoCarriageReturnInImage) {
    const auto result =
        QuestionFileReader::Read("0,q0,a,b,c,d,one.png\r\n1,q1,a,b,c,d,two.png\r\n2,q2,a,b,c,d,");
    ASSERT_FALSE(result.stopped);
    // Cutting at "\r" and "\n" separately would put empty lines between the rows and stop the
    // reading after the first.
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.rows[0].nameImageQuestion, "one");
    EXPECT_EQ(result.rows[1].nameImageQuestion, "two");
    EXPECT_EQ(result.rows[2].nameImageQuestion, "");
}

// Line numbers count from 1. The rows read before the stop stay in the result, so a caller has to
// look at stopped before using them.
TEST(QuestionFileReader, ReadStopsAtTheFirstShortLineAndNamesIt) {
    struct Case {
        const char* text;
        int rowsBefore;
        int line;
        int fields;
    } const cases[] = {
        {"0,q,a,b,c,d,\n1,q,a,b,c,d,\n", 2, 3, 1},  // final line break: an empty last line
        {"0,q,a,b,c,d,\n\n2,q,a,b,c,d,", 1, 2, 1},  // blank line inside
        {"0,q,a,b,c,d,\n1,q,a,b", 1, 2, 4},
        {"", 0, 1, 1},
    };
    for (const Case& c : cases) {
        const auto result = QuestionFileReader::Read(c.text);
        EXPECT_TRUE(result.stopped) << c.text;
        EXPECT_EQ(static_cast<int>(result.rows.size()), c.rowsBefore) << c.text;
        EXPECT_EQ(result.stopLine, c.line) << c.text;
        EXPECT_EQ(result.stopFieldCount, c.fields) << c.text;
    }
}

}  // namespace
