/*
 * Edits a single line of UTF-8 text at its end and mirrors it into a Text component, with a caret
 * while focused. Changes to the text pass through Apply, which cuts, stores, shows and optionally
 * announces them. The shared focused_ pointer and Input::textInputWanted are switched together
 * whenever focus is gained or given up. Update handles keys and typed text for the focused field
 * only, and empties Input::textThisFrame once it has taken it.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace {
bool Continuation(unsigned char c) {
    // UTF-8 bytes after a character's first have the form 10xxxxxx, so counting the other bytes
    // counts characters.
    return (c & 0xC0) == 0x80;
}
// Typed text without control characters (a pasted tab or line break would break the one line).
std::string Printable(const std::string& utf8) {
    std::string out;
    // Bytes from 0x80 up pass, as parts of longer characters; the unsigned cast keeps them from
    // comparing as negative.
    for (const char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}
}  // namespace

int InputField::CharacterCount(const std::string& utf8) {
    int n = 0;
    for (const char c : utf8)
        if (!Continuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::string InputField::Truncate(const std::string& utf8, int limit) {
    if (limit <= 0) return utf8;
    int n = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (Continuation(static_cast<unsigned char>(utf8[i]))) continue;
        // Tested at a character's first byte, so the kept characters are whole: "aéb" with limit 2
        // is cut at byte 3.
        if (n == limit) return utf8.substr(0, i);
        ++n;
    }
    return utf8;
}

std::string InputField::DropLast(const std::string& utf8) {
    size_t end = utf8.size();
    while (end > 0 && Continuation(static_cast<unsigned char>(utf8[end - 1]))) --end;
    return end > 0 ? utf8.substr(0, end - 1) : std::string();
}

void InputField::Apply(const std::string& value, bool notify) {
    const std::string cut = Truncate(value, characterLimit);
    // Compared after the cut, so typing into a full field notifies nobody.
    const bool changed = cut != text_;
    text_ = cut;
    Show();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Apply(value, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    Apply(value, false);
}

void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = caretVisible() ? text_ + kCaret : text_;
}

void InputField::ActivateInputField() {
    if (isFocused() || !IsInteractable()) return;
    // Must come first: the old field's deactivation clears textInputWanted, which is set again
    // below.
    if (focused_) focused_->DeactivateInputField();
    focused_ = this;
    beforeEdit_ = text_;
    caretClock_ = 0;
    caretOn_ = true;
    Input::textInputWanted = true;
    // What was typed before the field had focus is not its text.
    Input::textThisFrame.clear();
    Show();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared before Show and the event, so the caret is gone and a listener's repeated call
    // returns at once.
    focused_ = nullptr;
    Input::textInputWanted = false;
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    ActivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!isFocused()) return;
    if (Input::GetKeyDown("escape")) {
        // Cancelled: the text it had when focused, and no end of edit.
        focused_ = nullptr;
        Input::textInputWanted = false;
        Apply(beforeEdit_, true);
        return;
    }
    std::string value = text_;
    if (Input::GetKeyDown("backspace")) value = DropLast(value);
    value += Printable(Input::textThisFrame);
    Input::textThisFrame.clear();  // taken by this field
    if (value != text_) {
        caretClock_ = 0;
        caretOn_ = true;
        Apply(value, true);
    }
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) {
        DeactivateInputField();
        return;
    }
    caretClock_ += Time::unscaledDeltaTime;
    if (caretClock_ >= kCaretBlinkRate) {
        // Keeps the remainder, so the blink doesn't drift with the frame rate.
        caretClock_ -= kCaretBlinkRate;
        caretOn_ = !caretOn_;
        Show();
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // No onEndEdit here; the shared pointer just must not outlive the field.
    if (focused_ == this) {
        focused_ = nullptr;
        Input::textInputWanted = false;
    }
}
