#pragma once
// Copies an SDL surface into a picture in memory (RGBA bytes, row 0 at the top).
#include <SDL.h>

#include "platform/sdl/PixelImage.h"

PixelImage CopySurfacePixels(SDL_Surface* surface);
