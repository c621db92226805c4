// The router of the 2D drawing: it sends the drawing to the target in use and, when it keeps the
// textures' pixels, hands a target set later every texture still alive, with its pixels.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/sdl/Draw2D.h"

namespace {
// A target that notes what reaches it.
struct Recorder : Draw2D {
    std::map<SDL_Texture*, Uint32> pixels;  // the first pixel of each texture it holds
    std::vector<SDL_Texture*> gone;
    int geometry = 0, copies = 0, clips = 0, flushes = 0;
    void Clear(SDL_Color) override {}
    void Geometry(SDL_Texture*, const SDL_Vertex*, int, bool) override { ++geometry; }
    void Copy(SDL_Texture*, const SDL_FRect&, SDL_Color) override { ++copies; }
    void Clip(const SDL_Rect*) override { ++clips; }
    void Flush() override { ++flushes; }
    void TextureMade(SDL_Texture* t, SDL_Surface* s) override {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_NE(rgba, nullptr);
        pixels[t] = *static_cast<Uint32*>(rgba->pixels);
        SDL_FreeSurface(rgba);
    }
    void TextureGone(SDL_Texture* t) override {
        gone.push_back(t);
        pixels.erase(t);
    }
};

SDL_Texture* FakeTexture(int n) {
    return reinterpret_cast<SDL_Texture*>(static_cast<uintptr_t>(0x1000 * n));  // never dereferenced
}

// A 2x2 surface of one colour, freed by the caller.
SDL_Surface* Surface(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    return s;
}

Uint32 Rgba(Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    const Uint32 v = *static_cast<Uint32*>(s->pixels);
    SDL_FreeSurface(s);
    return v;
}

TEST(Draw2DRouter, ATargetSetLaterGetsTheLiveTexturesWithTheirPixels) {
    Draw2DRouter router(nullptr, true);
    for (int i = 1; i <= 3; ++i) {
        SDL_Surface* s = Surface(static_cast<Uint8>(80 * i), 10, 20);
        router.TextureMade(FakeTexture(i), s);
        SDL_FreeSurface(s);  // the router keeps its own copy
    }
    router.TextureGone(FakeTexture(2));
    SDL_Surface* again = Surface(1, 2, 3);
    router.TextureMade(FakeTexture(3), again);  // made anew at the same address: the new pixels count
    SDL_FreeSurface(again);

    Recorder first;
    router.Use(&first);
    ASSERT_EQ(first.pixels.size(), 2u);
    EXPECT_EQ(first.pixels.at(FakeTexture(1)), Rgba(80, 10, 20));
    EXPECT_EQ(first.pixels.at(FakeTexture(3)), Rgba(1, 2, 3));

    // While in use the target hears of every texture made and gone; a replacement gets the same set.
    SDL_Surface* s4 = Surface(9, 9, 9);
    router.TextureMade(FakeTexture(4), s4);
    SDL_FreeSurface(s4);
    router.TextureGone(FakeTexture(1));
    EXPECT_EQ(first.gone, std::vector<SDL_Texture*>{FakeTexture(1)});
    Recorder second;
    router.Use(&second);
    EXPECT_EQ(second.pixels.size(), 2u);
    EXPECT_EQ(second.pixels.count(FakeTexture(1)), 0u) << "a texture gone is not handed on";
    EXPECT_EQ(second.pixels.at(FakeTexture(4)), Rgba(9, 9, 9));
}

TEST(Draw2DRouter, DrawingGoesOnlyToTheTargetInUse) {
    Draw2DRouter router(nullptr, false);
    Recorder target;
    router.Use(&target);
    EXPECT_FALSE(router.onSdl());
    const SDL_Vertex v[3] = {};
    router.Geometry(nullptr, v, 3, true);
    router.Copy(FakeTexture(1), SDL_FRect{0, 0, 1, 1}, SDL_Color{255, 255, 255, 255});
    router.Clip(nullptr);
    router.Flush();
    EXPECT_EQ(target.geometry, 1);
    EXPECT_EQ(target.copies, 1);
    EXPECT_EQ(target.clips, 1);
    EXPECT_EQ(target.flushes, 1);
    // Without keeping pixels a texture made now still reaches the target in use, but no later one.
    SDL_Surface* s = Surface(5, 6, 7);
    router.TextureMade(FakeTexture(2), s);
    SDL_FreeSurface(s);
    EXPECT_EQ(target.pixels.at(FakeTexture(2)), Rgba(5, 6, 7));
    Recorder later;
    router.Use(&later);
    EXPECT_TRUE(later.pixels.empty());
    router.Use(nullptr);
    EXPECT_TRUE(router.onSdl());
}
}  // namespace
