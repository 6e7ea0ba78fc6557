/*
 * Judges an address by its text alone, without decoding or resolving it. Both checks rest on
 * urlScheme, which gives an empty scheme for malformed text, so such an address matches no allowed
 * scheme.
 */
#include "platform/host/url_rules.hpp"

#include <algorithm>

namespace platform {
namespace {

bool plainText(std::string_view url) {
    if (url.empty() || url.size() > maxUrlLength) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast and be
        // refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool hasHostAfterScheme(std::string_view url, std::size_t schemeLength) {
    std::string_view rest = url.substr(schemeLength + 1);
    return rest.size() > 2 && rest.starts_with("//") && rest[2] != '/';
}

} // namespace

std::string urlScheme(std::string_view url) {
    if (!plainText(url)) return {};
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return {};
        scheme += lower(c);
    }
    return scheme;
}

bool isDownloadableUrl(std::string_view url) {
    const std::string scheme = urlScheme(url);
    return (scheme == "http" || scheme == "https") && hasHostAfterScheme(url, scheme.size());
}

bool isOpenableUrl(std::string_view url) {
    if (isDownloadableUrl(url)) return true;
    return urlScheme(url) == "market" && url.size() > std::string_view("market:").size();
}

} // namespace platform
