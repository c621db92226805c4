/*
 * Checks an address against a short list of schemes before the active opener gets it. Open runs
 * IsAllowedUrl first and OpenUrl second; a refusal at either step logs the address through Shown
 * and returns false.
 */
#include "platform/services/Browser.h"

#include <SDL.h>

#include <array>

#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace {
// What a log line may show of a refused address: its scheme part, printable and short.
std::string Shown(std::string_view url) {
    std::string out;
    for (const char c : url.substr(0, 60))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (url.size() > 60) out += "...";
    return out;
}
}  // namespace

bool Browser::IsAllowedUrl(std::string_view url) {
    static constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "mailto:"};
    bool schemeOk = false;
    for (const std::string_view scheme : kSchemes) {
        if (url.size() <= scheme.size()) continue;
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i) {
            const char c = url[i];
            same = ((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) == scheme[i];
        }
        schemeOk = schemeOk || same;
    }
    if (!schemeOk) return false;
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Browser::Open(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Error(std::string(kRefused) + Shown(url));
        return false;
    }
    if (!Services::Browser().OpenUrl(url)) {
        Log::Error(std::string(kFailed) + Shown(url));
        return false;
    }
    return true;
}

bool SdlBrowser::OpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}
