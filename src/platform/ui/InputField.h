#pragma once
// A one-line text field: a tap gives it focus, typed text (the input layer's typed text, from the
// window's text input or a test) is added at the end up to `characterLimit` characters, backspace
// removes the last character, return ends the edit and escape restores the text it had when focused.
// While focused its text shows a blinking caret. One field has focus at a time.
#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    static constexpr float kCaretBlinkRate = 0.5f;  // seconds shown, then as long hidden
    static inline const std::string kCaret = "|";

    Ref<Text> textComponent;  // where the text (and the caret) is shown
    int characterLimit = 0;   // in characters (code points); 0: no limit
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;  // return pressed, or focus lost (not on escape)

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and shows it; tells onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    void ActivateInputField();
    void DeactivateInputField();
    bool isFocused() const { return focused_ == this; }
    static InputField* Focused() { return focused_; }
    bool caretVisible() const { return isFocused() && caretOn_; }

    void OnPointerClick(const PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Number of characters (code points) of a UTF-8 text.
    static int CharacterCount(const std::string& utf8);
    // The text cut to at most `limit` characters (0: uncut), never inside a character.
    static std::string Truncate(const std::string& utf8, int limit);
    // The text without its last character.
    static std::string DropLast(const std::string& utf8);

private:
    void Show();
    void Apply(const std::string& value, bool notify);
    static inline InputField* focused_ = nullptr;
    std::string text_;
    std::string beforeEdit_;
    float caretClock_ = 0;
    bool caretOn_ = true;
};
