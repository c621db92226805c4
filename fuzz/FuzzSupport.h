#pragma once
// Shared start of every fuzz target: a quiet log (the sink stays bounded) and the bytes as text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

inline std::string FuzzText(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Log::SetEcho(false);
        return true;
    }();
    (void)quiet;
    Log::ClearSink();
    return std::string(reinterpret_cast<const char*>(data), size);
}
