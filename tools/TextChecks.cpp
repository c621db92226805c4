/*
 * Checks texts in two separate ways: by the script of their letters and by how they fit on an
 * answer sign. ScriptFaults cuts a text into runs of letters and returns one message for each
 * fault it finds. SignFonts opens its two fonts once and measures with them; LineHeight and
 * MissingGlyph both choose through FontFor, so they judge a text by the same font. When that font
 * did not open, LineHeight gives 0 and Fits is false, which is why Ready should be asked first.
 * NarrowestTrapWidth gets its number from the level data.
 */
#include "TextChecks.h"

#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "platform/core/Resources.h"

namespace {

// The size the fonts are opened at for measuring. LineHeight uses only the ratio of height to
// width, so this is not the size on the sign; a larger value makes the rounding to whole pixels
// matter less.
constexpr int kMeasureSize = 64;


// Words that are English and nothing else in the other Latin-script languages of the game.
const std::set<std::string> kEnglishWords = {"and",   "the",  "of",    "which",    "what",   "islands",
                                             "north", "south", "east", "west",     "united", "states",  "kingdom",
                                             "republic", "city", "new"};

std::string ToUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

UScriptCode ScriptOf(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status);
}

// Hangul counts as CJK here, so code that concerns only Chinese and Japanese has to leave Korean
// out itself.
bool IsCjk(UChar32 c) {
    const UScriptCode s = ScriptOf(c);
    return s == USCRIPT_HAN || s == USCRIPT_HIRAGANA || s == USCRIPT_KATAKANA || s == USCRIPT_HANGUL;
}

// Words of a text: runs of letters (and the marks inside them). CJK writing puts no space between words,
// so a run also ends where CJK letters meet letters of another script ("罗马数字XLII表示多少", "Rn인"); Latin
// and Cyrillic letters stay in one run, which shows a word that mixes them.
std::vector<icu::UnicodeString> ScriptRuns(const std::string& text) {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    // The last run is the one being built, so the list starts with an empty one.
    std::vector<icu::UnicodeString> runs(1);
    bool runIsCjk = false;
    // Steps by whole code points: a rare Han letter stored as two UTF-16 units is read once.
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        // A mark can only continue a run; one with no letter before it is dropped as a separator.
        const bool letter = u_isalpha(c) || (u_charType(c) == U_NON_SPACING_MARK && !runs.back().isEmpty());
        if (!letter) {
            // Several separators in a row open just one new run, so "a, b" gives two runs and no
            // empty one between them.
            if (!runs.back().isEmpty()) runs.emplace_back();
            continue;
        }
        const bool cjk = IsCjk(c);
        if (!runs.back().isEmpty() && cjk != runIsCjk) runs.emplace_back();
        runIsCjk = cjk;
        runs.back().append(c);
    }
    if (runs.back().isEmpty()) runs.pop_back();
    return runs;
}

// A Latin word that belongs in any script: a Roman numeral ("XLII") or a chemical symbol ("Fe").
bool IsNumeralOrSymbol(const icu::UnicodeString& word) {
    const std::string w = ToUtf8(word);
    // Only the set of letters is tested, not their order. An empty word also returns here, so w[0]
    // below exists.
    if (w.find_first_not_of("IVXLCDM") == std::string::npos) return true;
    // A symbol is one capital, or a capital and a small letter: "Fe" passes, "FE" does not. Sizes
    // are in bytes, so an accented letter already counts as two.
    if (w.size() > 2 || !(w[0] >= 'A' && w[0] <= 'Z')) return false;
    return w.size() == 1 || (w[1] >= 'a' && w[1] <= 'z');
}

}  // namespace

// An empty list means no fault was found. The locale decides which checks run; for "en" none does,
// so the list is always empty.
std::vector<std::string> ScriptFaults(const QuestionLanguage& language, const std::string& text) {
    std::vector<std::string> faults;
    const std::string locale = language.icuLocale;
    const bool cyrillic = locale == "ru";
    const bool cjk = locale == "ko" || locale == "ja" || locale == "zh";
    if (cyrillic || cjk) {
        for (const icu::UnicodeString& run : ScriptRuns(text)) {
            bool latin = false, other = false;
            for (int32_t i = 0; i < run.length(); i = run.moveIndex32(i, 1)) {
                // Common and inherited characters, such as combining marks, count for neither
                // side, so an accent does not make a word mixed.
                const UScriptCode s = ScriptOf(run.char32At(i));
                if (s == USCRIPT_LATIN)
                    latin = true;
                else if (s != USCRIPT_COMMON && s != USCRIPT_INHERITED)
                    other = true;
            }
            // ScriptRuns has already cut between CJK and other letters, so "Rn인" does not end up
            // here; a Russian word with a Latin "a" in it does.
            if (latin && other)
                faults.push_back("Latin letters mixed into the word '" + ToUtf8(run) + "'");
            else if (latin && !IsNumeralOrSymbol(run))
                faults.push_back("Latin word '" + ToUtf8(run) + "' in " + language.suffix + " text");
        }
    }
    if (cjk && locale != "ko") {
        // Japanese and Chinese put no space between words.
        const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
        // The bounds leave a neighbour on both sides of the space. Going back with moveIndex32
        // finds the start of a letter that takes two units. One message for the whole text is
        // enough, hence the break.
        for (int32_t i = 1; i + 1 < u.length(); ++i)
            if (u[i] == ' ' && IsCjk(u.char32At(u.moveIndex32(i, -1))) && IsCjk(u.char32At(i + 1))) {
                faults.push_back("space between CJK letters in '" + text + "'");
                break;
            }
    }
    if (!cyrillic && !cjk && locale != "en") {
        // Whole runs are compared without regard to case: in a French text "New York" is reported
        // for "New", while "Newton" passes.
        for (const icu::UnicodeString& run : ScriptRuns(text)) {
            icu::UnicodeString lower = run;
            lower.toLower();
            if (kEnglishWords.count(ToUtf8(lower)) != 0)
                faults.push_back("English word '" + ToUtf8(run) + "' in " + language.suffix + " text");
        }
    }
    return faults;
}

