/*
 * Decides which face a text is drawn with, which font file serves that face, and where a paragraph
 * may be broken. FontFor scans the code points and picks a face; Tokenize relies on the same
 * choice to select the locale of ICU's line breaker and the way pieces are joined; FontPath asks
 * fontconfig for a file. The Han form is shared by the whole process and settles texts that hold
 * Han characters but neither Hangul nor kana, so it has to be set before such texts are laid out.
 */
#include "platform/sdl/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace {
struct FontFile {
    std::string path;
    int index = 0;
    std::vector<std::string> families;
};

// The file fontconfig picks for a family (its best substitute when the family is not installed).
FontFile FindFont(const char* pattern) {
    FontFile out;
    // Each call loads a configuration with its fonts and drops it again at the end, which is slow:
    // keep the result rather than asking again.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat) {
        // Both substitutions must run before FcFontMatch: they fill in the aliases and default
        // values the match is made against.
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            // The string belongs to the match, so it is copied before FcPatternDestroy frees it;
            // the same goes for the family names below.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                out.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
            FcChar8* family = nullptr;
            // A font can carry several family names, for instance in several languages. They are
            // all gathered so that HasFamily can find the one asked for.
            for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch && family; ++i)
                out.families.emplace_back(reinterpret_cast<const char*>(family));
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return out;
}

// Decodes one UTF-8 code point at s[i], advancing i; malformed bytes read as themselves.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    // The caller must make sure that i is less than s.size(). At least one byte is consumed, so a
    // loop over a text comes to an end even on malformed input.
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    uint32_t cp = b0;
    if (b0 >= 0xF0) {
        extra = 3;
        cp = b0 & 0x07u;
    } else if (b0 >= 0xE0) {
        extra = 2;
        cp = b0 & 0x0Fu;
    } else if (b0 >= 0xC0) {
        extra = 1;
        cp = b0 & 0x1Fu;
    }
    ++i;
    // Each continuation byte adds six bits. E3 81 82 starts as 3, becomes 3 * 64 + 1 = 193, then
    // 193 * 64 + 2 = 12354, which is U+3042, a kana.
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The byte that breaks the sequence is not consumed: the next call starts on it.
        if ((b & 0xC0u) != 0x80u) break;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return cp;
}

// Wider than Han characters alone: the ranges also take in Hangul, kana and full-width
// punctuation. FontFor therefore tests IsHangul and IsKana first.
bool IsCjk(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool IsHangul(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF);
}

bool IsKana(uint32_t cp) {
    return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF) || (cp >= 0xFF66 && cp <= 0xFF9F);
}

// The fontconfig pattern of each face, in the order of TextFont.
constexpr const char* kFacePatterns[] = {"Noto Sans:bold",        "Noto Sans CJK KR:bold",
                                         "Noto Sans CJK JP:bold", "Noto Sans CJK SC:bold",
                                         "Noto Sans Condensed:bold", "Noto Sans ExtraCondensed:bold"};
// What serves when the Noto faces are not installed.
constexpr const char* kFallbackPatterns[] = {"DejaVu Sans:bold", "WenQuanYi Micro Hei", "WenQuanYi Micro Hei",
                                             "WenQuanYi Micro Hei", "DejaVu Sans Condensed:bold",
                                             "DejaVu Sans Condensed:bold"};

// Atomic because it is read and set from static methods without a lock.
std::atomic<TextFont> gHanForm{TextFont::Chinese};

// True when fontconfig's pick for the pattern has the family asked for (not a substitute).
bool HasFamily(const char* pattern, const FontFile& file) {
    // The family is the part before the colon: "Noto Sans CJK KR:bold" gives "Noto Sans CJK KR".
    // Without a colon, find returns npos and the whole pattern is taken.
    const std::string_view wanted = std::string_view(pattern).substr(0, std::string_view(pattern).find(':'));
    for (const std::string& family : file.families)
        if (family == wanted) return true;
    return false;
}

// ICU's line breaker for a locale, made once (it is costly to build).
icu::BreakIterator* LineBreaker(const char* locale) {
    static std::mutex mutex;
    static std::vector<std::pair<std::string, std::unique_ptr<icu::BreakIterator>>> breakers;
    const std::lock_guard<std::mutex> lock(mutex);
    for (auto& [name, it] : breakers)
        if (name == locale) return it.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createLineInstance(icu::Locale(locale), status));
    // A failed breaker is stored as null, so the failure is remembered and Tokenize falls back to
    // one piece per paragraph.
    if (U_FAILURE(status)) it.reset();
    breakers.emplace_back(locale, std::move(it));
    // The list owns the breaker. When the vector grows only the unique_ptr moves, so pointers
    // handed out earlier stay valid.
    return breakers.back().second.get();
}

}  // namespace

