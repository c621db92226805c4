/*
 * Turns texts into white textures and tells how large a text can be in a given box. Get, Fits and
 * FitSize take the same path: TextLayout::FontFor picks the face, Font returns it set to the
 * wanted size, and Layout cuts the text into lines and measures them. The fonts are shared and
 * resized in place, so measuring and rendering must be finished before Font is asked for another
 * size. EndFrame moves the frame count on and may free textures, so a pointer from Get must not be
 * kept past it.
 */
#include "platform/sdl/TextRenderer.h"


#include <algorithm>

#include "platform/core/Log.h"
#include "platform/sdl/Draw2D.h"

namespace {
constexpr size_t kMaxCachedTextures = 384;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;
constexpr int kMaxTextureSide = 8192;

// An empty line, or one SDL_ttf can't measure, counts as zero wide.
int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, Draw2D* draw) : renderer_(renderer), draw_(draw) {
    // SDL_ttf counts its users: every renderer starts and stops it once.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text fonts unavailable: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    // The narrower Latin faces open when a text first asks for one (few texts ever do).
    for (int f = 0; f < kFaces; ++f)
        if (!IsNarrow(static_cast<TextFont>(f))) Open(static_cast<TextFont>(f));
    if (!fonts_[0]) Log::Error("No Latin font found: texts are not drawn");
    if (!fonts_[static_cast<int>(TextFont::Chinese)])
        Log::Warning("No CJK font found: CJK texts use the Latin font");
}

TextRenderer::~TextRenderer() {
    // The draw target is told while the texture still exists, so it must outlive this object.
    // Fonts are closed before TTF_Quit, which shuts down the library they belong to.
    for (auto& [key, t] : cache_) {
        if (draw_ && t.texture) draw_->TextureGone(t.texture);
        SDL_DestroyTexture(t.texture);
    }
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

bool TextRenderer::IsNarrow(TextFont f) {
    return f == TextFont::Condensed || f == TextFont::ExtraCondensed;
}

void TextRenderer::Open(TextFont face) {
    const int f = static_cast<int>(face);
    // Marked before the attempt, so a narrow face that is not found is not searched for through
    // fontconfig on every text.
    opened_[f] = true;
    int index = 0;
    const std::string path = TextLayout::FontPath(face, &index);
    if (path.empty()) return;
    fonts_[f] = TTF_OpenFontIndex(path.c_str(), 32, index);
    fontSizes_[f] = 32;
    if (!fonts_[f]) Log::Error("Font could not be opened: " + path + ": " + TTF_GetError());
}

TTF_Font* TextRenderer::Font(TextFont f, int pixelSize) {
    int index = static_cast<int>(f);
    if (IsNarrow(f) && !opened_[index]) Open(f);
    // Without the narrow face, the Latin one; without a Korean or Japanese form, the Chinese one.
    if (!fonts_[index] && IsNarrow(f)) index = 0;
    if (!fonts_[index] && index != 0) index = static_cast<int>(TextFont::Chinese);
    if (!fonts_[index]) index = 0;
    TTF_Font* font = fonts_[index];
    if (!font) return nullptr;
    // Setting a size makes SDL_ttf drop the glyphs it has rendered, so it is skipped when the size
    // is already right.
    if (fontSizes_[index] != pixelSize) {
        TTF_SetFontSize(font, pixelSize);
        fontSizes_[index] = pixelSize;
    }
    return font;
}

std::vector<std::string> TextRenderer::Layout(TTF_Font* font, const std::string& text, int wrapWidth,
                                              int& width, bool wholeKoreanWords) {
    std::vector<std::string> lines;
    std::vector<bool> spaceBefore;
    size_t start = 0;
    // The comparison is "<=" so that a line break at the very end still gives a last, empty line:
    // "a\n" has two lines, and an empty text has one.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            const std::vector<std::string> tokens = TextLayout::Tokenize(paragraph, spaceBefore, wholeKoreanWords);
            std::string line;
            for (size_t t = 0; t < tokens.size(); ++t) {
                const std::string candidate =
                    line.empty() ? tokens[t] : line + (spaceBefore[t] ? " " : "") + tokens[t];
                // Greedy filling: a piece joins the line while the result fits. A piece wider than
                // wrapWidth is still placed when the line is empty, so it sticks out rather than
                // being lost, and the width returned can exceed wrapWidth.
                if (line.empty() || LineWidth(font, candidate) <= wrapWidth) {
                    line = candidate;
                } else {
                    lines.push_back(line);
                    line = tokens[t];
                }
            }
            // Also runs for a paragraph without tokens, which keeps blank lines in the text.
            lines.push_back(line);
        }
        start = end + 1;
    }
    width = 0;
    for (const std::string& l : lines) width = std::max(width, LineWidth(font, l));
    return lines;
}

