// The one-line text field: focus by a tap, typed text through the input layer, the length limit,
// backspace over multi-byte characters, return, escape, and the caret.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

// Drives a one-line text field the way a player would, with presses, typed text and keys, and
// checks its string, the shown Text and its two events. The fixture builds a box at {540, 960},
// the point the tests tap, with an empty Text the field writes to. Its listeners fill ended and
// changes. Tap, Type and Key each run whole frames, so their effect is in place when they return.
class InputFieldTest : public TestWorld {
protected:
    InputFieldTest() {
        Canvas* canvas = UIFactory::CreateCanvas("Canvas");
        Image* box = ImageAt(canvas, "Field", {540, 960}, {600, 120});
        text = UIFactory::CreateText(box, "Text", "", 48);
        field = box->gameObject()->AddComponent<InputField>();
        field->textComponent = text;
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        field->onValueChanged.AddListener([this](const std::string&) { ++changes; });
    }
    // The field goes while the lists its listeners write to still stand (hiding it ends the edit).
    ~InputFieldTest() override {
        if (field) ::Destroy(field->gameObject());
        // Destroy takes effect at the end of a frame, so this step is what removes the field while
        // ended and changes are still alive; members go only after this body.
        Step();
    }
    void Tap(Vector2 p) {
        Press(p);
        Step();
        Release(p);
        Step();
    }
    void Type(const std::string& s) {
        Input::TypeText(s);
        Step();
    }
    // The release gets its own frame, so a second Key with the same name is a new press: two
    // backspaces take two characters.
    void Key(const std::string& key) {
        Input::SetKey(key, true);
        Step();
        Input::SetKey(key, false);
        Step();
    }
    Text* text = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> ended;
    int changes = 0;
};

TEST(InputFieldText, CountsCutsAndDropsWholeCharacters) {
    struct Case {
        std::string text;
        int count;
        int limit;
        std::string cut;
        std::string dropped;
    };
    // Counts and limits are in characters, not bytes: "Jörg" is 5 bytes but 4 characters, and a
    // cut at 2 keeps the 3 bytes of "Jö". A limit of 0 means no limit, so "Sam" stays whole.
    const Case cases[] = {
        {"", 0, 3, "", ""},
        {"Sam", 3, 2, "Sa", "Sa"},
        {"Sam", 3, 0, "Sam", "Sa"},
        {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86", 3, 2, "\xE3\x81\x82\xE3\x81\x84",
         "\xE3\x81\x82\xE3\x81\x84"},                           // あいう
        {"J\xC3\xB6rg", 4, 2, "J\xC3\xB6", "J\xC3\xB6r"},       // Jörg
        {"a\xF0\x9F\x98\x80", 2, 5, "a\xF0\x9F\x98\x80", "a"},  // a and an emoji
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputField::CharacterCount(c.text), c.count) << c.text;
        EXPECT_EQ(InputField::Truncate(c.text, c.limit), c.cut) << c.text;
        EXPECT_EQ(InputField::DropLast(c.text), c.dropped) << c.text;
    }
}

TEST_F(InputFieldTest, TypingReachesTheFieldOnlyOnceATapGaveItFocus) {
    // Text typed without focus is dropped, not queued: it doesn't turn up after the tap below.
    Type("lost");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(Input::textInputWanted);

    Tap({540, 960});
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputWanted);  // the window turns its text input on
    Type("Quiz");
    Type("King");
    EXPECT_EQ(field->text(), "QuizKing");
    EXPECT_EQ(text->text, "QuizKing" + InputField::kCaret);
    // One change for each typed piece, not for each of the eight characters.
    EXPECT_EQ(changes, 2);

    Key("return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputWanted);
    EXPECT_EQ(text->text, "QuizKing");  // no caret once the edit is over
    EXPECT_EQ(ended, std::vector<std::string>{"QuizKing"});
    Type("more");
    EXPECT_EQ(field->text(), "QuizKing");
}

TEST_F(InputFieldTest, TheLimitCutsTypedTextAndBackspaceTakesOneCharacter) {
    // The three kana are 9 bytes but take only 3 of the 4 places, which leaves room for the "a".
    field->characterLimit = 4;
    Tap({540, 960});
    Type("\xE3\x82\xAF\xE3\x82\xA4\xE3\x82\xBA");  // クイズ
    Type("ab\tc");                                 // a tab is not a name's character
    EXPECT_EQ(field->text(),
              "\xE3\x82\xAF\xE3\x82\xA4\xE3\x82\xBA"
              "a");
    Key("backspace");
    Key("backspace");
    EXPECT_EQ(field->text(), "\xE3\x82\xAF\xE3\x82\xA4");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, EscapeRestoresTheTextItHadAndEndsNothing) {
    field->SetTextWithoutNotify("Sam");
    Tap({540, 960});
    // "Sam" loses its m and gains "xyz". Escape then goes back to the text held when the field
    // took focus.
    Key("backspace");
    Type("xyz");
    EXPECT_EQ(field->text(), "Saxyz");
    Key("escape");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Sam");
    EXPECT_EQ(text->text, "Sam");
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, TheCaretBlinksAndHidingTheFieldEndsTheEdit) {
    Tap({540, 960});
    EXPECT_TRUE(field->caretVisible());
    // The extra 0.05 s puts the check just past the moment the caret flips, and the second wait
    // then lands past the next flip.
    RunFor(InputField::kCaretBlinkRate + 0.05f);
    EXPECT_FALSE(field->caretVisible());
    EXPECT_EQ(text->text, "");
    RunFor(InputField::kCaretBlinkRate);
    EXPECT_TRUE(field->caretVisible());

    field->gameObject()->SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_FALSE(Input::textInputWanted);
    // Hiding reports the end of the edit, even with nothing typed, where escape reports none.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableTakesNoFocus) {
    field->interactable = false;
    Tap({540, 960});
    EXPECT_FALSE(field->isFocused());
    Type("x");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
