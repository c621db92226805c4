/*
 * Copies the preference path SDL allocates into a filesystem path, then frees SDL's string, which
 * the caller owns.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

namespace SdlPlatform {
std::filesystem::path PreferenceFolder(const char* organisation, const char* application) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (!path) return {};
    std::filesystem::path out = path;
    SDL_free(path);
    return out;
}
}  // namespace SdlPlatform
