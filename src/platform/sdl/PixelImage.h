#pragma once
// A picture in memory as RGBA bytes, row 0 at the top: what a screenshot holds, read back for checks.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    // The pixel at column x, row y from the top; black outside the picture.
    Color At(int x, int y) const;
    // The pixel at a screen point (origin bottom-left, as the engine's screen space).
    Color AtScreenPoint(const Vector2& p) const;

    // Reads a PNG (or any picture SDL_image knows); empty when it cannot.
    static std::optional<PixelImage> Load(const std::filesystem::path& file);
    bool SavePng(const std::filesystem::path& file) const;
};
