#pragma once
// The text decisions that need no window: which face draws a text (Latin, its narrower widths, or
// the Korean, Japanese or Chinese form of the CJK face) and where its lines may break (ICU's
// line-break rules).
#include <string>
#include <vector>

enum class TextFont { Latin, Korean, Japanese, Chinese, Condensed, ExtraCondensed, Count };

class TextLayout {
public:
    // The face of a text: Korean when it holds Hangul, Japanese when it holds kana, the Han form of the
    // game's language for other Han characters, else Latin. `font` may force one: "latin", "kr",
    // "jp", "sc", or "cjk" (the Han form); "condensed" and "extra-condensed" ask for the narrower
    // Latin faces where the text is not CJK.
    static TextFont FontFor(const std::string& text, const std::string& font = {});
    // The form Han characters take when the text alone does not tell (Japanese for the Japanese
    // game, Chinese by default).
    static void SetHanForm(TextFont form);
    static TextFont HanForm();
    // The pieces a line may break between, by ICU's line-break rules (Korean keeps its words whole
    // unless `wholeKoreanWords` is false: then it breaks between syllables, as those rules allow);
    // spaceBefore tells which pieces followed a space.
    static std::vector<std::string> Tokenize(const std::string& paragraph, std::vector<bool>& spaceBefore,
                                             bool wholeKoreanWords = true);
    // The file (and face index in it) fontconfig gives for a face; empty when none was found.
    static std::string FontPath(TextFont face, int* index = nullptr);
};
