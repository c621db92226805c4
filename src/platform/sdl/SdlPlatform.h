#pragma once
// Small services of the SDL platform that the app needs before anything else runs.
#include <filesystem>

namespace SdlPlatform {
// The user's preference folder for the game (made if missing); empty when SDL cannot tell.
std::filesystem::path PreferenceFolder(const char* organisation, const char* application);
}  // namespace SdlPlatform