int TextRenderer::FitSize(const std::string& text, int minPx, int maxPx, int boxW, int boxH, bool wrap,
                          const std::string& font) {
    // minPx is clamped first because it is the lower bound for maxPx; a maxPx below it is raised
    // to it.
    minPx = std::clamp(minPx, kMinPixelSize, kMaxPixelSize);
    maxPx = std::clamp(maxPx, minPx, kMaxPixelSize);
    if (text.empty() || !ok()) return maxPx;
    // The search lays the text out several times, so its answer is kept under everything passed
    // in. The separator keeps the numbers apart from the end of the text.
    std::string key = text;
    key += '\x1f' + std::to_string(minPx) + ',' + std::to_string(maxPx) + ',' + std::to_string(boxW) + ',' +
           std::to_string(boxH) + (wrap ? ",w," : ",n,") + font;
    if (const auto it = fitCache_.find(key); it != fitCache_.end()) return it->second;
    const TextFont which = TextLayout::FontFor(text, font);
    auto fits = [&](int px) {
        TTF_Font* font = Font(which, px);
        int w = 0;
        const size_t lines = Layout(font, text, wrap ? boxW : 0, w).size();
        return w <= boxW && static_cast<int>(lines) * TTF_FontLineSkip(font) <= boxH;
    };
    // A binary search, which relies on a text that fits at one size fitting at smaller ones too.
    // From 10 to 40 it tries 25 first, then 33 if that fits or 17 if not. When nothing fits, best
    // is still minPx, so the text may overflow the box.
    int lo = minPx, hi = maxPx, best = minPx;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The entries are plain numbers that can be worked out again, so the whole cache is dropped
    // instead of tracking their age.
    if (fitCache_.size() > 4 * kMaxCachedTextures) fitCache_.clear();
    fitCache_.emplace(std::move(key), best);
    return best;
}

bool TextRenderer::Fits(const std::string& text, int pixelSize, int boxW, int boxH, bool wrap,
                        const std::string& font) {
    if (text.empty()) return true;
    if (!ok()) return false;
    TTF_Font* face = Font(TextLayout::FontFor(text, font), std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    int w = 0;
    const size_t lines = Layout(face, text, wrap ? boxW : 0, w).size();
    return w <= boxW && static_cast<int>(lines) * TTF_FontLineSkip(face) <= boxH;
}

const TextTexture* TextRenderer::Get(const std::string& text, int pixelSize, int wrapWidth, int hAlign,
                                     const std::string& font, bool wholeKoreanWords) {
    if (text.empty() || !ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const TextFont which = TextLayout::FontFor(text, font);
    std::string key = text;
    // The key holds the face chosen, not the font name, so a change of the Han form leads to a new
    // texture.
    key += '\x1f' + std::to_string(pixelSize) + ',' + std::to_string(wrapWidth) + ',' +
           std::to_string(hAlign) + ',' + std::to_string(static_cast<int>(which)) + (wholeKoreanWords ? "" : ",s");
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TTF_Font* face = Font(which, pixelSize);
    int width = 0;
    const std::vector<std::string> lines = Layout(face, text, wrapWidth, width, wholeKoreanWords);
    const int skip = TTF_FontLineSkip(face);
    const int height = static_cast<int>(lines.size()) * skip;
    TextTexture entry;
    entry.lines = static_cast<int>(lines.size());
    entry.lastUsed = frame_;
    // A width of zero means that no line has anything to draw, as in a text of line breaks only.
    // An oversized text is not drawn either; both leave the texture null.
    if (width > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            SDL_FillRect(surface, nullptr, 0);
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].empty()) continue;
                SDL_Surface* line =
                    TTF_RenderUTF8_Blended(face, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
                if (!line) continue;
                // The glyph pixels are copied with their alpha as they are. Blending them onto the
                // transparent surface would multiply the white by the alpha and darken the edges.
                SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
                // In a texture 100 wide, a line of 60 starts at 0, 20 or 40 for left, centred and
                // right.
                const int x = hAlign == 0 ? 0 : (hAlign == 1 ? (width - line->w) / 2 : width - line->w);
                SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
                SDL_BlitSurface(line, nullptr, surface, &dst);
                SDL_FreeSurface(line);
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            // Must come before the surface is freed, since the draw target is given its pixels.
            if (draw_ && entry.texture) draw_->TextureMade(entry.texture, surface);
            SDL_FreeSurface(surface);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
                entry.width = width;
                entry.height = height;
            }
        }
    }
    // A text that cannot be drawn is remembered too, so it is not laid out again every frame.
    auto [it, inserted] = cache_.emplace(std::move(key), entry);
    return it->second.texture ? &it->second : nullptr;
}

void TextRenderer::EndFrame() {
    ++frame_;
    if (cache_.size() <= kMaxCachedTextures) return;
    std::vector<std::pair<int, const std::string*>> byAge;
    byAge.reserve(cache_.size());
    // Only textures not used in the frame just ended may go. If frame_ is now 10, one last used in
    // 9 stays and one from 8 can be freed.
    for (const auto& [key, t] : cache_)
        if (t.lastUsed < frame_ - 1) byAge.emplace_back(t.lastUsed, &key);
    std::sort(byAge.begin(), byAge.end());
    // Frees down to three quarters of the limit, so that the cleaning does not run again at once:
    // with 400 cached, 400 - 288 = 112 go, the oldest first, or fewer when the rest are in use.
    const size_t toFree = cache_.size() - kMaxCachedTextures * 3 / 4;
    std::vector<std::string> keys;
    for (size_t i = 0; i < byAge.size() && i < toFree; ++i) keys.push_back(*byAge[i].second);
    for (const std::string& k : keys) {
        auto it = cache_.find(k);
        if (draw_ && it->second.texture) draw_->TextureGone(it->second.texture);
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
    }
}
