/*
 * Decides whether an address may be fetched and joins a path to a base address. Spaces and control
 * characters are refused first, then the scheme decides: https needs only a non-empty host, while
 * http needs a host that names this machine. The helpers cut out the host in lower case, so the
 * loopback test can compare plain strings.
 */
#include "questions/RemoteAddress.h"

#include <algorithm>
#include <cctype>

namespace {
// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The host part of what follows "scheme://": up to the first '/', '?' or '#', without user info or port.
std::string HostOf(std::string_view rest) {
    // A delimiter that is not found gives npos, the largest size_t, so the minimum is the first
    // delimiter or the end of the text.
    const size_t end = std::min({rest.find('/'), rest.find('?'), rest.find('#'), rest.size()});
    std::string_view authority = rest.substr(0, end);
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string host;
    // An IPv6 host keeps its brackets, as IsLoopbackHost expects; its own colons would otherwise
    // be taken for the start of a port.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        host =
            std::string(authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
    } else {
        host = std::string(authority.substr(0, authority.find(':')));
    }
    std::transform(host.begin(), host.end(), host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8, written as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 2;  // "127" and the part being read
    int digits = 0;
    for (size_t i = 4; i < host.size(); ++i) {
        if (host[i] == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(host[i])) && digits < 3) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 4 && digits > 0;
}
}  // namespace

bool RemoteAddress::IsSecureOrLocal(std::string_view url) {
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    if (StartsWithNoCase(url, "https://")) return !HostOf(url.substr(8)).empty();
    if (StartsWithNoCase(url, "http://")) return IsLoopbackHost(HostOf(url.substr(7)));
    return false;
}

std::string RemoteAddress::WithPath(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    return std::string(base) + std::string(path);
}
