#pragma once
// "What is this?" pictures: everyday things drawn by Noto Color Emoji (fonts-noto-color-emoji), grouped by
// Unicode CLDR's emoji labels and named in every language by CLDR's emoji annotations (unicode-cldr-core).
#include <map>
#include <string>
#include <vector>

struct PictureEmoji {
    char32_t code = 0;
    std::string subgroup;  // CLDR's label ("animal-mammal", "food-fruit")
};

class EmojiSet {
public:
    // The emoji of the groups asked about that the font draws; false (with an error logged) when the label
    // file or the font is missing.
    bool Load(const std::string& labelsFile = kLabelsFile, const std::string& fontFile = kFontFile);
    const std::vector<PictureEmoji>& Emoji() const { return emoji; }

    // The spoken name of each single-letter emoji in CLDR's annotations of `cldrLocale` ("ja", "zh").
    static std::map<char32_t, std::string> Names(const std::string& cldrLocale);
    // Draws `code` into a PNG file; false when it cannot.
    static bool Render(char32_t code, const std::string& pngFile, const std::string& fontFile = kFontFile);
    static std::string PictureName(char32_t code);

    static constexpr const char* kLabelsFile = "/usr/share/unicode/cldr/common/properties/labels.txt";
    static constexpr const char* kAnnotationFolder = "/usr/share/unicode/cldr/common/annotations";
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    static constexpr const char* kFontLicense = "/usr/share/doc/fonts-noto-color-emoji/copyright";
    static constexpr const char* kPicturePrefix = "emoji_";

private:
    std::vector<PictureEmoji> emoji;
};
