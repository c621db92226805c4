#pragma once
// Which addresses the question-content services may fetch: https anywhere, plain http only on this
// machine (local stand-ins and tests), so a reply that decides consent or content is never read in clear.
#include <string>
#include <string_view>

class RemoteAddress {
public:
    static bool IsSecureOrLocal(std::string_view url);
    // The address with its trailing slashes cut, then `path` added.
    static std::string WithPath(std::string_view base, std::string_view path);
};