std::string TextLayout::FontPath(TextFont face, int* index) {
    const int f = static_cast<int>(face);
    if (f < 0 || f >= static_cast<int>(TextFont::Count)) return {};
    FontFile file = FindFont(kFacePatterns[f]);
    // Fontconfig answers with a substitute when the family is absent, so a path alone proves
    // nothing; the family names tell whether to try the fallback. The fallback's own answer is
    // taken as it comes.
    if (!HasFamily(kFacePatterns[f], file)) file = FindFont(kFallbackPatterns[f]);
    if (index) *index = file.index;
    return file.path;
}

void TextLayout::SetHanForm(TextFont form) {
    // Latin and the narrower faces are ignored here, which keeps the value one of the three CJK
    // forms.
    if (form == TextFont::Korean || form == TextFont::Japanese || form == TextFont::Chinese) gHanForm = form;
}

TextFont TextLayout::HanForm() {
    return gHanForm;
}

TextFont TextLayout::FontFor(const std::string& text, const std::string& font) {
    if (font == "latin") return TextFont::Latin;
    if (font == "kr") return TextFont::Korean;
    if (font == "jp") return TextFont::Japanese;
    if (font == "sc") return TextFont::Chinese;
    if (font == "cjk") return gHanForm;
    // Used only when no CJK character turns up. An unknown font name lands on Latin here, as an
    // empty one does.
    const TextFont latin = font == "condensed"         ? TextFont::Condensed
                           : font == "extra-condensed" ? TextFont::ExtraCondensed
                                                       : TextFont::Latin;
    bool han = false;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodePoint(text, i);
        if (IsHangul(cp)) return TextFont::Korean;
        if (IsKana(cp)) return TextFont::Japanese;
        // A Han character does not end the search, since a later kana or Hangul character decides
        // more surely: a text of two Han characters followed by kana is Japanese. Between Hangul
        // and kana, the first one met wins.
        han = han || IsCjk(cp);
    }
    return han ? gHanForm.load() : latin;
}

std::vector<std::string> TextLayout::Tokenize(const std::string& paragraph, std::vector<bool>& spaceBefore,
                                              bool wholeKoreanWords) {
    std::vector<std::string> tokens;
    spaceBefore.clear();
    // Korean breaks at spaces only; Japanese and the rest by ICU's rules for their script.
    const TextFont face = FontFor(paragraph);
    const char* locale = face == TextFont::Korean ? "ko" : (face == TextFont::Japanese ? "ja" : "en");
    icu::BreakIterator* breaker = LineBreaker(locale);
    const icu::UnicodeString u = icu::UnicodeString::fromUTF8(paragraph);
    bool space = false;
    auto push = [&](const icu::UnicodeString& piece) {
        // A piece ends with the spaces after it: they go between it and the next one.
        int32_t last = piece.length();
        while (last > 0 && (piece[last - 1] == u' ' || piece[last - 1] == u'\t')) --last;
        int32_t first = 0;
        while (first < last && (piece[first] == u' ' || piece[first] == u'\t')) ++first;
        // Spaces are not kept in the pieces but as a flag for the next one, so a run of several
        // spaces counts as one. A piece of spaces alone adds no token and still sets the flag
        // below.
        if (first > 0) space = true;
        if (last > first) {
            std::string word;
            piece.tempSubStringBetween(first, last).toUTF8String(word);
            // Joining to the last token adds nothing to spaceBefore, which keeps the two lists the
            // same length.
            if (face == TextFont::Korean && wholeKoreanWords && !space && !tokens.empty()) {
                // Korean words are written with spaces between them; a line never breaks inside one.
                tokens.back() += word;
            } else {
                tokens.push_back(std::move(word));
                spaceBefore.push_back(space);
            }
            space = false;
        }
        if (last < piece.length()) space = true;
    };
    // Without a breaker the paragraph stays in one piece, trimmed at both ends, and can't be
    // wrapped.
    if (!breaker) {
        push(u);
        return tokens;
    }
    // The breaker is shared between calls, so it must be given this text before first() is called,
    // and u must stay unchanged until the loop ends.
    breaker->setText(u);
    int32_t start = breaker->first();
    for (int32_t end = breaker->next(); end != icu::BreakIterator::DONE; start = end, end = breaker->next())
        push(u.tempSubStringBetween(start, end));
    return tokens;
}
