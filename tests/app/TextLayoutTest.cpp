// How texts are cut into lines and which face draws them: ICU's line-break rules per script, the
// Korean, Japanese and Chinese forms of the CJK face, and the narrower Latin faces a 3D text too wide
// for its place takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/TextLayout.h"
#include "platform/ui/Text.h"

namespace {
struct BreakCase {
    const char* label;
    std::string text;
    std::vector<std::string> pieces;
    std::vector<bool> spaces;
    bool wholeKoreanWords = true;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.label;
}

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, SplitOnlyWhereTheLanguageAllows) {
    const BreakCase& c = GetParam();
    std::vector<bool> spaces;
    EXPECT_EQ(TextLayout::Tokenize(c.text, spaces, c.wholeKoreanWords), c.pieces) << c.label;
    EXPECT_EQ(spaces, c.spaces) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(
        BreakCase{"latin words", "Paraguayan  Guarani", {"Paraguayan", "Guarani"}, {false, true}},
        BreakCase{"cyrillic words", "Южная Америка", {"Южная", "Америка"}, {false, true}},
        BreakCase{"korean keeps its words whole", "대한민국의 수도", {"대한민국의", "수도"}, {false, true}},
        BreakCase{"korean cut between syllables when asked",
                  "대한 민국",
                  {"대", "한", "민", "국"},
                  {false, false, true, false},
                  false},
        BreakCase{"japanese never starts a line with a full stop",
                  "晴れ。雨",
                  {"晴", "れ。", "雨"},
                  {false, false, false}},
        BreakCase{"chinese breaks between characters", "北京市", {"北", "京", "市"}, {false, false, false}},
        BreakCase{"leading and trailing spaces", " Mars ", {"Mars"}, {true}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(TextFaces, EachScriptGetsItsFormOfTheFace) {
    const TextFont before = TextLayout::HanForm();
    struct Case {
        const char* text;
        const char* font;
        TextFont chinese, japanese;  // with the Han form Chinese, then Japanese
    } cases[] = {
        {"Mars", "", TextFont::Latin, TextFont::Latin},
        {"Юпитер", "", TextFont::Latin, TextFont::Latin},
        {"서울", "", TextFont::Korean, TextFont::Korean},
        {"ひらがな", "", TextFont::Japanese, TextFont::Japanese},
        {"金星", "", TextFont::Chinese, TextFont::Japanese},
        {"Mars", "cjk", TextFont::Chinese, TextFont::Japanese},
        {"金星", "latin", TextFont::Latin, TextFont::Latin},
        {"金星", "kr", TextFont::Korean, TextFont::Korean},
        {"Mauritanian Ouguiya", "condensed", TextFont::Condensed, TextFont::Condensed},
        {"Юпитер", "extra-condensed", TextFont::ExtraCondensed, TextFont::ExtraCondensed},
        {"金星", "condensed", TextFont::Chinese, TextFont::Japanese},  // no narrow CJK face
        {"서울", "extra-condensed", TextFont::Korean, TextFont::Korean},
    };
    for (const Case& c : cases) {
        TextLayout::SetHanForm(TextFont::Chinese);
        EXPECT_EQ(TextLayout::FontFor(c.text, c.font), c.chinese) << c.text << " " << c.font;
        TextLayout::SetHanForm(TextFont::Japanese);
        EXPECT_EQ(TextLayout::FontFor(c.text, c.font), c.japanese) << c.text << " " << c.font;
    }
    TextLayout::SetHanForm(TextFont::Latin);  // not a Han form: ignored
    EXPECT_EQ(TextLayout::HanForm(), TextFont::Japanese);
    TextLayout::SetHanForm(before);
}

TEST(TextFaces, TheBoldNotoFacesAreFoundThroughFontconfig) {
    EXPECT_NE(TextLayout::FontPath(TextFont::Latin).find("NotoSans-Bold"), std::string::npos)
        << TextLayout::FontPath(TextFont::Latin);
    for (const TextFont face : {TextFont::Korean, TextFont::Japanese, TextFont::Chinese})
        EXPECT_NE(TextLayout::FontPath(face).find("NotoSansCJK-Bold"), std::string::npos)
            << TextLayout::FontPath(face);
    EXPECT_NE(TextLayout::FontPath(TextFont::Condensed).find("NotoSans-CondensedBold"), std::string::npos)
        << TextLayout::FontPath(TextFont::Condensed);
    EXPECT_NE(TextLayout::FontPath(TextFont::ExtraCondensed).find("NotoSans-ExtraCondensedBold"),
              std::string::npos)
        << TextLayout::FontPath(TextFont::ExtraCondensed);
}

// A 3D text wider than its place first takes a narrower face at its full height, and only then
// shrinks; a text of several words takes two lines, never more, when that gives taller lines.
TEST_F(TestWorld, ATextTooWideForItsPlaceTakesANarrowerFaceBeforeItShrinks) {
    OffscreenRenderer ruler(1080, 1920);
    ASSERT_TRUE(ruler.ok());
    auto* tm = NewGameObject("Answer")->AddComponent<TextMesh>("Phosphorus");
    tm->characterSize = 1;
    const TextMeshLayout free = ruler.LayOut(*tm);  // no limit: the regular face, one line
    ASSERT_EQ(free.lines, 1);
    EXPECT_FLOAT_EQ(free.height, 1);
    // Room for four fifths of it: a narrower face keeps the full height inside the room.
    tm->maxWidth = free.width * 0.8f;
    TextMeshLayout laid = ruler.LayOut(*tm);
    EXPECT_FLOAT_EQ(laid.height, 1) << "a narrower face, not a smaller size";
    EXPECT_LE(laid.width, tm->maxWidth * 1.001f);
    // Room for a third: even the narrowest face shrinks, but less than the regular one would.
    tm->maxWidth = free.width / 3;
    laid = ruler.LayOut(*tm);
    EXPECT_LT(laid.height, 1);
    EXPECT_GT(laid.height, 1.0f / 3 * 1.2f) << "taller than the regular face shrunk to the room";
    EXPECT_LE(laid.width, tm->maxWidth * 1.001f);
    // Answers of several words on narrow places: two lines at most, each inside the room.
    for (const char* answer : {"South African Rand", "Saint Vincent and the Grenadines", "Central African CFA Franc",
                               "Photosynthesis Cycle", "Бурунди Франк Бурунди"}) {
        for (const float room : {2.0f, 3.0f, 4.5f}) {
            tm->text = answer;
            tm->maxWidth = room;
            laid = ruler.LayOut(*tm);
            EXPECT_LE(laid.lines, 2) << answer << " in " << room;
            EXPECT_LE(laid.width, room * 1.001f) << answer << " in " << room;
            EXPECT_LE(laid.height / static_cast<float>(laid.lines), 1.0f) << answer;
        }
    }
    // CJK texts, with no spaces, take two lines cut between characters where their script allows. A
    // Korean word stays whole while it reads at 0.6 of a line or more; one that would read smaller is
    // cut between its syllables rather than shrunk further.
    const struct {
        const char* text;
        float room;  // of the one-line width
        int lines;
    } cjk[] = {{"波斯尼亚和黑塞哥维那", 1 / 3.0f, 2}, {"デンマーク・クローネ", 1 / 3.0f, 2},
               {"세인트빈센트그레나딘", 1 / 1.5f, 1}, {"세인트빈센트그레나딘", 1 / 3.0f, 2}};
    for (const auto& c : cjk) {
        tm->text = c.text;
        tm->maxWidth = 0;
        const float oneLine = ruler.LayOut(*tm).width;
        tm->maxWidth = oneLine * c.room;
        laid = ruler.LayOut(*tm);
        EXPECT_EQ(laid.lines, c.lines) << c.text << " in " << c.room;
        EXPECT_LE(laid.width, tm->maxWidth * 1.001f) << c.text;
        if (c.lines == 2) {
            EXPECT_GT(laid.height / 2, c.room * 1.3f) << c.text << ": taller lines than shrunk on one";
        }
    }
    // Korean words with spaces between them still break between the words: the wider line is the
    // first word, not half of the whole.
    tm->text = "트리니다드 토바고";
    tm->maxWidth = 0;
    const float whole = ruler.LayOut(*tm).width;
    tm->text = "트리니다드";
    const float firstWord = ruler.LayOut(*tm).width;
    tm->text = "트리니다드 토바고";
    tm->maxWidth = whole / 2.5f;
    laid = ruler.LayOut(*tm);
    ASSERT_EQ(laid.lines, 2);
    EXPECT_NEAR(laid.width / (laid.height / 2), firstWord, 0.03f * firstWord) << "cut between the words";
    // A text that fits keeps the regular face at its full size: as wide as with no limit.
    tm->text = "Mars";
    tm->maxWidth = 0;
    const float regular = ruler.LayOut(*tm).width;
    tm->maxWidth = regular * 1.05f;
    laid = ruler.LayOut(*tm);
    EXPECT_FLOAT_EQ(laid.height, 1);
    EXPECT_FLOAT_EQ(laid.width, regular);
}
}  // namespace