namespace {

float Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Gives the font file that fontconfig matches best, or an empty path, and in `index` the face to
// open in a file that holds several.
std::string FindFontFile(const char* pattern, int& index) {
    std::string path;
    index = 0;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) return path;
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, p, &result);
    FcChar8* file = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to `match`, so it is copied before the pattern is destroyed.
        path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcPatternDestroy(p);
    FcConfigDestroy(config);
    return path;
}

}  // namespace

SignFonts::SignFonts() {
    if (TTF_Init() != 0) return;
    // Remembers that TTF_Init succeeded, so the destructor calls TTF_Quit only to balance it.
    started = true;
    int index = 0;
    const std::string latinFile = FindFontFile("DejaVu Sans:bold", index);
    if (!latinFile.empty()) latin = TTF_OpenFontIndex(latinFile.c_str(), kMeasureSize, index);
    const std::string cjkFile = FindFontFile("WenQuanYi Micro Hei", index);
    if (!cjkFile.empty()) cjk = TTF_OpenFontIndex(cjkFile.c_str(), kMeasureSize, index);
}

SignFonts::~SignFonts() {
    // The fonts are closed while SDL_ttf is still running; TTF_Quit has to come last.
    if (latin != nullptr) TTF_CloseFont(latin);
    if (cjk != nullptr) TTF_CloseFont(cjk);
    if (started) TTF_Quit();
}

float SignFonts::LineHeight(const std::string& text, float width) const {
    TTF_Font* font = FontFor(text);
    if (font == nullptr) return 0;
    const float h = static_cast<float>(TTF_FontHeight(font));
    // A line w pixels wide and h high fills `width` at height width * h / w. With width 1.75, h 75
    // and w 300 that is 0.4375; with w 150 it would be 0.875 and is capped at 0.6. Of two lines
    // the wider one decides.
    auto fit = [&](const std::string& a, const std::string& b) {
        const float w = std::max(Width(font, a), Width(font, b));
        return w <= 0 ? kCharacterSize : std::min(kCharacterSize, width * h / w);
    };
    // One line is the starting point; each space is then tried as the only break and the tallest
    // result is kept. A text without spaces stays on one line.
    float best = fit(text, "");
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
        best = std::max(best, fit(text.substr(0, at), text.substr(at + 1)));
    return best;
}

UChar32 SignFonts::MissingGlyph(const std::string& text) const {
    TTF_Font* font = FontFor(text);
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
        const UChar32 c = u.char32At(i);
        if (u_isspace(c)) continue;
        // Without a font the first character that is not a space is returned as missing.
        if (font == nullptr || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return c;
    }
    return 0;
}

TTF_Font* SignFonts::FontFor(const std::string& text) const {
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    // A single CJK letter sends the whole text, its Latin letters included, to the CJK font.
    for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1))
        if (IsCjk(u.char32At(i))) return cjk;
    return latin;
}

// The narrowest trap of the game's level data, or the built-in one when the data does not say.
float NarrowestTrapWidth() {
    const std::optional<std::string> text = Resources::ReadFile((Resources::ContentRoot() / "levels" / "game.json").string());
    float narrowest = 0;
    if (text) {
        // Exceptions are off: broken JSON gives a discarded value, neither object nor array, so
        // the walk ends at once and the default is used.
        const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        // Walks the tree at any depth with its own stack; the pointers lead into `j`, which must
        // outlive the loop.
        std::vector<const nlohmann::json*> stack = {&j};
        while (!stack.empty()) {
            const nlohmann::json* node = stack.back();
            stack.pop_back();
            if (node->is_object()) {
                for (const auto& [key, value] : node->items()) {
                    // Here 0 means that none was found yet; 2.5 and then 1.8 leave 1.8.
                    if (key == "trapWidth" && value.is_number() && (narrowest == 0 || value.get<float>() < narrowest))
                        narrowest = value.get<float>();
                    stack.push_back(&value);
                }
            } else if (node->is_array()) {
                for (const auto& value : *node) stack.push_back(&value);
            }
        }
    }
    return narrowest > 0 ? narrowest : kDefaultTrapWidth;
}

