// The native self-ad's description as the host sends it: entries joined by
// ";", each a key and a value split at the first ",". The text comes from
// outside the game, so reading it is bounded: only the first
// maxSelfAdDescription bytes are read, at most maxSelfAdEntries entries are
// kept, and a value longer than a web address may be counts as empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

inline constexpr std::size_t maxSelfAdDescription = 16 * 1024;
inline constexpr std::size_t maxSelfAdEntries = 32;
inline constexpr std::size_t maxSelfAdValue = 4096;

class SelfAdDescription {
public:
    // Entries with an empty key are skipped; a key given twice keeps its first value.
    static SelfAdDescription parse(std::string_view text);

    // The value of a key; a missing key is an empty value.
    std::string_view value(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// A picture the self-ad may download: an http or https address that ends
// in ".jpg" or ".png".
bool isUsablePictureAddress(std::string_view url);

} // namespace game
