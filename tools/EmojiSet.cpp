/*
 * Chooses the emoji for picture questions, finds their names and draws them. Load expands the code
 * point ranges of a label file, keeps the wanted subgroups and tests each code point against the
 * font. Names and Render are static and do not depend on Load: the code point is the key that
 * links a loaded emoji with its name and its picture. Load and Render each start and shut down
 * SDL_ttf themselves.
 */
#include "EmojiSet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace {

// The groups of things a player names at a glance; faces, people, flags and symbols are left out.
const std::set<std::string> kAskedSubgroups = {
    "animal-mammal", "animal-bird",     "animal-marine", "animal-bug",         "animal-reptile",
    "plant-flower",  "plant-other",     "food-fruit",    "food-vegetable",     "food-prepared",
    "food-sweet",    "drink",           "dishware",      "transport-ground",   "transport-air",
    "transport-water", "sport",         "musical-instrument", "household",     "tool",
    "clothing",      "sky&weather",     "light&video",   "office",             "writing"};
// Pictures of a whole class (bird, fish, bug, herb): the answer to every picture of one of its kind, so
// neither asked nor offered.
const std::set<char32_t> kClassEmoji = {0x1F426, 0x1F41F, 0x1F41B, 0x1F33F};
// The font draws each emoji in a square of this many pixels.
constexpr int kFontSize = 109;

// A file that cannot be opened gives an empty text, which Load reports as missing labels and Names
// turns into an empty map.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte tell the length: 110 means two bytes, 1110 three, and
        // what remains is taken as four.
        const int length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        // The shift leaves the payload bits of the first byte, 0x0F for three bytes and 0x07 for
        // four. Each further byte adds six bits: F0 9F 90 80 grows from 0 to 0x1F, 0x7D0 and
        // 0x1F400.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        // The second condition keeps a sequence cut off at the end of the text from being read
        // past it.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Trim(const std::string& s) {
    // A text of blanks only has no first character to keep, and the return below gives an empty
    // string for it.
    const std::size_t a = s.find_first_not_of(" \t");
    const std::size_t b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

bool EmojiSet::Load(const std::string& labelsFile, const std::string& fontFile) {
    emoji.clear();
    const std::string labels = ReadAll(labelsFile);
    if (labels.empty()) {
        Log::Error("EMOJI SET: NO LABELS IN " + labelsFile + " (install unicode-cldr-core)");
        return false;
    }
    if (TTF_Init() != 0) return false;
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kFontSize);
    if (font == nullptr) {
        Log::Error("EMOJI SET: NO FONT " + fontFile + " (install fonts-noto-color-emoji)");
        TTF_Quit();
        return false;
    }
    // Shared by all lines, so an emoji listed twice is kept once, under the first asked subgroup
    // that has it.
    std::set<char32_t> seen;
    std::stringstream lines(labels);
    for (std::string line; std::getline(lines, line);) {
        // "[🐀-🐈🐎-🐒] ; Animals & Nature ; animal-mammal"
        if (line.empty() || line[0] != '[') continue;
        const std::size_t close = line.find(']');
        // The subgroup is the last of the fields, hence the search from the end.
        const std::size_t semicolon = line.rfind(';');
        if (close == std::string::npos || semicolon == std::string::npos || semicolon < close) continue;
        const std::string subgroup = Trim(line.substr(semicolon + 1));
        if (kAskedSubgroups.count(subgroup) == 0) continue;
        const std::vector<char32_t> set = CodePoints(line.substr(1, close - 1));
        for (std::size_t i = 0; i < set.size(); ++i) {
            // The inner loop stops on the closing brace and the ++i of the outer loop steps over
            // it.
            if (set[i] == '{') {  // a sequence of several letters: not one picture
                while (i < set.size() && set[i] != '}') ++i;
                continue;
            }
            char32_t first = set[i], last = set[i];
            // "🐀-🐈" stands for 0x1F400 to 0x1F408, both included. Moving i by two puts it on the
            // end of the range, so that the dash and the end are not taken as single characters.
            if (i + 2 < set.size() && set[i + 1] == '-') {
                last = set[i + 2];
                i += 2;
            }
            for (char32_t c = first; c <= last; ++c) {
                // The lower bound drops ASCII and other plain characters that stand in the set.
                // The insert comes last, so only code points that pass the first two tests are
                // marked as seen.
                if (c < 0x2000 || kClassEmoji.count(c) != 0 || !seen.insert(c).second) continue;
                // Without this test the list could hold emoji for which Render has no glyph to
                // draw.
                if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) continue;
                emoji.push_back({c, subgroup});
            }
        }
    }
    TTF_CloseFont(font);
    TTF_Quit();
    return !emoji.empty();
}

std::map<char32_t, std::string> EmojiSet::Names(const std::string& cldrLocale) {
    std::map<char32_t, std::string> names;
    const std::string xml = ReadAll(std::string(kAnnotationFolder) + "/" + cldrLocale + ".xml");
    const std::string open = "<annotation cp=\"";
    for (std::size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const std::size_t cpEnd = xml.find('"', at + open.size());
        const std::size_t tagEnd = xml.find('>', at);
        const std::size_t textEnd = xml.find("</annotation>", at);
        if (cpEnd == std::string::npos || tagEnd == std::string::npos || textEnd == std::string::npos) break;
        // Only the "tts" annotation holds the spoken name; the other one for the same emoji lists
        // keywords. The search covers just the rest of the tag, not the text after it.
        if (xml.substr(cpEnd, tagEnd - cpEnd).find("type=\"tts\"") == std::string::npos) continue;
        std::vector<char32_t> cp = CodePoints(xml.substr(at + open.size(), cpEnd - at - open.size()));
        // With the selector removed, 2764 FE0F counts as the single code point 0x2764. Real
        // sequences still have several code points and are skipped next.
        if (!cp.empty() && cp.back() == 0xFE0F) cp.pop_back();  // the emoji presentation selector
        if (cp.size() != 1) continue;
        names[cp[0]] = xml.substr(tagEnd + 1, textEnd - tagEnd - 1);
    }
    return names;
}

// The code is written in lower-case hex without padding: 0x1F400 gives "emoji_1f400.png".
std::string EmojiSet::PictureName(char32_t code) {
    char name[32];
    std::snprintf(name, sizeof(name), "%s%x.png", kPicturePrefix, static_cast<unsigned>(code));
    return name;
}

// Each resource is released at the end of the block that obtained it, so a failure at any step
// frees what was opened before. `ok` turns true only when the PNG has been saved.
bool EmojiSet::Render(char32_t code, const std::string& pngFile, const std::string& fontFile) {
    if (TTF_Init() != 0) return false;
    bool ok = false;
    if (TTF_Font* font = TTF_OpenFont(fontFile.c_str(), kFontSize)) {
        const SDL_Color black = {0, 0, 0, 255};
        if (SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(code), black)) {
            // The glyph is converted to 32-bit RGBA before it is saved as a PNG.
            if (SDL_Surface* picture = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0)) {
                ok = IMG_SavePNG(picture, pngFile.c_str()) == 0;
                SDL_FreeSurface(picture);
            }
            SDL_FreeSurface(glyph);
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
    return ok;
}
