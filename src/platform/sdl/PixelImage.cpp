/*
 * Moves pictures between files, SDL surfaces and packed RGBA bytes. Whatever comes from SDL passes
 * through CopySurfacePixels, which settles the byte order and strips row padding, so the offsets
 * used in At hold for any source format. Failures come back as an empty picture, an empty optional
 * or false.
 */
#include "platform/sdl/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/sdl/SurfacePixels.h"

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::black();
    // Four bytes per pixel, rows without gaps: in a picture 540 wide, x 2 and y 1 start at byte
    // (540 + 2) * 4 = 2168.
    const uint8_t* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

Color PixelImage::AtScreenPoint(const Vector2& p) const {
    // Floor, unlike a plain cast, sends -0.5 to -1, which At treats as outside. In a picture 960
    // high, a point at y 0.2 reads row 959, the bottom one.
    return At(static_cast<int>(std::floor(p.x)), height - 1 - static_cast<int>(std::floor(p.y)));
}

std::optional<PixelImage> PixelImage::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        Log::Error("Picture could not be read: " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    PixelImage out = CopySurfacePixels(loaded);
    SDL_FreeSurface(loaded);
    // The file was decoded but its conversion to RGBA failed, which CopySurfacePixels shows by a
    // width of 0.
    if (out.width == 0) return std::nullopt;
    return out;
}

bool PixelImage::SavePng(const std::filesystem::path& file) const {
    if (width <= 0 || height <= 0) return false;
    // The surface borrows the vector's bytes without copying them, so rgba must hold width *
    // height * 4 bytes and outlive it; freeing the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) Log::Error("Screenshot could not be written: " + file.string() + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

PixelImage CopySurfacePixels(SDL_Surface* surface) {
    PixelImage out;
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    const size_t row = static_cast<size_t>(out.width) * 4;
    out.rgba.resize(row * static_cast<size_t>(out.height));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch can be longer than its visible pixels.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<size_t>(y) * row],
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}
