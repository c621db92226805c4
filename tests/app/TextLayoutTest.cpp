// How texts are cut into lines and which face draws them: ICU's line-break rules per script, and the
// Korean, Japanese and Chinese forms of the CJK face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/TextLayout.h"

namespace {
struct BreakCase {
    const char* label;
    std::string text;
    std::vector<std::string> pieces;
    std::vector<bool> spaces;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.label;
}

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, SplitOnlyWhereTheLanguageAllows) {
    const BreakCase& c = GetParam();
    std::vector<bool> spaces;
    EXPECT_EQ(TextLayout::Tokenize(c.text, spaces), c.pieces) << c.label;
    EXPECT_EQ(spaces, c.spaces) << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(
        BreakCase{"latin words", "Paraguayan  Guarani", {"Paraguayan", "Guarani"}, {false, true}},
        BreakCase{"cyrillic words", "Южная Америка", {"Южная", "Америка"}, {false, true}},
        BreakCase{"korean keeps its words whole", "대한민국의 수도", {"대한민국의", "수도"}, {false, true}},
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
}
}  // namespace
