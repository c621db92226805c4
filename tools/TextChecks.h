#pragma once
// Checks a text of a question file must pass to be shown well: letters of the language's own script, and
// answers that fit the answer sign of a trap. The generator keeps to them and the audit reports them.
#include <string>
#include <vector>

#include <SDL2/SDL_ttf.h>
#include <unicode/umachine.h>

#include "QuestionTemplates.h"

// The answer sign of the narrowest trap, as the game scene builds it: one line of text is this high and
// the text shrinks to the trap's width less a margin; a long answer of several words may take two lines.
constexpr float kCharacterSize = 0.6f;
constexpr float kSignMargin = 0.3f;
constexpr float kDefaultTrapWidth = 2.05f;
// Below a third of its size a line of text on the sign is no longer read at a glance.
constexpr float kMinLineHeight = kCharacterSize / 3.0f;

// The width of the narrowest trap in the game's level data, or the built-in one when the data does not say.
float NarrowestTrapWidth();

// Latin letters in a Cyrillic or CJK language's text (mixed into a word, or words that are not a Roman
// numeral or a chemical symbol), spaces between CJK letters, English words left in the other languages.
std::vector<std::string> ScriptFaults(const QuestionLanguage& language, const std::string& text);

// The sign's fonts, measured as the game draws them: Latin text in DejaVu Sans Bold, CJK in WenQuanYi.
class SignFonts {
public:
    SignFonts();
    ~SignFonts();
    SignFonts(const SignFonts&) = delete;
    SignFonts& operator=(const SignFonts&) = delete;
    bool Ready() const { return latin != nullptr && cjk != nullptr; }
    // The height of one line of `text` on a sign `width` wide, on one line or cut in two at a space.
    float LineHeight(const std::string& text, float width) const;
    // The first letter of `text` that its font cannot draw, or 0.
    UChar32 MissingGlyph(const std::string& text) const;
    // True when `text` can be drawn and read on a sign `width` wide.
    bool Fits(const std::string& text, float width) const {
        return MissingGlyph(text) == 0 && LineHeight(text, width) >= kMinLineHeight;
    }

private:
    TTF_Font* FontFor(const std::string& text) const;
    bool started = false;
    TTF_Font* latin = nullptr;
    TTF_Font* cjk = nullptr;
};
