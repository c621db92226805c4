#include "platform/sdl/TextRenderer.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/core/Log.h"

namespace {
constexpr size_t kMaxCachedTextures = 384;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;
constexpr int kMaxTextureSide = 8192;

struct FontFile {
    std::string path;
    int index = 0;
};

// The file fontconfig picks for a family (its best substitute when the family is not installed).
FontFile FindFont(const char* pattern) {
    FontFile out;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                out.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
    return out;
}

// Decodes one UTF-8 code point at s[i], advancing i; malformed bytes read as themselves.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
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
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0u) != 0x80u) break;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return cp;
}

bool IsCjk(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) ||
           (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x3FFFF);
}

int LineWidth(TTF_Font* font, const std::string& line) {
    int w = 0, h = 0;
    if (line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL_ttf counts its users: every renderer starts and stops it once.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text fonts unavailable: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    const FontFile files[2] = {FindFont("DejaVu Sans:bold"), FindFont("WenQuanYi Micro Hei")};
    for (int f = 0; f < 2; ++f) {
        if (files[f].path.empty()) continue;
        fonts_[f] = TTF_OpenFontIndex(files[f].path.c_str(), 32, files[f].index);
        fontSizes_[f] = 32;
        if (!fonts_[f]) Log::Error("Font could not be opened: " + files[f].path + ": " + TTF_GetError());
    }
    if (!fonts_[0]) Log::Error("No Latin font found: texts are not drawn");
    if (!fonts_[1]) Log::Warning("No CJK font found: CJK texts use the Latin font");
}

TextRenderer::~TextRenderer() {
    for (auto& [key, t] : cache_) SDL_DestroyTexture(t.texture);
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TextFont TextRenderer::FontFor(const std::string& text, const std::string& font) {
    if (font == "cjk") return TextFont::Cjk;
    if (font == "latin") return TextFont::Latin;
    for (size_t i = 0; i < text.size();)
        if (IsCjk(NextCodePoint(text, i))) return TextFont::Cjk;
    return TextFont::Latin;
}

TTF_Font* TextRenderer::Font(TextFont f, int pixelSize) {
    int index = static_cast<int>(f);
    if (!fonts_[index]) index = 0;
    TTF_Font* font = fonts_[index];
    if (!font) return nullptr;
    if (fontSizes_[index] != pixelSize) {
        TTF_SetFontSize(font, pixelSize);
        fontSizes_[index] = pixelSize;
    }
    return font;
}

// Words separated by spaces; every CJK character stands alone, since those lines break between any two.
std::vector<std::string> TextRenderer::Tokenize(const std::string& paragraph,
                                                std::vector<bool>& spaceBefore) {
    std::vector<std::string> tokens;
    spaceBefore.clear();
    std::string word;
    bool space = false;
    auto flush = [&] {
        if (word.empty()) return;
        tokens.push_back(word);
        spaceBefore.push_back(space);
        word.clear();
        space = false;
    };
    for (size_t i = 0; i < paragraph.size();) {
        const size_t start = i;
        const uint32_t cp = NextCodePoint(paragraph, i);
        if (cp == ' ' || cp == '\t') {
            flush();
            space = true;
        } else if (IsCjk(cp)) {
            flush();
            word = paragraph.substr(start, i - start);
            flush();
        } else {
            word.append(paragraph, start, i - start);
        }
    }
    flush();
    return tokens;
}

std::vector<std::string> TextRenderer::Layout(TTF_Font* font, const std::string& text, int wrapWidth,
                                              int& width) {
    std::vector<std::string> lines;
    std::vector<bool> spaceBefore;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        if (wrapWidth <= 0) {
            lines.push_back(paragraph);
        } else {
            const std::vector<std::string> tokens = Tokenize(paragraph, spaceBefore);
            std::string line;
            for (size_t t = 0; t < tokens.size(); ++t) {
                const std::string candidate =
                    line.empty() ? tokens[t] : line + (spaceBefore[t] ? " " : "") + tokens[t];
                if (line.empty() || LineWidth(font, candidate) <= wrapWidth) {
                    line = candidate;
                } else {
                    lines.push_back(line);
                    line = tokens[t];
                }
            }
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
    minPx = std::clamp(minPx, kMinPixelSize, kMaxPixelSize);
    maxPx = std::clamp(maxPx, minPx, kMaxPixelSize);
    if (text.empty() || !ok()) return maxPx;
    std::string key = text;
    key += '\x1f' + std::to_string(minPx) + ',' + std::to_string(maxPx) + ',' + std::to_string(boxW) + ',' +
           std::to_string(boxH) + (wrap ? ",w," : ",n,") + font;
    if (const auto it = fitCache_.find(key); it != fitCache_.end()) return it->second;
    const TextFont which = FontFor(text, font);
    auto fits = [&](int px) {
        TTF_Font* font = Font(which, px);
        int w = 0;
        const size_t lines = Layout(font, text, wrap ? boxW : 0, w).size();
        return w <= boxW && static_cast<int>(lines) * TTF_FontLineSkip(font) <= boxH;
    };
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
    if (fitCache_.size() > 4 * kMaxCachedTextures) fitCache_.clear();
    fitCache_.emplace(std::move(key), best);
    return best;
}

const TextTexture* TextRenderer::Get(const std::string& text, int pixelSize, int wrapWidth, int hAlign,
                                     const std::string& font) {
    if (text.empty() || !ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const TextFont which = FontFor(text, font);
    std::string key = text;
    key += '\x1f' + std::to_string(pixelSize) + ',' + std::to_string(wrapWidth) + ',' +
           std::to_string(hAlign) + ',' + std::to_string(static_cast<int>(which));
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TTF_Font* face = Font(which, pixelSize);
    int width = 0;
    const std::vector<std::string> lines = Layout(face, text, wrapWidth, width);
    const int skip = TTF_FontLineSkip(face);
    const int height = static_cast<int>(lines.size()) * skip;
    TextTexture entry;
    entry.lines = static_cast<int>(lines.size());
    entry.lastUsed = frame_;
    if (width > 0 && width <= kMaxTextureSide && height <= kMaxTextureSide) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            SDL_FillRect(surface, nullptr, 0);
            for (size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].empty()) continue;
                SDL_Surface* line =
                    TTF_RenderUTF8_Blended(face, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
                if (!line) continue;
                SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
                const int x = hAlign == 0 ? 0 : (hAlign == 1 ? (width - line->w) / 2 : width - line->w);
                SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
                SDL_BlitSurface(line, nullptr, surface, &dst);
                SDL_FreeSurface(line);
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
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
    for (const auto& [key, t] : cache_)
        if (t.lastUsed < frame_ - 1) byAge.emplace_back(t.lastUsed, &key);
    std::sort(byAge.begin(), byAge.end());
    const size_t toFree = cache_.size() - kMaxCachedTextures * 3 / 4;
    std::vector<std::string> keys;
    for (size_t i = 0; i < byAge.size() && i < toFree; ++i) keys.push_back(*byAge[i].second);
    for (const std::string& k : keys) {
        auto it = cache_.find(k);
        SDL_DestroyTexture(it->second.texture);
        cache_.erase(it);
    }
}
