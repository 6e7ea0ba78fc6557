// Which web addresses the game lets out of the program: for downloads only
// http and https, for opening also market: (the phone's app store). Addresses
// come from the host's ad descriptions, so they are treated as outside input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t maxUrlLength = 4096;

// The scheme in lower case ("http"), or empty when the address has none or
// contains spaces, control characters or is too long.
std::string urlScheme(std::string_view url);

bool isDownloadableUrl(std::string_view url); // http:// or https:// with a host part
bool isOpenableUrl(std::string_view url);     // the same, or market:

} // namespace platform
