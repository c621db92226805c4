#pragma once
// Text for the renderer: finds the fonts through fontconfig (Noto Sans Bold for Latin, Greek and
// Cyrillic; Noto Sans CJK Bold in its Korean, Japanese and Simplified Chinese forms), lays lines out
// (wrapping where ICU's line-break rules allow, shrink to fit), renders them with SDL_ttf in white and
// keeps the textures in a cache; callers colour them per vertex.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/TextLayout.h"

class Draw2D;

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
    int lines = 0;
    int lastUsed = 0;
};


class TextRenderer {
public:
    // `draw` (if any) is told of every text texture made and freed.
    explicit TextRenderer(SDL_Renderer* renderer, Draw2D* draw = nullptr);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // True when at least the Latin font could be opened.
    bool ok() const { return fonts_[0] != nullptr; }

    // The text in white at pixelSize, wrapped to wrapWidth pixels (0: only at line breaks), each
    // line aligned left (0), centred (1) or right (2). Null for an empty text or when no font opened.
    // `font` names the font ("latin", "cjk"); empty picks it from the text. Korean words are kept
    // whole unless `wholeKoreanWords` is false.
    const TextTexture* Get(const std::string& text, int pixelSize, int wrapWidth, int hAlign,
                           const std::string& font = {}, bool wholeKoreanWords = true);
    // The largest pixel size from minPx to maxPx at which the laid-out text fits in boxW x boxH.
    int FitSize(const std::string& text, int minPx, int maxPx, int boxW, int boxH, bool wrap,
                const std::string& font = {});
    // True when the text laid out at pixelSize fits in boxW x boxH (wrapped to boxW when `wrap`).
    bool Fits(const std::string& text, int pixelSize, int boxW, int boxH, bool wrap, const std::string& font = {});
    // Frees the textures not used lately once the cache is full.
    void EndFrame();

    size_t cachedCount() const { return cache_.size(); }

private:
    TTF_Font* Font(TextFont f, int pixelSize);
    static bool IsNarrow(TextFont f);
    void Open(TextFont face);
    std::vector<std::string> Layout(TTF_Font* font, const std::string& text, int wrapWidth, int& width,
                                    bool wholeKoreanWords = true);

    SDL_Renderer* renderer_;
    Draw2D* draw_;
    static constexpr int kFaces = static_cast<int>(TextFont::Count);
    TTF_Font* fonts_[kFaces] = {};
    int fontSizes_[kFaces] = {};
    bool opened_[kFaces] = {};  // tried to open, found or not
    std::unordered_map<std::string, TextTexture> cache_;
    std::unordered_map<std::string, int> fitCache_;
    int frame_ = 0;
    bool ttfStarted_ = false;
};
